/*
 * Holds the wording of every failure: one constant table gives each reason a stable code, a
 * Bengali sentence and an English one. The table is indexed directly by the enum's value, so
 * lookup by reason needs no search, while lookup by code walks the rows. Compile-time checks keep
 * the rows in step with the enum and the numbers in the sentences in step with the limits they
 * quote. Nothing here changes at run time, so there is no order of calls to keep. One sentence is
 * built on demand instead, because it names the word the problem ended on.
 */
#include "failure_text.h"

#include "expression.h"
#include "problem_reading.h"
#include "sentence_forms.h"

#include <array>
#include <string>

namespace tarnivo {

namespace {

using R = FailureReason;

// The bound is spelled out in the TooLarge row, as দশ লাখ (ten lakh, 1,000,000) and as "a
// million", so changing the constant stops the build until both sentences are reworded.
static_assert(kMaxWholeDigits == 1'000'000, "the texts name the size bound");
// Only the English sentence of ProblemTooLong quotes this figure; the Bengali one just says there
// are too many words.
static_assert(kMaxProblemPieces == 250'000, "the texts name the problem's bound");
static_assert(kMaxGroupDepth == 64, "the texts name the depth bound");

// One row per reason, in the order of the enum. A code, once published, stays as it is.
constexpr std::array<FailureText, kFailureReasonCount> kTexts = {{
    {R::DivisionByZero, "division-by-zero", "শূন্য দিয়ে ভাগ করা যায় না", "a division by zero"},
    {R::NegativeRoot, "negative-root", "ঋণাত্মক সংখ্যার বর্গমূল নেই",
     "a square root of a negative number"},
    {R::ComplexOperand, "complex-operand", "জটিল সংখ্যার বর্গমূল বা পূর্ণ ভাগফল বের করা যায় না",
     "a square root or a floored division (//) of a complex number"},
    {R::ZeroToNegativePower, "zero-negative-power", "শূন্যের ঋণাত্মক বা জটিল ঘাত হয় না",
     "zero to a negative or complex power"},
    {R::TooLarge, "too-large", "উত্তরটি খুব বড়: দশ লাখ অঙ্কের বেশি হিসাব করা যায় না",
     "a whole number of more than a million digits"},
    {R::DoubleOverflow, "double-overflow", "উত্তরটি দশমিক সংখ্যা হিসেবে খুব বড়",
     "a number too large for a double (beyond about 1.8e308)"},
    {R::WorkBudget, "work-budget", "হিসাবটি খুব বড়; ছোট ছোট ভাগে করে দেখুন",
     "more work than one calculation may do (about a second)"},
    {R::Stopped, "stopped", "হিসাব থামানো হয়েছে", "stopped before it was done"},
    {R::Malformed, "malformed", "চিহ্ন বা বন্ধনী ঠিক জায়গায় নেই; প্রতিটি চিহ্নের দুই পাশে সংখ্যা দিন",
     "operators or parentheses out of place"},
    {R::InfinityOrNaN, "inf-or-nan", "অসীম বা অসংজ্ঞায়িত মান নিয়ে হিসাব করা যায় না; নতুন করে শুরু করুন",
     "a value that is no finite number (inf or nan)"},
    {R::UnreadableNumber, "unreadable-number", "একটি সংখ্যা পড়া যায়নি (যেমন ½); অঙ্কে বা কথায় বলুন",
     "digits that read as no number, such as ½"},
    {R::ZeroRootIndex, "zero-root-index", "মূলের সূচক শূন্য হতে পারে না", "a root of index zero"},
    {R::ExpressionTooLong, "expression-too-long",
     "হিসাবটি খুব লম্বা হয়ে গেছে; আগের বড় উত্তরটি কম বার ব্যবহার করুন",
     "an expression too long (a huge previous result recalled too often)"},
    {R::ProblemTooLong, "problem-too-long", "অঙ্কটিতে শব্দ খুব বেশি; ছোট করে বলুন",
     "a problem of more than 250,000 words and symbols"},
    {R::NestedTooDeep, "nested-too-deep", "অঙ্কটির ভেতরে ভেতরে ধাপ খুব বেশি; কয়েক ভাগে ভেঙে বলুন",
     "sentence forms nested more than 64 deep"},
    {R::LogOfNonPositive, "log-non-positive", "শূন্য বা ঋণাত্মক সংখ্যার লগ হয় না",
     "a logarithm of zero or a negative number"},
    {R::FactorialDomain, "factorial-domain", "ফ্যাক্টোরিয়াল কেবল শূন্য বা ধনাত্মক পূর্ণ সংখ্যার হয়",
     "a factorial of a negative number or of one that is not whole"},
    {R::NotWhole, "not-whole", "গসাগু ও লসাগু কেবল পূর্ণ সংখ্যার হয়",
     "a gcd or lcm of a number that is not whole"},
    {R::ComplexFunction, "complex-function", "জটিল সংখ্যার লগ, সাইন, কোসাইন বা ট্যান বের করা যায় না",
     "a logarithm, sine, cosine or tangent of a complex number"},
    {R::UnsupportedOperation, "unsupported-operation",
     "এই হিসাবটি করা যায় না; এর শব্দটি নিচে দেখানো হলো", "this operation is not supported"},
    {R::MissingNumber, "missing-number", "অঙ্কটা একটি চিহ্নের পরে শেষ হয়ে গেছে; তার পরের সংখ্যাটি বলুন",
     "the problem ends after an operator, with no number after it"},
    {R::TangentUndefined, "tangent-undefined", "নব্বই ডিগ্রি বা তার বিজোড় গুণিতকের ট্যান হয় না",
     "a tangent at 90 degrees or an odd multiple of it"},
}};

// Compares each row's reason with its index. If the NegativeRoot row were dropped, ComplexOperand
// (2) would move to index 1 and the result would be false.
constexpr bool inEnumOrder() {
    for (std::size_t k = 0; k < kTexts.size(); ++k) {
        if (static_cast<std::size_t>(kTexts[k].reason) != k) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumOrder(), "one row per reason, in the order of the enum");

} // namespace

// Takes the reason's value as the index with no range check, so it must be a declared enumerator.
// The reference points into the static table and stays valid for the whole run.
const FailureText& failureText(FailureReason reason) {
    return kTexts[static_cast<std::size_t>(reason)];
}

std::span<const FailureText> failureTexts() {
    return kTexts;
}

// The MissingNumber row's sentence with the actual operator word put in; the Bengali form sets it
// in curly quotes, the English form leaves it bare. The word is copied, so its view need only last
// for the call.
std::string missingNumberLine(std::string_view word, bool bengali) {
    if (bengali) {
        return "অঙ্কটা \u201C" + std::string(word) +
               "\u201D-এর পরে শেষ হয়ে গেছে; তার পরের সংখ্যাটি বলুন";
    }
    return "the problem ends after " + std::string(word);
}

// The reverse of failureText: "too-large" gives TooLarge. The match is exact, case included, and
// an unknown or empty code gives nullopt.
std::optional<FailureReason> failureFromCode(std::string_view code) {
    for (const FailureText& row : kTexts) {
        if (row.code == code) {
            return row.reason;
        }
    }
    return std::nullopt;
}

} // namespace tarnivo
