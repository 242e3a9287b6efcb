// Every text of tarnivo-calc that a user reads: the help, usage errors, the reasons an input
// has no answer, and the progress lines of a spoken problem. A wording change touches only
// messages.cpp.
#pragma once

#include "core/failure.h"
#include "core/translation.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::cli::messages {

extern const std::string_view kHelp;
extern const std::string_view kAudioHelp; // appended to kHelp when the speech client is built
extern const std::string_view kSayHelp;   // ... and so is this

// --version: the program's name and version.
extern const std::string_view kVersion;

// Every line on standard error begins with this.
extern const std::string_view kProgram;
std::string onLine(long lineNumber); // "line N: " before a message about an input line
void appendOnLine(std::string& out, long lineNumber); // the same, appended
// The same written at `out`, which has room for kOnLineBytes; the end of what is written.
inline constexpr std::size_t kOnLineBytes = 32;
char* writeOnLine(char* out, long lineNumber);

// Usage errors (exit status 2).
extern const std::string_view kPrevNeedsValue;
std::string prevNotANumber(std::string_view value);
std::string unknownOption(std::string_view option);
extern const std::string_view kOneProblem;
extern const std::string_view kAudioNeedsFile;
extern const std::string_view kAudioOnce;
extern const std::string_view kAudioOrListen;
extern const std::string_view kLimitNeedsValue;
std::string limitNotSeconds(std::string_view value);
extern const std::string_view kLimitNeedsSound;
extern const std::string_view kServiceNeedsName;
std::string unknownService(std::string_view value);
extern const std::string_view kServiceUrlNeedsValue;
extern const std::string_view kServiceNeedsSound;
extern const std::string_view kSoundTakesNoText;
extern const std::string_view kTypedOrExpression;

// Why an input has no answer. The reason is said by its phrase in core/failure_text.h, a
// typed problem's refusal by its row in core/request_texts.h;
// `where` tells where a malformed expression breaks (breaksAt), or is empty.
std::string noResult(std::string_view displayedExp, FailureReason reason, std::string_view where);
// The same appended to `out`, with the expression shown as it is displayed (in Bengali digits
// and signs when `bangla`): no text of its own made for a line that has no result.
void appendNoResult(std::string& out, std::string_view exp, bool bangla, FailureReason reason,
                    std::string_view where);
// No result for an operation Tarnivo does not do, naming its words.
std::string unsupported(const std::vector<std::string>& words);
// With MissingNumber and the operator word: "the problem ends after গুণ".
std::string noCalculation(FailureReason reason, std::string_view word = {});
void appendNoCalculation(std::string& out, FailureReason reason, std::string_view word = {});
std::string expressionFailure(std::string_view text, FailureReason reason, std::string_view where);
// Where an expression breaks, given the text before that place and whether nothing follows it.
std::string breaksAt(std::string_view before, bool atEnd);
// `suggested`: the words of the table a misheard word may have been.
std::string notUnderstood(const std::vector<std::string>& words,
                          const std::vector<std::string>& suggested = {});
extern const std::string_view kRecordingTooShort;

// Beside a result or no result: the words of the problem that were left out.
std::string skippedNote(const std::vector<std::string>& words);
// Beside a result: the misheard words read as words of the table ("জোগ" as "যোগ").
std::string assumedNote(const AssumedWords& assumed);

// When the service's first transcript was not fully understood and a later one was solved:
// which, by its place in the service's list (counted from 1).
std::string laterAlternativeNote(const std::vector<std::string>& alternatives, std::size_t used);

// Words named to a person: each in quotes, its control characters visible, a long one cut, and
// only the first few of many ("a", "b", "c", "d", "e" and 7 more).
std::string quotedWords(const std::vector<std::string>& words);

// Input and output that failed (the system's reason follows), and memory that ran out.
extern const std::string_view kCannotRead;
// A line of standard input longer than kMaxLineBytes.
extern const std::string_view kLineTooLong;
extern const std::string_view kCannotWrite;
extern const std::string_view kOutOfMemory;

// Progress of a spoken problem.
std::string measuringNoise(double seconds, bool microphone);
extern const std::string_view kListening;       // from the microphone
extern const std::string_view kLookingForWords; // in a file
std::string sending(double recordingSeconds);

// --say: why the answers are not heard (the voice's own sentence), told once.
std::string notSaid(std::string_view why);

} // namespace tarnivo::cli::messages
