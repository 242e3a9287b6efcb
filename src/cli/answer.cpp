#include "answer.h"

#include "core/conversions.h"
#include "core/expression.h"
#include "core/number_text.h"
#include "core/result_line.h"
#include "core/speech_to_exp.h"

#include <nlohmann/json.hpp>

namespace tarnivo::cli {

namespace {

using Json = nlohmann::ordered_json;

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

std::string dump(const Json& j) {
    // Input that is not valid UTF-8 must not stop the answer: such bytes become U+FFFD.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string display(std::string_view text, bool ascii) {
    return ascii ? EnglishPresentable(text) : BengalizeNumber(text);
}

} // namespace

Answer answerProblem(std::string_view transcript, const Number& prev, const Options& options) {
    const Translation t = SpeechToExp(transcript, prev);
    Answer a;
    if (const auto* result = std::get_if<CalculationResult>(&t)) {
        a.ok = true;
        a.value = result->res;
        a.out = options.json ? dump(Json{{"outcome", "result"},
                                         {"exp", result->exp},
                                         {"value", NumberText(result->res)},
                                         {"kind", kindName(result->res)}})
                             : resultLine(*result, !options.ascii);
    } else if (const auto* none = std::get_if<NoResult>(&t)) {
        if (options.json) {
            a.out = dump(Json{{"outcome", "no-result"}, {"exp", none->exp}});
        } else {
            a.error = "no result: " + display(none->exp, options.ascii) +
                      " cannot be calculated (a division by zero, a root of a negative "
                      "number, a number too large, or operator words that do not fit)";
        }
    } else {
        if (options.json) {
            a.out = dump(Json{{"outcome", "translation-failure"}});
        } else {
            a.error = "no calculation: these words do not make an arithmetic problem "
                      "(a number that cannot be read, such as ½, or a root of index zero)";
        }
    }
    return a;
}

Answer answerExpression(std::string_view text, const Options& options) {
    const auto value = EvaluateExp(text);
    Answer a;
    if (value) {
        a.ok = true;
        a.value = *value;
        a.out = options.json ? dump(Json{{"outcome", "result"},
                                         {"value", NumberText(*value)},
                                         {"kind", kindName(*value)}})
                             : resultLine({std::string(text), *value}, !options.ascii);
    } else if (options.json) {
        a.out = dump(Json{{"outcome", "failure"}});
    } else {
        a.error = "no result: \"" + std::string(text) +
                  "\" is not a valid expression, or it cannot be calculated";
    }
    return a;
}

} // namespace tarnivo::cli
