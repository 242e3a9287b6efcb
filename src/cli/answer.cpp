#include "answer.h"

#include "core/conversions.h"
#include "core/display_text.h"
#include "core/expression.h"
#include "core/failure_text.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "core/speech_to_exp.h"
#include "messages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarnivo::cli {
namespace {

using Json = nlohmann::json;

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Result:
        return "result";
    case Outcome::NoResult:
        return "no-result";
    case Outcome::TranslationFailure:
        return "translation-failure";
    case Outcome::NotUnderstood:
        return "not-understood";
    case Outcome::Refused:
        return "refused";
    case Outcome::Failure:
        return "failure";
    case Outcome::SpeechFailure:
        return "speech-failure";
    }
    return "";
}

const char* kindName(const Number& n) {
    switch (n.kind()) {
    case Number::Kind::Whole:
        return "whole";
    case Number::Kind::Double:
        return "double";
    case Number::Kind::Complex:
        return "complex";
    }
    return "";
}

// A JSON string. Input that is not valid UTF-8 must not stop the answer: such bytes become
// U+FFFD.
std::string jsonString(std::string_view text) {
    // Most expressions are printable ASCII without '"' or '\\', which stand as they are.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= ' ' && c <= '~' && c != '"' && c != '\\';
    });
    if (plain) {
        return '"' + std::string(text) + '"';
    }
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* refusalName(TypedRefusal reason) {
    switch (reason) {
    case TypedRefusal::TooLong:
        return "too-long";
    case TypedRefusal::WordsInParentheses:
        return "words-in-parentheses";
    }
    return "";
}

// A JSON array of strings.
std::string jsonStrings(const SkippedWords& words) {
    std::string array = "[";
    for (const std::string& word : words) {
        if (array.size() > 1) {
            array += ',';
        }
        array += jsonString(word);
    }
    return array + ']';
}

// The answer to a spoken or typed problem, from the core's outcome.
template <class Outcomes> Answer fromOutcome(Outcomes&& outcome) {
    Answer a;
    std::visit(
        [&a](auto&& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, CalculationResult>) {
                a.outcome = Outcome::Result;
                a.exp = std::move(o.exp);
                a.kept = o.kept(); // before the shown value is moved away
                a.value = std::move(o.res);
                a.skipped = std::move(o.skipped);
            } else if constexpr (std::is_same_v<T, NoResult>) {
                a.outcome = Outcome::NoResult;
                a.exp = std::move(o.exp);
                a.skipped = std::move(o.skipped);
                a.reason = o.reason;
                a.position = o.position;
            } else if constexpr (std::is_same_v<T, TranslationFailure>) {
                a.outcome = Outcome::TranslationFailure;
                a.reason = o.reason;
            } else if constexpr (std::is_same_v<T, NotUnderstood>) {
                a.outcome = Outcome::NotUnderstood;
                a.unclear = std::move(o.words);
            } else {
                static_assert(std::is_same_v<T, Refused>);
                a.outcome = Outcome::Refused;
                a.refusal = o.reason;
            }
        },
        std::forward<Outcomes>(outcome));
    return a;
}

std::string display(std::string_view text, bool ascii) {
    return ascii ? EnglishPresentable(text) : BengalizeNumber(text);
}

// An expression as a person reads it: shortened when long, its control characters visible.
std::string forPerson(std::string_view exp) {
    return visibleControls(shortenForDisplay(exp));
}

// Where a malformed expression breaks, told with the text before that place as `shown`
// shows it; nothing for any other reason.
template <class Shown> std::string whereItBreaks(const Answer& a, Shown shown) {
    if (a.reason != FailureReason::Malformed) {
        return {};
    }
    const std::size_t position = std::min(a.position, a.exp.size());
    return messages::breaksAt(shown(std::string_view(a.exp).substr(0, position)),
                              position == a.exp.size());
}

} // namespace

Answer answerProblem(std::string_view transcript, const Number& prev) {
    return fromOutcome(SpeechToExp(transcript, prev));
}

Answer answerTyped(std::string_view text, const Number& prev) {
    return fromOutcome(SolveTypedProblem(text, prev));
}

Answer answerExpression(std::string text) {
    Answer a;
    a.expressionInput = true;
    a.exp = std::move(text);
    auto value = EvaluateExp(a.exp);
    if (value) {
        a.value = std::move(*value);
        a.outcome = Outcome::Result;
    } else {
        a.reason = value.reason();
        a.position = value.failure().position;
        a.outcome = Outcome::Failure;
    }
    return a;
}

void addWords(Answer& answer) {
    if (answer.ok()) {
        answer.words = NumberWords(*answer.value);
    }
}

std::string outputLine(const Answer& answer, bool ascii) {
    if (!answer.ok()) {
        return {};
    }
    // The value is the answer and stays whole; the expression that led to it is shortened.
    std::string line = resultLine({forPerson(answer.exp), *answer.value}, !ascii);
    if (answer.words) {
        line += '\n';
        line += *answer.words;
    }
    return line;
}

std::string errorMessage(const Answer& answer, bool ascii) {
    switch (answer.outcome) {
    case Outcome::Result:
        return {};
    case Outcome::NoResult: {
        const auto shown = [ascii](std::string_view exp) { return display(forPerson(exp), ascii); };
        return messages::noResult(shown(answer.exp), answer.reason, whereItBreaks(answer, shown));
    }
    case Outcome::TranslationFailure:
        return messages::noCalculation(answer.reason);
    case Outcome::NotUnderstood:
        return messages::notUnderstood(answer.unclear);
    case Outcome::Refused:
        return std::string(answer.refusal == TypedRefusal::TooLong
                               ? messages::kTypedTooLong
                               : messages::kTypedWordsInParentheses);
    case Outcome::Failure:
        return messages::expressionFailure(forPerson(answer.exp), answer.reason,
                                           whereItBreaks(answer, forPerson));
    case Outcome::SpeechFailure:
        return visibleControls(answer.speechMessage);
    }
    return {};
}

std::string skippedNote(const Answer& answer) {
    return answer.skipped.empty() ? std::string() : messages::skippedNote(answer.skipped);
}

std::string jsonLine(const Answer& answer) {
    // Written member by member rather than through a json object: --json answers each input
    // line, and building and freeing the object cost as much as a third of the translation.
    // Text from outside goes through the library's escaping; the names and number texts here
    // are plain ASCII.
    std::string line;
    line.reserve(96);
    line += '{';
    const auto member = [&line](std::string_view key, std::string_view jsonValue) {
        line += line.size() > 1 ? ",\"" : "\"";
        line += key;
        line += "\":";
        line += jsonValue;
    };
    const auto name = [](std::string_view text) { return '"' + std::string(text) + '"'; };
    const auto reason = [&] {
        member("reason", name(failureText(answer.reason).code));
        if (answer.reason == FailureReason::Malformed) {
            member("position", std::to_string(answer.position));
        }
    };
    if (answer.transcript) {
        member("transcript", jsonString(*answer.transcript));
    }
    member("outcome", name(outcomeName(answer.outcome)));
    switch (answer.outcome) {
    case Outcome::Result:
        if (!answer.expressionInput) {
            member("exp", jsonString(answer.exp));
        }
        member("value", name(NumberText(*answer.value)));
        member("kind", name(kindName(*answer.value)));
        if (answer.words) {
            member("words", jsonString(*answer.words));
        }
        break;
    case Outcome::NoResult:
        member("exp", jsonString(answer.exp));
        reason();
        break;
    case Outcome::NotUnderstood:
        member("words", jsonStrings(answer.unclear));
        break;
    case Outcome::Refused:
        member("reason", name(refusalName(answer.refusal)));
        break;
    case Outcome::SpeechFailure:
        member("error", name(answer.speechError));
        member("message", jsonString(answer.speechMessage));
        break;
    case Outcome::TranslationFailure:
    case Outcome::Failure:
        reason();
        break;
    }
    // Every answer to a problem says which of its words were left out, so that a reader
    // need not ask whether the member is there.
    if (!answer.expressionInput && answer.outcome != Outcome::SpeechFailure) {
        member("skipped", jsonStrings(answer.skipped));
    }
    line += '}';
    return line;
}

} // namespace tarnivo::cli
