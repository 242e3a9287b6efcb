/*
 * Turns the codes of a failed request into sentences for the user, by looking rows up in constant
 * tables and filling numbers or a device name into them. The enumerator's own value is the row
 * index, so each table is checked at compile time to stand in the order of its enum.
 * speechErrorLine is the widest entry: it sends service failures to serviceFailureLine and device
 * failures to microphoneLine, adds the hint about typing where the row asks for it, and takes a
 * fixed sentence for the rest. noConnectionLine does the like for the connectivity probe. Nothing
 * here changes after start-up, so the calls need no order.
 */
#include "request_texts.h"

#include "conversions.h"
#include "display_text.h"

#include <array>
#include <cstdio>

namespace tarnivo {

namespace {

// Sentences more than one row says. In the window, the lines that tell of no connection end in
// the first: the problem line stands above the result pane that shows them.
constexpr std::string_view kTypeInstead = "উপরের ঘরে অঙ্কটি লিখেও হিসাব করা যায়।";
// Said both by the kind's row in kSpeechErrors and by the Other row of kServiceLines, so a service
// failure with no detail reads the same through either table.
constexpr std::string_view kServiceUnreachable = "সার্ভিসের সাথে যোগাযোগ করা যায়নি।";
// Also what microphoneLine falls back to for NoMicrophone when the device problem is Other;
// kCannotRecord is its fallback for the other codes.
constexpr std::string_view kMicrophoneWontOpen = "মাইক্রোফোন চালু করা যায়নি।";
constexpr std::string_view kCannotRecord = "মাইক্রোফোন থেকে রেকর্ড করা যায়নি।";

// True when row k holds the enumerator with value k, which is what lets the lookups below index by
// a cast instead of searching. A table that is too short, even an empty one, still passes, so each
// static_assert tests the size as well.
template <class Rows, class Key> constexpr bool inEnumOrder(const Rows& rows, Key key) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (static_cast<std::size_t>(key(rows[k])) != k) {
            return false;
        }
    }
    return true;
}

// The Bengali texts write the letter YYA as the single code point U+09DF, as the window's
// texts do.
constexpr std::array kSpeechErrors{
    SpeechErrorText{SpeechErrorCode::NoMicrophone, "no-microphone", kMicrophoneWontOpen},
    SpeechErrorText{SpeechErrorCode::DeviceFailed, "device-failed", kCannotRecord},
    SpeechErrorText{SpeechErrorCode::BadAudioFile, "bad-audio-file", kCannotRecord},
    SpeechErrorText{SpeechErrorCode::NoPhraseStarted, "no-phrase",
                    "কোনো কথা শোনা যায়নি। বোতামে “বলুন” দেখা দিলে তবেই বলুন।"},
    SpeechErrorText{SpeechErrorCode::NotUnderstood, "not-understood",
                    "কথাটি বোঝা যায়নি। আবার বলুন।"},
    SpeechErrorText{SpeechErrorCode::ServiceFailed, "service-failed", kServiceUnreachable},
    SpeechErrorText{SpeechErrorCode::Cancelled, "cancelled", "থামানো হয়েছে।"},
};
// The size is measured against the last enumerator. One added after Cancelled must be named here
// in its place, along with its new row; a row missing or out of order stops the build rather than
// giving a wrong sentence at run time.
static_assert(inEnumOrder(kSpeechErrors, [](const auto& r) { return r.code; }) &&
              kSpeechErrors.size() == static_cast<std::size_t>(SpeechErrorCode::Cancelled) + 1);

// "%1" is the seconds and "%2" the HTTP status, wherever they stand: the too-many-requests-wait
// row names %2 before %1. The last member decides whether speechErrorLine adds the hint about
// typing; here only NotFound and Refused ask for it.
constexpr std::array kServiceLines{
    ServiceLineText{ServiceLine::Other, "other", kServiceUnreachable, false},
    ServiceLineText{ServiceLine::NotFound, "not-found",
                    "কথা চেনার সার্ভিসটি খুঁজে পাওয়া যায়নি; ইন্টারনেট সংযোগ ঠিক আছে কি না দেখুন।", true},
    ServiceLineText{ServiceLine::Refused, "refused",
                    "কথা চেনার সার্ভিসে পৌঁছানো যায়নি: সার্ভার সংযোগ গ্রহণ করেনি।", true},
    ServiceLineText{
        ServiceLine::NoConnectionInTime, "no-connection-in-time",
        "%1 সেকেন্ডেও কথা চেনার সার্ভিসের সাথে সংযোগ হয়নি; ইন্টারনেট সংযোগ ঠিক আছে কি না দেখুন।",
        false},
    ServiceLineText{ServiceLine::TooSlow, "too-slow",
                    "কথা চেনার সার্ভিস %1 সেকেন্ডেও উত্তর দেয়নি; একটু পরে আবার চেষ্টা করুন।", false},
    ServiceLineText{ServiceLine::BrokeOff, "broke-off",
                    "উত্তর আসার আগেই কথা চেনার সার্ভিসের সাথে সংযোগ কেটে গেছে; আবার চেষ্টা করুন।",
                    false},
    ServiceLineText{ServiceLine::Insecure, "insecure",
                    "কথা চেনার সার্ভিসের সাথে নিরাপদ সংযোগ স্থাপন করা যায়নি।", false},
    ServiceLineText{
        ServiceLine::KeyRefused, "key-refused",
        "কথা চেনার সার্ভিস চাবিটি (key) গ্রহণ করেনি (HTTP %2); সেটিংসে চাবিটি ঠিক আছে কি না দেখুন।",
        false},
    ServiceLineText{
        ServiceLine::TooManyRequestsWait, "too-many-requests-wait",
        "কথা চেনার সার্ভিস এখন আর অনুরোধ নিচ্ছে না (HTTP %2); %1 সেকেন্ড পরে আবার চেষ্টা করুন।", false},
    ServiceLineText{ServiceLine::TooManyRequests, "too-many-requests",
                    "কথা চেনার সার্ভিস এখন আর অনুরোধ নিচ্ছে না (HTTP %2); একটু পরে আবার চেষ্টা করুন।",
                    false},
    ServiceLineText{ServiceLine::ServiceTrouble, "service-trouble",
                    "কথা চেনার সার্ভিসে সমস্যা হয়েছে (HTTP %2); একটু পরে আবার চেষ্টা করুন।", false},
    ServiceLineText{ServiceLine::RequestRefused, "request-refused",
                    "কথা চেনার সার্ভিস অনুরোধটি গ্রহণ করেনি (HTTP %2)।", false},
    ServiceLineText{ServiceLine::Unexpected, "unexpected", "কথা চেনার সার্ভিসের উত্তর পড়া যায়নি।",
                    false},
};
// Rows follow ServiceLine, not ServiceProblemCode. The two enums part after Insecure, so a problem
// code has to go through serviceLineFor before it can index this table.
static_assert(inEnumOrder(kServiceLines, [](const auto& r) { return r.line; }) &&
              kServiceLines.size() == static_cast<std::size_t>(ServiceLine::Unexpected) + 1);

// "%1" stands directly against the word after it because the name brings its own quotes and
// trailing blank. With no name, the blank before "%1" is the only one left, and the sentence has
// no double space.
constexpr std::array kDeviceLines{
    DeviceLineText{DeviceProblemCode::Other, "other", "", false}, // the kind's own line
    DeviceLineText{DeviceProblemCode::NoneFound, "none-found", "কোনো মাইক্রোফোন পাওয়া যায়নি।", true},
    DeviceLineText{DeviceProblemCode::Busy, "busy",
                   "মাইক্রোফোন %1চালু করা যায়নি; হয়তো অন্য কোনো প্রোগ্রাম এটি ব্যবহার করছে।", false},
    DeviceLineText{DeviceProblemCode::StoppedWorking, "stopped-working",
                   "রেকর্ড করার মাঝপথে মাইক্রোফোন %1বন্ধ হয়ে গেছে; আবার চেষ্টা করুন।", false},
};
static_assert(inEnumOrder(kDeviceLines, [](const auto& r) { return r.problem; }) &&
              kDeviceLines.size() ==
                  static_cast<std::size_t>(DeviceProblemCode::StoppedWorking) + 1);

// An empty text makes noConnectionLine leave out the parentheses altogether. The two time-outs, of
// the lookup and of the connection, share one wording, as do the two kinds of bad address; only
// their codes tell them apart.
constexpr std::array kProbeFailures{
    ProbeFailureText{ProbeFailure::None, "none", ""},
    ProbeFailureText{ProbeFailure::NoHost, "no-host", "পরীক্ষার ঠিকানাটি ঠিক নেই"},
    ProbeFailureText{ProbeFailure::BadPort, "bad-port", "পরীক্ষার ঠিকানাটি ঠিক নেই"},
    ProbeFailureText{ProbeFailure::NameNotFound, "name-not-found", "ঠিকানাটি খুঁজে পাওয়া যায়নি"},
    ProbeFailureText{ProbeFailure::LookupTimedOut, "lookup-timed-out", "%1 সেকেন্ডে সাড়া মেলেনি"},
    ProbeFailureText{ProbeFailure::Refused, "refused", "সার্ভার সংযোগ গ্রহণ করেনি"},
    ProbeFailureText{ProbeFailure::TimedOut, "timed-out", "%1 সেকেন্ডে সাড়া মেলেনি"},
    ProbeFailureText{ProbeFailure::Other, "other", ""},
};
static_assert(inEnumOrder(kProbeFailures, [](const auto& r) { return r.failure; }) &&
              kProbeFailures.size() == static_cast<std::size_t>(ProbeFailure::Other) + 1);

// The limit is written out in the sentences below, in Bengali and in ASCII digits. Changing the
// constant stops the build here until those sentences are changed with it.
static_assert(kMaxTypedProblemChars == 2000, "the texts name the limit");
constexpr std::array kTypedRefusals{
    TypedRefusalText{TypedRefusal::TooLong, "too-long",
                     "অঙ্কটি অনেক লম্বা: ২০০০ অক্ষরের বেশি হিসাব করা হয় না।",
                     "অঙ্কটি ২০০০ অক্ষরের বেশি লম্বা, তাই হিসাব করা হয়নি",
                     "refused: the problem is too long; at most 2000 characters are calculated"},
    TypedRefusalText{
        TypedRefusal::WordsInParentheses, "words-in-parentheses",
        "বন্ধনী কেবল অঙ্ক আর চিহ্নে লেখা হিসাবে চলে, কথায় নয়।",
        "কথায় লেখা অঙ্কে বন্ধনী চলে না, তাই হিসাব করা হয়নি",
        "refused: parentheses work only in a sum written with digits and symbols, not with words"},
};
static_assert(inEnumOrder(kTypedRefusals, [](const auto& r) { return r.reason; }) &&
              kTypedRefusals.size() ==
                  static_cast<std::size_t>(TypedRefusal::WordsInParentheses) + 1);

// Seconds in as few digits as they need (15, 2.5), in Bengali digits.
std::string seconds(double value) {
    char text[32];
    // %.3g keeps three significant digits and drops trailing zeros: 15.0 gives "15", 2.50 gives
    // "2.5" and 12.34 gives "12.3". The longest such text is far shorter than the buffer.
    std::snprintf(text, sizeof text, "%.3g", value);
    return BengalizeNumber(text);
}

// `row` with "%1" and "%2" replaced.
std::string filled(std::string_view row, std::string_view first, std::string_view second = {}) {
    // One pass from left to right, and what is put in is not scanned again, so a device name that
    // itself contains "%2" comes out as it is. Going byte by byte does no harm to the Bengali
    // text, since in UTF-8 the byte of '%' is never part of a longer character.
    std::string line;
    line.reserve(row.size() + first.size() + second.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        // The length test keeps a '%' at the very end from reading past the row. Such a '%', or
        // one before any other character, is copied as ordinary text.
        if (row[k] == '%' && k + 1 < row.size() && (row[k + 1] == '1' || row[k + 1] == '2')) {
            line += row[k + 1] == '1' ? first : second;
            // Steps over the digit; the loop's own increment steps over the '%'.
            ++k;
        } else {
            line += row[k];
        }
    }
    return line;
}

} // namespace

const SpeechErrorText& speechErrorText(SpeechErrorCode code) {
    // The cast is not range-checked: `code` must be one of the enumerators. The reference is to a
    // constant table, so it stays valid for the whole run.
    return kSpeechErrors[static_cast<std::size_t>(code)];
}
std::span<const SpeechErrorText> speechErrorTexts() {
    return kSpeechErrors;
}
std::span<const ServiceLineText> serviceLineTexts() {
    return kServiceLines;
}
std::span<const DeviceLineText> deviceLineTexts() {
    return kDeviceLines;
}
const ProbeFailureText& probeFailureText(ProbeFailure failure) {
    return kProbeFailures[static_cast<std::size_t>(failure)];
}
std::span<const ProbeFailureText> probeFailureTexts() {
    return kProbeFailures;
}
const TypedRefusalText& typedRefusalText(TypedRefusal reason) {
    return kTypedRefusals[static_cast<std::size_t>(reason)];
}
std::span<const TypedRefusalText> typedRefusalTexts() {
    return kTypedRefusals;
}

// The problem codes map one to one, except HttpStatus, which is split by the status into five
// lines. A switch is needed because the values differ: Unexpected is 8 as a problem code but 12 as
// a line.
ServiceLine serviceLineFor(const SpeechErrorReport& error) {
    switch (error.service) {
    case ServiceProblemCode::Other:
        return ServiceLine::Other;
    case ServiceProblemCode::NotFound:
        return ServiceLine::NotFound;
    case ServiceProblemCode::Refused:
        return ServiceLine::Refused;
    case ServiceProblemCode::NoConnectionInTime:
        return ServiceLine::NoConnectionInTime;
    case ServiceProblemCode::TooSlow:
        return ServiceLine::TooSlow;
    case ServiceProblemCode::BrokeOff:
        return ServiceLine::BrokeOff;
    case ServiceProblemCode::Insecure:
        return ServiceLine::Insecure;
    case ServiceProblemCode::Unexpected:
        return ServiceLine::Unexpected;
    case ServiceProblemCode::HttpStatus:
        // The particular statuses are tested before the general split at 500, which would
        // otherwise call 401, 403 and 429 plain refusals. So 503 gives ServiceTrouble and 404
        // gives RequestRefused.
        if (error.httpStatus == 401 || error.httpStatus == 403) {
            return ServiceLine::KeyRefused;
        }
        if (error.httpStatus == 429) {
            // Without a positive time the sentence would tell the user to try again after 0
            // seconds, so the row that names no time is taken.
            return error.seconds > 0 ? ServiceLine::TooManyRequestsWait
                                     : ServiceLine::TooManyRequests;
        }
        return error.httpStatus >= 500 ? ServiceLine::ServiceTrouble : ServiceLine::RequestRefused;
    }
    // Reached only by a value that is no enumerator. The switch has no default, so compilers that
    // warn of unhandled enumerators can point out a new problem code.
    return ServiceLine::Other;
}

// With TimedOut and 3 seconds, the parentheses hold the row's text with "৩" in place of "%1". The
// time is passed for any row with a text, and those without "%1" ignore it.
std::string noConnectionLine(ProbeFailure failure, double timeoutSeconds) {
    const std::string_view why = probeFailureText(failure).bengali;
    // Short enough for the pane at any scale: the box has said that speech needs the internet.
    std::string line = "ইন্টারনেট সংযোগ পাওয়া যায়নি";
    if (!why.empty()) {
        line += " (" + filled(why, seconds(timeoutSeconds)) + ")";
    }
    line += "। ";
    // Added whatever the failure, unlike in speechErrorLine, where the row's flag decides.
    line += kTypeInstead;
    return line;
}

std::string serviceFailureLine(const SpeechErrorReport& error) {
    const ServiceLineText& row = kServiceLines[static_cast<std::size_t>(serviceLineFor(error))];
    // Both numbers are always made, and the row takes those it names. Only rows chosen for
    // HttpStatus contain "%2", so the default status 0 does not show for other problems. The hint
    // about typing is left to speechErrorLine.
    return filled(row.bengali, seconds(error.seconds),
                  BengalizeNumber(std::to_string(error.httpStatus)));
}

std::string microphoneLine(const SpeechErrorReport& error) {
    const DeviceLineText& row = kDeviceLines[static_cast<std::size_t>(error.device)];
    // Only the row for Other is empty: with no known device problem, the error's code picks the
    // sentence, and BadAudioFile reads like DeviceFailed.
    if (row.bengali.empty()) {
        return std::string(error.code == SpeechErrorCode::NoMicrophone ? kMicrophoneWontOpen
                                                                       : kCannotRecord);
    }
    // A device's name as the user reads it: control characters visible, a long one shortened.
    const std::string name =
        error.deviceName.empty()
            ? std::string()
            : "“" + visibleControls(shortenForDisplay(error.deviceName)) + "” ";
    return filled(row.bengali, name);
}

namespace {

// The cause, and where nothing can be said now, that a problem can still be typed.
std::string withTypeInstead(std::string line, bool typeInstead) {
    // The blank is added here, so rows must not end in one.
    if (typeInstead) {
        line += ' ';
        line += kTypeInstead;
    }
    return line;
}

} // namespace

// Kinds with details build their line from the service or device tables; the last three have none
// and use their fixed row in kSpeechErrors.
std::string speechErrorLine(const SpeechErrorReport& error) {
    switch (error.code) {
    case SpeechErrorCode::ServiceFailed:
        // serviceLineFor depends on nothing but the error, so this second lookup finds the same
        // row that serviceFailureLine used, and sentence and flag belong together.
        return withTypeInstead(
            serviceFailureLine(error),
            kServiceLines[static_cast<std::size_t>(serviceLineFor(error))].typeInstead);
    case SpeechErrorCode::NoMicrophone:
    case SpeechErrorCode::DeviceFailed:
    case SpeechErrorCode::BadAudioFile:
        // The flag comes from the device row even when that row's text is empty. For Other it is
        // false, so the fallback sentence stands without the hint.
        return withTypeInstead(microphoneLine(error),
                               kDeviceLines[static_cast<std::size_t>(error.device)].typeInstead);
    case SpeechErrorCode::NoPhraseStarted:
    case SpeechErrorCode::NotUnderstood:
    case SpeechErrorCode::Cancelled:
        break;
    }
    return std::string(speechErrorText(error.code).bengali);
}

} // namespace tarnivo
