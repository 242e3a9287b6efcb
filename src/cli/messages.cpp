/*
 * Holds the wording of tarnivo-calc: help and version texts, usage errors, reasons for a missing
 * result, notes, and the progress lines of a spoken request. Fixed texts are constants, and texts
 * that carry a value are built by functions that keep no state between calls. Where a function has
 * an append form, that form adds to a string the caller owns, which saves a temporary string for
 * messages made once per input line. Lists of words pass through quotedWords(), which limits both
 * how many are shown and how long each one gets. Several numbers written out in the texts are tied
 * to their constants by static_assert, so changing the constant stops the build until the text
 * follows.
 */
#include "messages.h"

#include "line_reader.h"

#include "core/conversions.h"
#include "core/display_text.h"
#include "core/failure_text.h"
#include "core/typed_problem.h"
#include "core/unicode.h"
#include "speech/recogniser.h"
#include "speech/spoken_request.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

namespace tarnivo::cli::messages {

// A raw string: the \n in the printf example is shown as typed, and quotes need no escape. A
// closing parenthesis directly followed by a double quote would end the literal early, so the text
// must not contain that pair. The limits in the list of reasons (a million digits, 250,000 words
// and symbols, 64 levels) are plain text with no assertion here, and have to be changed by hand
// along with the code they describe.
const std::string_view kHelp = R"(Usage: tarnivo-calc [OPTIONS] [--] [PROBLEM...]

Answers arithmetic problems spoken in Bengali, given as the text of what was said, the way
the Tarnivo window does: it prints the expression, "=" and the value.

  tarnivo-calc "দুই হাজার পাঁচশ গুণ তিন"      prints  ২৫০০×৩=৭৫০০
  tarnivo-calc --ascii "দুই ভাগ তিন"          prints  2÷3=0.67
  tarnivo-calc --prev 2.5 "উত্তর গুণ দুই"     prints  ২.৫×২=৫.০
  tarnivo-calc দুই যোগ তিন                   prints  ২+৩=৫
  tarnivo-calc -- -৫ যোগ ২                   prints  -৫+২=-৩

The words of a PROBLEM may be given in quotes or one argument each; they are one problem.
An argument that starts with "-" is an option; after "--" every argument is a word, so a
problem that starts with a minus sign follows "--".

Without a PROBLEM it reads standard input, one problem per line, and answers line by line:

  printf 'দুই যোগ তিন\nউত্তর গুণ দশ\n' | tarnivo-calc --chain      prints  ২+৩=৫ and ৫×১০=৫০

A line is read up to 4 MiB (4194304 bytes): a longer one is refused with its line number, the
rest of it is skipped without being kept or translated, and the next line is answered. With
--typed a line past 2000 characters is refused as too long in the same way.

Words it knows: numbers 0 to 99 (এক, দুই, ... নিরানব্বই) and digits, Bengali or ASCII;
শ/শত/শো (hundred), হাজার (thousand), লাখ (lakh), কোটি (crore); দশমিক (decimal point);
যোগ +, বিয়োগ/মাইনাস -, গুণ ×, ভাগ ÷, ঘাত/সূচক ^ (power), বর্গমূল √ (square root),
মূল/রুট (root: "আট মূল তিন" is the cube root of 8); উত্তর (the previous result).
Halves and quarters: দেড় 1.5, আড়াই 2.5, সাড়ে N (N and a half), সোয়া N (N and a quarter),
পৌনে N (a quarter less than N): "সাড়ে তিন হাজার" is 3500. Fractions keep their zeros
("তিন দশমিক শূন্য পাঁচ" is 3.05), and "এক হাজার কোটি" is a thousand crore.

Options:
  --ascii         show ASCII digits (2÷3=0.67) instead of Bengali digits (২÷৩=০.৬৭)
  --chain         with standard input: each result becomes the previous result of the next
                  line, so "উত্তর" recalls it
  --prev VALUE    the previous result to start with, in number text form: 42, -7, 2.5,
                  1e+16, -0.0, inf, -inf, nan, 2j, (1+2j). Default 0
  --expression    take each input as an expression text (2**10, sqrt(2), 7//2, (1+2j)*2,
                  5!, gcd(12,18), lcm(4,6), ln(2), log10(1000), sin(1), cos(0), tan(1), angles
                  in radians) and evaluate it as it stands, without translation and without
                  rounding
  --typed         take each input as a problem typed into the window's problem line: sums
                  with symbols and no blanks (২+৩, (2+3)*4, 12×3) are calculated as they
                  stand, words as spoken ones. A text of more than 2000 characters, and
                  parentheses among words, are refused
  --json          print one JSON object per input instead:
                    {"outcome":"result","exp":E,"value":V,"kind":K,"skipped":S}
                    {"outcome":"no-result","exp":E,"reason":R,"skipped":S}
                    {"outcome":"translation-failure","reason":R,"skipped":S}
                    {"outcome":"not-understood","words":U,"skipped":[]}
                  no-result: the expression E cannot be evaluated; translation-failure: the
                  words make no expression; R says why (see "Reasons" below), and with R
                  malformed a member "position":P follows it, the byte of E where E breaks.
                  S lists the words left out ([] when none), U the words that make any
                  answer a guess, as they were given. With --typed also
                  {"outcome":"refused","reason":T,"skipped":[]}, T one of too-long,
                  words-in-parentheses; with --expression {"outcome":"result","value":V,
                  "kind":K} or {"outcome":"failure","reason":R}, P then a byte of the input.
                  V is the ASCII number text, K one of whole, double, complex.
  --words         print the value in Bengali words too, on a line of its own after the
                  result line (২৫০০×৩=৭৫০০, then সাত হাজার পাঁচশ); with --json, a member
                  "words":W. The words read back to the value, every digit said
  --help, -h      show this text
  --version       show the program's name and version

Only words that carry no arithmetic (fillers such as "আচ্ছা", units such as "কেজি", the
verb) are left out, and a note on standard error names them beside the result line. Any other
word that cannot be placed makes the problem not understood: standard error names it. A word
that is a misheard spelling of exactly one known word ("জোগ" for "যোগ") is read as that word,
and a note says so ("assumed" in --json).

In a problem, spoken or typed, a sine, cosine or tangent takes its angle in degrees, as school
trigonometry does: "সাইন ত্রিশ" is sin((30*0.017453292519943295)) = 0.5, and sin(30) typed
with --typed is sin((30)*0.017453292519943295), the conversion written out. With --expression
the angle is in radians.

Reasons: standard error names the one reason an input has no result, and --json gives its
code as "reason":
  division-by-zero     a division by zero
  negative-root        a square root of a negative number
  complex-operand      a square root or a floored division (//) of a complex number
  zero-negative-power  zero to a negative or complex power
  too-large            a whole number of more than a million digits
  double-overflow      a number too large for a double (beyond about 1.8e308)
  work-budget          more work than one calculation may do (about a second)
  stopped              stopped before it was done
  malformed            operators or parentheses out of place
  inf-or-nan           a value that is no finite number (inf or nan)
  unreadable-number    digits that read as no number, such as ½
  zero-root-index      a root of index zero
  expression-too-long  an expression too long (a huge previous result recalled too often)
  problem-too-long     a problem of more than 250,000 words and symbols
  nested-too-deep      sentence forms nested more than 64 deep
  log-non-positive     a logarithm of zero or a negative number
  factorial-domain     a factorial of a negative number or of one that is not whole
  not-whole            a gcd or lcm of a number that is not whole
  complex-function     a logarithm, sine, cosine or tangent of a complex number
  unsupported-operation  this operation is not supported
  missing-number       the problem ends after an operator, with no number after it
  tangent-undefined    a tangent at 90 degrees or an odd multiple of it

Exit status: 0 when every input gave a result, 1 when one did not or when reading the input or
writing the answers failed, 2 for a usage error.
Text is UTF-8 in and out.
)";

// The figure stands twice in kHelp, under standard input and under --typed; both have to change
// with the constant.
static_assert(kMaxTypedProblemChars == 2000, "\"2000 characters\" in kHelp");

// The help below names the times a spoken request takes.
static_assert(speech::SpokenRequest::kCalibrationSeconds == 3.0, "\"3 seconds\" in kAudioHelp");
// Both constants are compared as exact doubles, which works because whole numbers such as 3 and 10
// have an exact form.
static_assert(speech::SpokenRequest::kStartTimeoutSeconds == 10.0, "\"10 seconds\" in kAudioHelp");

// Begins with a line break, which leaves a blank line when it is put after a text that ends in
// one, as kHelp does. The same holds for kSayHelp.
const std::string_view kAudioHelp = R"(
Spoken problems from sound:
  --audio FILE    answer the problem spoken in FILE, a 16-bit PCM WAV file: 3 seconds of
                  background sound first (to measure the noise), then the speech within
                  10 seconds. Prints the transcript, then the result line
  --listen        the same from the default microphone: stay quiet for 3 seconds, then speak
  --limit S       cut the spoken problem after S seconds (default: when the speaker pauses)
  --service web|cloud|openai
                  the recogniser: web, Google's web speech service (the default); cloud,
                  Google Cloud Speech-to-Text with your own key (POST /v1/speech:recognize);
                  openai, an OpenAI-compatible transcription server such as whisper.cpp's
                  (POST /v1/audio/transcriptions), by default at http://127.0.0.1:8080
  --service-url URL
                  the service's address: for web the whole endpoint, for cloud and openai
                  the base to which the path is added. https://, or http:// to this machine.
                  Without it, TARNIVO_SPEECH_URL, else the service's default
  The key comes from TARNIVO_SPEECH_KEY (never from the command line, where others could
  read it), else from the desktop's keyring, where the settings dialog keeps it; web has a
  public default key, a local openai server needs none. The recording goes to the chosen
  service and nowhere else.
  With --json the object also holds "transcript", or is
  {"outcome":"speech-failure","error":E,"message":M} with E one of no-microphone,
  device-failed, bad-audio-file, no-phrase, not-understood, service-failed.
)";

// Kept apart from kHelp and kAudioHelp, so that --say can be described independently of the
// options for sound input.
const std::string_view kSayHelp = R"(
Answers read aloud:
  --say           read each result aloud in Bengali words with the window's voice
                  (espeak-ng's Bengali voice on the default output device) and wait until it
                  has been said. Without a Bengali voice or an output device one note on
                  standard error says why; the answers and the exit status stay as they are
)";

// The two literals are joined at compile time, so TARNIVO_VERSION has to be a macro that expands
// to a string literal in quotes.
const std::string_view kVersion = "tarnivo-calc (Tarnivo) " TARNIVO_VERSION;

// Ends in a colon and a blank, so callers write their message straight after it and add the line
// break themselves.
const std::string_view kProgram = "tarnivo-calc: ";

char* writeOnLine(char* out, long lineNumber) {
    std::memcpy(out, "line ", 5);
    // The digits start after the 5 bytes of "line " and must stop 2 bytes before the end, which
    // keeps room for the colon and the blank. The result of to_chars is not tested for an error,
    // so kOnLineBytes has to fit the longest long: with 64 bits that is 20 characters, 27 bytes in
    // all.
    char* end = std::to_chars(out + 5, out + kOnLineBytes - 2, lineNumber).ptr;
    *end++ = ':';
    *end++ = ' ';
    return end;
}

void appendOnLine(std::string& out, long lineNumber) {
    // Made on the stack and appended once: a message a line with no result.
    char text[kOnLineBytes];
    // The buffer is not initialised; only the part up to the returned end is read.
    out.append(text, writeOnLine(text, lineNumber));
}

// The same text as a string of its own, for callers that have nothing to append to.
std::string onLine(long lineNumber) {
    std::string text;
    appendOnLine(text, lineNumber);
    return text;
}

// This and the usage errors below hold neither the program's name nor a line break: whoever prints
// a message puts kProgram before it and the line end after it.
const std::string_view kPrevNeedsValue = "--prev needs a value, such as 42, 2.5 or (1+2j)";

// The value comes from the command line and may be long or hold control characters. It is
// shortened first and made visible second, so the cut cannot fall inside the text that stands for
// a control character. unknownOption(), limitNotSeconds() and unknownService() keep the same
// order.
std::string prevNotANumber(std::string_view value) {
    return "--prev: \"" + visibleControls(shortenForDisplay(value)) +
           "\" is not a number (try 42, -7, 2.5, 1e+16, inf, (1+2j))";
}

std::string unknownOption(std::string_view option) {
    return "unknown option " + visibleControls(shortenForDisplay(option)) + " (see --help)";
}

const std::string_view kOneProblem = "give one problem in quotes, or none to read standard input";
const std::string_view kAudioNeedsFile = "--audio needs the name of a WAV file";
const std::string_view kAudioOnce = "give --audio only once";
const std::string_view kAudioOrListen = "give either --audio FILE or --listen, not both";
const std::string_view kLimitNeedsValue = "--limit needs a number of seconds, such as 5";

// The cast drops any fraction, so a limit of 59.5 would compare as 59 and stop the build. This is
// what lets limitNotSeconds() print the limit as an int without telling the user a wrong bound.
static_assert(speech::Recogniser::kLongestPhrase ==
                  static_cast<int>(speech::Recogniser::kLongestPhrase),
              "the longest phrase is told in whole seconds");

// The upper bound is taken from the recogniser's constant, so this message follows it without an
// edit. Zero is outside the range, the bound itself is told as inside it.
std::string limitNotSeconds(std::string_view value) {
    return "--limit: \"" + visibleControls(shortenForDisplay(value)) +
           "\" is not a number of seconds from above 0 to " +
           std::to_string(static_cast<int>(speech::Recogniser::kLongestPhrase));
}

const std::string_view kLimitNeedsSound = "--limit goes with --audio FILE or --listen";
// The three names are also written out in unknownService() and kAudioHelp; a new kind of service
// has to be added to each of these texts.
const std::string_view kServiceNeedsName = "--service needs one of web, cloud, openai";

std::string unknownService(std::string_view value) {
    return "--service: \"" + visibleControls(shortenForDisplay(value)) +
           "\" is not one of web, cloud, openai";
}

const std::string_view kServiceUrlNeedsValue =
    "--service-url needs an address, such as http://127.0.0.1:8080";
// One message for two options: it fits whichever of them was given without a source of sound.
const std::string_view kServiceNeedsSound =
    "--service and --service-url go with --audio FILE or --listen";
const std::string_view kSoundTakesNoText =
    "--audio and --listen take the problem from sound; give no PROBLEM text, --expression or "
    "--typed with them";
const std::string_view kTypedOrExpression = "give either --typed or --expression, not both";

namespace {

// Copies the English wording of the reason into a string, for the messages put together with +.
// The append functions below add failureText() directly and so do without this copy.
std::string phrase(FailureReason reason) {
    return std::string(failureText(reason).english);
}

// The pieces one after another, in one allocation: messages are longer than a short string,
// and a chain of + grows the text again at every piece.
std::string joined(std::initializer_list<std::string_view> pieces) {
    // The lengths are summed first, so that the single reserve() covers what the second loop
    // appends.
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

// Gives "; " and the place, or nothing at all when no place is known, so a message never ends in a
// stray semicolon.
std::string andWhere(std::string_view where) {
    return where.empty() ? std::string() : "; " + std::string(where);
}

} // namespace

namespace {
// The common ending of noResult() and appendNoResult(), kept in one function so that both say the
// same. It follows directly on the expression, hence the blank at its start. An empty `where`
// leaves out the part after the semicolon.
void appendWhyNoResult(std::string& out, FailureReason reason, std::string_view where) {
    out += " cannot be calculated: ";
    out += failureText(reason).english;
    if (!where.empty()) {
        out += "; ";
        out += where;
    }
}
} // namespace

// Takes the expression already in the form to be shown, while appendNoResult() takes the plain one
// and converts it.
std::string noResult(std::string_view displayedExp, FailureReason reason, std::string_view where) {
    std::string text = joined({"no result: ", displayedExp});
    appendWhyNoResult(text, reason, where);
    return text;
}

void appendNoResult(std::string& out, std::string_view exp, bool bangla, FailureReason reason,
                    std::string_view where) {
    out += "no result: ";
    // The display form is written straight to the end of `out`, after what is already there,
    // without a string of its own. `bangla` is passed on to choose that form.
    appendDisplayForm(out, exp, bangla);
    appendWhyNoResult(out, reason, where);
}

// Names the words that asked for the operation, in quotes and at most kWordsShown of them; the
// reason is fixed, as no other one leads here.
std::string unsupported(const std::vector<std::string>& words) {
    return "no result: " + phrase(FailureReason::UnsupportedOperation) + ": " + quotedWords(words);
}

// Starts from an empty string and leaves the wording to appendNoCalculation(), so the two cannot
// drift apart.
std::string noCalculation(FailureReason reason, std::string_view word) {
    std::string text;
    appendNoCalculation(text, reason, word);
    return text;
}

void appendNoCalculation(std::string& out, FailureReason reason, std::string_view word) {
    // A missing number can be told by the word it should have followed, which helps more than the
    // general line. Without that word even this reason falls through to the general wording below.
    if (reason == FailureReason::MissingNumber && !word.empty()) {
        out += "no calculation: ";
        out += missingNumberLine(word, false);
        out += ", with no number after it";
        return;
    }
    out += "no calculation: the words make no expression: ";
    out += failureText(reason).english;
}

// A malformed text is called invalid and may be followed by the place where it breaks. For other
// reasons the expression itself is well formed, so `where` is not used and the reason is given
// instead.
std::string expressionFailure(std::string_view text, FailureReason reason, std::string_view where) {
    if (reason == FailureReason::Malformed) {
        return "no result: \"" + std::string(text) + "\" is not a valid expression" +
               andWhere(where);
    }
    return "no result: \"" + std::string(text) + "\" cannot be calculated: " + phrase(reason);
}

// The end is tested first: if the break is at the end, `before` is not looked at, even when it is
// empty. Otherwise an empty `before` means that nothing precedes the break, and quoting it would
// show a bare pair of quotes.
std::string breaksAt(std::string_view before, bool atEnd) {
    if (atEnd) {
        return "it breaks at its end, where something is missing";
    }
    if (before.empty()) {
        return "it breaks at its start";
    }
    return "it breaks after \"" + std::string(before) + "\"";
}

std::string notUnderstood(const std::vector<std::string>& words,
                          const std::vector<std::string>& suggested) {
    // With suggestions the message lists them and stops there, since the word was close to several
    // known ones. Without them it has to name the possible causes together, because the words
    // alone do not tell which one applied.
    if (!suggested.empty()) {
        // The strings from quotedWords() are temporaries that joined() sees only as views. They
        // live until the whole expression has been evaluated, so the views are good while joined()
        // copies them.
        return joined({"not understood: ", quotedWords(words), ": it may be any of ",
                       quotedWords(suggested)});
    }
    return joined({"not understood: ", quotedWords(words),
                   ": any answer would be a guess (a word Tarnivo does not know, a word between "
                   "two numbers that would join them, no word is a number, an operator or "
                   "\"উত্তর\", or digits read as no number)"});
}

// Lists the pairs in the order they are held, the word as said first and the word it was read as
// second: জোগ taken for যোগ gives: note: read as misheard: "জোগ" as "যোগ".
std::string assumedNote(const AssumedWords& assumed) {
    std::string note = "note: read as misheard:";
    const char* separator = " ";
    for (const auto& [said, read] : assumed) {
        note += separator + quotedWords({said}) + " as " + quotedWords({read});
        // Only the first pair follows the colon with a blank; from the second on a comma stands
        // between them.
        separator = ", ";
    }
    return note;
}

std::string skippedNote(const std::vector<std::string>& words) {
    return "note: left out, carrying no arithmetic: " + quotedWords(words);
}

// `used` counts from 0 and the message from 1: with three alternatives and `used` 1 it says
// "alternative 2 of 3". The list must not be empty, because front() does not check; an index past
// the end makes at() throw.
std::string laterAlternativeNote(const std::vector<std::string>& alternatives, std::size_t used) {
    return "note: the speech service's first transcript, " + quotedWords({alternatives.front()}) +
           ", was not understood; its alternative " + std::to_string(used + 1) + " of " +
           std::to_string(alternatives.size()) + ", " + quotedWords({alternatives.at(used)}) +
           ", was used";
}

namespace {

// Enough to tell the words apart; a line of them stays readable.
constexpr std::size_t kWordsShown = 5;
// Counted in code points, not bytes: a Bengali letter takes three bytes in UTF-8.
constexpr std::size_t kWordCharactersShown = 40;

// A mark that belongs to the character before it: a cut never falls before one.
bool joinsThePrevious(char32_t c) {
    // Covers the combining diacritics (U+0300 to U+036F), the Bengali signs such as candrabindu,
    // nukta, the vowel signs and the virama, the two zero-width joiners and the emoji variation
    // selector. Cutting before one of these would leave a letter without its sign, which can read
    // as a different word.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0981 && c <= 0x0983) || c == 0x09BC ||
           (c >= 0x09BE && c <= 0x09D7) || c == 0x200C || c == 0x200D || c == 0xFE0F;
}

// Gives the word as it is if it has at most kWordCharactersShown characters, else its beginning
// and an ellipsis. The count runs over the visible form, so the text that stands in for a control
// character counts as well.
std::string shownWord(std::string_view word) {
    const std::string visible = visibleControls(shortenForDisplay(word));
    std::size_t pos = 0;
    std::size_t count = 0;
    char32_t previous = 0;
    while (pos < visible.size()) {
        // decode() moves `pos` past the character, so its start is kept here: a cut leaves out the
        // character just decoded.
        const std::size_t here = pos;
        const char32_t c = unicode::decode(visible, pos);
        // After a virama the next letter is still part of the same written cluster.
        if (count >= kWordCharactersShown && !joinsThePrevious(c) && previous != 0x09CD) {
            return visible.substr(0, here) + "\u2026";
        }
        previous = c;
        ++count;
    }
    return visible;
}

} // namespace

// Gives the words in quotes with commas between them, and an empty string for an empty list.
std::string quotedWords(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t k = 0; k < words.size() && k < kWordsShown; ++k) {
        list += k > 0 ? ", \"" : "\"";
        list += shownWord(words[k]);
        list += '"';
    }
    // Seven words give the first five and " and 2 more"; exactly five give no such ending.
    if (words.size() > kWordsShown) {
        list += " and " + std::to_string(words.size() - kWordsShown) + " more";
    }
    return list;
}

const std::string_view kCannotRead = "standard input could not be read";

// Compared in bytes, because the message also spells out 4194304; both figures and those in kHelp
// have to change with the bound.
static_assert(kMaxLineBytes == 4 * 1024 * 1024, "\"4 MiB\" in kLineTooLong and kHelp");
const std::string_view kLineTooLong =
    "refused: the line is longer than 4 MiB (4194304 bytes); the rest of it was skipped";
const std::string_view kCannotWrite = "the answers could not be written";
const std::string_view kOutOfMemory = "not enough memory to answer this problem";

// runAudioCommand's request puts this in place of the recogniser's own error, so it is written as
// full sentences and not as a line fragment. The 3 seconds repeat kCalibrationSeconds: the
// assertion above names only kAudioHelp, but this text has to change with it too.
const std::string_view kRecordingTooShort =
    "The recording ended while the background noise was being measured. It has to begin with 3 "
    "seconds of background sound before the speech.";

// The stream prints a double without needless zeros, so 3.0 is shown as "3 seconds" and 2.5 would
// be "2.5 seconds". Only someone at a microphone can be asked to stay quiet; a recording gets the
// line without that request.
std::string measuringNoise(double seconds, bool microphone) {
    std::ostringstream text;
    text << "measuring the background noise (" << seconds << " seconds)"
         << (microphone ? ", please stay quiet" : "") << "...";
    return text.str();
}

// Shown for the microphone, where the user has to act now; kLookingForWords is its counterpart for
// a recording, which asks nothing of anyone.
const std::string_view kListening = "listening, speak now (বলুন)";
const std::string_view kLookingForWords = "looking for the spoken problem...";

std::string notSaid(std::string_view why) {
    return "note: " + std::string(why);
}

std::string sending(double recordingSeconds) {
    // Room for the length with one decimal, so 4.26 seconds is shown as "4.3". snprintf is given
    // the size of the buffer and would cut a longer number rather than write past it.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", recordingSeconds);
    return std::string("sending the recording (") + text + " seconds) for recognition...";
}

} // namespace tarnivo::cli::messages
