#include "result_line.h"

#include "conversions.h"
#include "display_text.h"
#include "number_text.h"

namespace tarnivo {

std::string resultLine(const CalculationResult& result, bool bangla) {
    // No conversion row matches across "=", so converting the joined line equals joining the
    // converted halves.
    const std::string line = result.exp + "=" + NumberText(result.res);
    return bangla ? BengalizeNumber(line) : EnglishPresentable(line);
}

std::string shownResultLine(const CalculationResult& result, bool bangla) {
    const std::string line =
        visibleControls(shortenForDisplay(result.exp + "=" + NumberText(result.res)));
    return bangla ? BengalizeNumber(line) : EnglishPresentable(line);
}

} // namespace tarnivo
