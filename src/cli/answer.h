// The answer to one input of tarnivo-calc as a value, and the three forms it is printed in:
// the result line, the message for standard error, and the JSON object.
#pragma once

#include "core/failure.h"
#include "core/number.h"
#include "core/request_report.h"
#include "core/result_line.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::cli {

enum class Outcome {
    Result,             // a value
    NoResult,           // the words made an expression that cannot be calculated
    TranslationFailure, // the words make no expression
    NotUnderstood,      // words that make any answer a guess
    Refused,            // --typed: refused before anything was calculated
    Failure,            // --expression: not a valid expression, or it cannot be calculated
    SpeechFailure,      // --audio/--listen: no transcript
};

// What only a spoken problem or an outcome other than a result holds: apart, so that the
// answer most lines get is made and destroyed without them.
struct AnswerDetails {
    std::optional<std::string> transcript; // a spoken problem: the transcript solved
    std::vector<std::string> alternatives; // ... all that the service offered, its order
    std::size_t usedAlternative = 0;       // ... and the place of the one solved
    std::string speechError;               // with Outcome::SpeechFailure: the kind's code
    std::string speechMessage;             // ... and the message for the user
    SkippedWords unclear;                  // with Outcome::NotUnderstood: the words named
    SkippedWords suggested;                // ... and the words a misheard one may be
    std::string failureWord;               // with MissingNumber: the operator word
};

struct Answer {
    Outcome outcome = Outcome::Failure;
    bool expressionInput = false;                 // the input was an expression text (--expression)
    std::string exp;                              // the expression text, when there is one
    std::optional<Number> value;                  // with Outcome::Result
    std::optional<Number> kept;                   // with it: the value before rounding, where
                                                  // rounding changed it (for --chain)
    std::optional<std::string> words;             // --words: the value in Bengali words
    SkippedWords skipped;                         // a problem's words left out, as said or typed
    AssumedWords assumed;                         // misheard words read as words of the table
    TypedRefusal refusal = TypedRefusal::TooLong; // with Outcome::Refused: why
    // With Outcome::NoResult, TranslationFailure and Failure: why, and for a malformed
    // expression the byte of exp where it breaks.
    FailureReason reason = FailureReason::Malformed;
    std::size_t position = 0;
    std::optional<AnswerDetails> more; // made only for an answer that has any of them

    // The details, empty ones where the answer has none.
    const AnswerDetails& details() const;
    // The details to fill in, made on first use.
    AnswerDetails& details() { return more ? *more : more.emplace(); }

    bool ok() const { return outcome == Outcome::Result; }
    // The value --chain keeps: the result as calculated, before rounding.
    const Number& keptValue() const { return kept ? *kept : *value; }
};

Answer answerProblem(std::string_view transcript, const Number& prev);
// A spoken problem: the alternative that chooseAlternative() takes, solved.
Answer answerHeard(std::vector<std::string> alternatives, const Number& prev);
// --typed: the text solved as the window's problem line solves it.
Answer answerTyped(std::string_view text, const Number& prev);
// A spoken problem that got no transcript: what the speech client reported.
Answer answerSpeechFailure(SpeechErrorReport error);
// Takes the text over as the answer's expression: a line of many megabytes is not copied.
Answer answerExpression(std::string text);

// Fills in answer.words for a result: the value in words that read back to it.
void addWords(Answer& answer);

// What standard output gets without --json: the result line, or nothing; with words, they
// follow on a line of their own.
std::string outputLine(const Answer& answer, bool ascii);
// The same text handed to `write` in pieces: a value of a million digits is not held twice.
void writeOutputLine(const Answer& answer, bool ascii, const TextSink& write);

// The most digits of a whole value that appendOutputLine writes; a longer one is handed on in
// pieces by writeOutputLine.
inline constexpr std::size_t kShortValueDigits = 4096;
// The same text appended to `line` (nothing without a result), for a value of up to
// kShortValueDigits digits; false, with `line` as it was, for a longer one.
bool appendOutputLine(std::string& line, const Answer& answer, bool ascii);

// What standard error gets: why there is no result, or nothing.
std::string errorMessage(const Answer& answer, bool ascii);
// The same, appended to `out`.
void appendErrorMessage(std::string& out, const Answer& answer, bool ascii);

// The note on standard error beside an answer whose problem had words left out or misheard
// words read as others, or nothing.
std::string skippedNote(const Answer& answer);
// The note on standard error when a later alternative than the first was solved, or nothing.
std::string alternativeNote(const Answer& answer);

// The one JSON object of --json, without its line break.
std::string jsonLine(const Answer& answer);
// The same object appended to `line`, so that a caller answering many inputs reuses one buffer.
void appendJsonLine(std::string& line, const Answer& answer);

} // namespace tarnivo::cli
