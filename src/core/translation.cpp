#include "translation.h"

#include "rounding.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace tarnivo {

CalculationResult calculated(std::string&& exp, Number&& value, SkippedWords&& skipped) {
    CalculationResult result{std::move(exp), std::move(value), std::move(skipped)};
    if (result.res.isDouble()) {
        const double shown = RoundResult(result.res.real());
        // Compared bit for bit: -0.0 and a NaN stay what they are.
        if (std::bit_cast<std::uint64_t>(shown) !=
            std::bit_cast<std::uint64_t>(result.res.real())) {
            result.unrounded = std::exchange(result.res, Number(shown));
        }
    }
    return result;
}

} // namespace tarnivo
