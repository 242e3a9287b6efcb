// Any byte string is an expression text: it evaluates or fails with a reason, and never crashes
// or hangs; a text that is no expression breaks at a place inside it or at its end.
#include "core/expression.h"
#include "core/number_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = tarnivo::EvaluateExp(text);
    if (!value && value.failure().position > size) {
        std::abort();
    }
    if (value && !value->isComplex()) {
        // A finite value's text evaluates back to the same text.
        const std::string once = tarnivo::NumberText(*value);
        if (once.find("inf") == std::string::npos && once.find("nan") == std::string::npos) {
            const auto again = tarnivo::EvaluateExp(once);
            if (!again || tarnivo::NumberText(*again) != once) {
                std::abort();
            }
        }
    }
    return 0;
}
