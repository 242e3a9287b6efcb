#include "conversions.h"

#include "dictionaries.h"

namespace tarnivo {

namespace {

// Every occurrence of `from`, found left to right without overlap, becomes `to`.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (text.find(from) == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(from); hit != std::string::npos;
         hit = text.find(from, start)) {
        out.append(text, start, hit - start);
        out.append(to);
        start = hit + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

// The rows run in table order; a row sees what earlier rows inserted. Byte-wise search on
// UTF-8 finds exactly the code-point matches, since no character's encoding appears inside
// another's.
template <std::size_t N>
std::string runChain(std::string_view input, const std::array<Replacement, N>& table,
                     bool toDisplay) {
    std::string text(input);
    for (const auto& row : table) {
        if (toDisplay) {
            replaceAll(text, row.ascii, row.display);
        } else {
            replaceAll(text, row.display, row.ascii);
        }
    }
    return text;
}

} // namespace

std::string BengalizeNumber(std::string_view text) {
    return runChain(text, rep_dict, true);
}

std::string EnglishPresentable(std::string_view text) {
    return runChain(text, eng_rep_dict, true);
}

std::string EnglizeNumber(std::string_view text) {
    return runChain(text, rep_dict, false);
}

} // namespace tarnivo
