#include "result_line.h"

#include "conversions.h"
#include "display_text.h"
#include "number_text.h"

namespace tarnivo {

std::string resultLine(const CalculationResult& result, bool bangla) {
    // No conversion row matches across "=", so converting the joined line equals joining the
    // converted halves. The value's text is written once, into the line itself, and converted
    // where it stands: a number of a million digits is neither copied nor rebuilt.
    // Room for the line as it will be, so that the digits are not moved on the way: every
    // byte of it can grow to a three-byte Bengali digit or symbol.
    const std::size_t valueBytes =
        result.res.isWhole() ? mpz_sizeinbase(result.res.whole().get_mpz_t(), 10) + 2 : 48;
    std::string line;
    line.reserve((result.exp.size() + 1) * 3 + valueBytes * (bangla ? 3 : 1));
    appendDisplayForm(line, result.exp, bangla);
    appendDisplayForm(line, "=", bangla);
    const std::size_t value = line.size();
    appendNumberText(line, result.res);
    rewriteTailForDisplay(line, value, bangla);
    return line;
}

std::string shownResultLine(const CalculationResult& result, bool bangla) {
    const std::string line = shortenForDisplay(result.exp + "=" + NumberText(result.res));
    return bangla ? BengalizeNumber(line) : EnglishPresentable(line);
}

} // namespace tarnivo
