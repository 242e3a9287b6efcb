#include "result_line.h"

#include "conversions.h"
#include "display_text.h"
#include "number_text.h"

namespace tarnivo {

namespace {

// Digits converted and handed on at a time: small enough to stay in the cache.
constexpr std::size_t kDigitBlock = 64 * 1024;

} // namespace

void writeResultLine(std::string_view exp, const Number& value, bool bangla,
                     const TextSink& write) {
    // No conversion row matches across "=", so converting the joined line equals joining the
    // converted halves; nor does one match across two digits, so blocks of digits convert on
    // their own.
    std::string line;
    line.reserve(exp.size() * 3 + 64);
    appendDisplayForm(line, exp, bangla);
    // "=" and the value's text are converted where they stand.
    const std::size_t equals = line.size();
    line += '=';
    if (!value.isWhole() || mpz_sizeinbase(value.whole().get_mpz_t(), 10) <= kDigitBlock) {
        appendNumberText(line, value);
        rewriteTailForDisplay(line, equals, bangla);
        write(line);
        return;
    }
    rewriteTailForDisplay(line, equals, bangla);
    std::string digits;
    appendWholeText(digits, value.whole());
    write(line);
    const std::string_view all = digits;
    for (std::size_t from = 0; from < all.size(); from += kDigitBlock) {
        line.clear();
        appendDisplayForm(line, all.substr(from, kDigitBlock), bangla);
        write(line);
    }
}

std::string resultLine(const CalculationResult& result, bool bangla) {
    std::string line;
    writeResultLine(result.exp, result.res, bangla, [&line](std::string_view piece) {
        if (line.empty()) {
            line = piece;
        } else {
            line += piece;
        }
    });
    return line;
}

std::string shownResultLine(const CalculationResult& result, bool bangla) {
    const std::string line =
        visibleControls(shortenForDisplay(result.exp + "=" + NumberText(result.res)));
    return bangla ? BengalizeNumber(line) : EnglishPresentable(line);
}

} // namespace tarnivo
