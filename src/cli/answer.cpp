#include "answer.h"

#include "core/conversions.h"
#include "core/expression.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "core/speech_to_exp.h"
#include "messages.h"

#include <nlohmann/json.hpp>

#include <algorithm>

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

std::string display(std::string_view text, bool ascii) {
    return ascii ? EnglishPresentable(text) : BengalizeNumber(text);
}

} // namespace

Answer answerProblem(std::string_view transcript, const Number& prev) {
    Translation t = SpeechToExp(transcript, prev);
    Answer a;
    if (auto* result = std::get_if<CalculationResult>(&t)) {
        a.outcome = Outcome::Result;
        a.exp = std::move(result->exp);
        a.value = std::move(result->res);
    } else if (auto* none = std::get_if<NoResult>(&t)) {
        a.outcome = Outcome::NoResult;
        a.exp = std::move(none->exp);
    } else {
        a.outcome = Outcome::TranslationFailure;
    }
    return a;
}

Answer answerExpression(std::string_view text) {
    Answer a;
    a.expressionInput = true;
    a.exp = std::string(text);
    a.value = EvaluateExp(text);
    a.outcome = a.value ? Outcome::Result : Outcome::Failure;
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
    std::string line = resultLine({answer.exp, *answer.value}, !ascii);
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
    case Outcome::NoResult:
        return messages::noResult(display(answer.exp, ascii));
    case Outcome::TranslationFailure:
        return std::string(messages::kNoCalculation);
    case Outcome::Failure:
        return messages::notAnExpression(answer.exp);
    case Outcome::SpeechFailure:
        return answer.speechMessage;
    }
    return {};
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
        break;
    case Outcome::SpeechFailure:
        member("error", name(answer.speechError));
        member("message", jsonString(answer.speechMessage));
        break;
    case Outcome::TranslationFailure:
    case Outcome::Failure:
        break;
    }
    line += '}';
    return line;
}

} // namespace tarnivo::cli
