#include "typed_problem.h"

#include "calculator_notation.h"
#include "conversions.h"
#include "dictionaries.h"
#include "expression.h"
#include "operators.h"
#include "unicode.h"

#include <array>
#include <optional>
#include <vector>

namespace tarnivo {

namespace {

bool longerThan(std::string_view text, std::size_t chars) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        if (count == chars) {
            return true;
        }
        unicode::decode(text, pos);
    }
    return false;
}

// A sine, cosine or tangent typed in symbols takes its angle in degrees, as one in words does:
// sin(30) is sin((30)*0.017453292519943295), the conversion written out. Inside another angle
// function the inner value is converted in turn, as on a calculator in degrees.
std::string anglesInDegrees(std::string_view plain) {
    constexpr std::array<std::string_view, 3> kNames = {"sin", "cos", "tan"};
    const auto angleFunctionBefore = [&](std::size_t open) {
        for (const std::string_view name : kNames) {
            if (open >= name.size() && plain.substr(open - name.size(), name.size()) == name &&
                (open == name.size() || !unicode::isAsciiLetter(plain[open - name.size() - 1]))) {
                return true;
            }
        }
        return false;
    };
    std::string out;
    out.reserve(plain.size() + 32);
    std::vector<bool> angles; // for each parenthesis open: whether it holds an angle
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == '(') {
            angles.push_back(angleFunctionBefore(i));
            out += angles.back() ? "((" : "(";
        } else if (c == ')' && !angles.empty()) {
            if (angles.back()) {
                out.append(")*").append(kRadiansPerDegree);
            }
            angles.pop_back();
            out += ')';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

TypedOutcome SolveTypedProblem(std::string_view text, const Number& prevResult) {
    if (longerThan(text, kMaxTypedProblemChars)) {
        return Refused{TypedRefusal::TooLong};
    }
    // Keyboards write the minus sign, full-width digits and invisible marks; as the reading
    // stage does for words, the plain expression is read in their ordinary forms.
    const std::string ascii = EnglizeNumber(unicode::canonicalWord(text));
    // Calculator notation (3x4, 2(3), 100-10%, 3², ½) is rewritten first; where it is found
    // out of place, the text is read as it stands.
    const auto notation = RewriteCalculatorNotation(ascii);
    auto plain = PlainExpression(notation ? *notation : ascii);
    if (plain &&
        (plain->find("sin(") != std::string::npos || plain->find("cos(") != std::string::npos ||
         plain->find("tan(") != std::string::npos)) {
        plain = anglesInDegrees(*plain);
    }
    Failure failure;
    if (plain) {
        auto value = EvaluateExp(*plain);
        if (value) {
            return calculated(std::move(*plain), std::move(*value));
        }
        failure = value.failure();
        // Without parentheses, a comma the evaluator cannot take may be the reading stage's
        // (a list, or digits grouped otherwise): the text goes on as it did before.
        if (plain->find(',') != std::string::npos && failure.reason == FailureReason::Malformed &&
            plain->find('(') == std::string::npos) {
            plain.reset();
        }
    }
    if (ascii.find_first_of("()") != std::string::npos) {
        // Digits and symbols alone that the evaluator cannot take have no result; with words
        // the parentheses would be lost and the sum grouped otherwise than it was typed.
        if (plain) {
            return NoResult{*plain, {}, failure.reason, failure.position};
        }
        return Refused{TypedRefusal::WordsInParentheses};
    }
    // Symbols inside words are split off by the reading stage, as for a transcript.
    Translation t = SpeechToExp(text, prevResult, {}, ProblemSource::Typed);
    return std::visit([](auto&& outcome) -> TypedOutcome { return std::move(outcome); },
                      std::move(t));
}

} // namespace tarnivo
