// Any typed text, with any previous result, ends in one of the five outcomes, and only a text
// longer than the limit is refused as too long.
#include "core/number_text.h"
#include "core/typed_problem.h"
#include "core/unicode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // An optional first line "prev=VALUE" sets the previous result.
    tarnivo::Number prev(0);
    if (input.substr(0, 5) == "prev=") {
        const std::size_t end = input.find('\n');
        const auto parsed = tarnivo::parseNumberText(input.substr(5, end - 5));
        if (parsed) {
            prev = *parsed;
        }
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < input.size(); ++chars) {
        tarnivo::unicode::decode(input, pos);
    }
    const auto outcome = tarnivo::SolveTypedProblem(input, prev);
    if (const auto* result = std::get_if<tarnivo::CalculationResult>(&outcome)) {
        if (result->exp.empty()) {
            std::abort(); // a result always has its expression text
        }
    }
    const auto* refused = std::get_if<tarnivo::Refused>(&outcome);
    const bool tooLong = refused != nullptr && refused->reason == tarnivo::TypedRefusal::TooLong;
    if (tooLong != (chars > tarnivo::kMaxTypedProblemChars)) {
        std::abort();
    }
    return 0;
}
