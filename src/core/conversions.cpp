#include "conversions.h"

#include "dictionaries.h"

#include <algorithm>
#include <vector>

namespace tarnivo {

namespace {

// One table in one direction, read in a single pass: at each byte the rows whose pattern
// starts with that byte are tried in table order, and the first that matches is replaced.
// That gives what replacing row by row over the whole text would give, because the tables
// keep two properties (the conversion tests check both ways agree): no replacement contains
// or completes another row's pattern, and where two patterns can match at one place the
// earlier row is the longer ("**" before "*"). Matching is byte-wise, like a search on UTF-8:
// no character's encoding appears inside another's.
class Rewriter {
public:
    template <std::size_t N> Rewriter(const std::array<Replacement, N>& table, bool toDisplay) {
        for (const auto& row : table) {
            const std::string_view from = toDisplay ? row.ascii : row.display;
            const std::string_view to = toDisplay ? row.display : row.ascii;
            const auto first = static_cast<unsigned char>(from.front());
            rowsByFirstByte_[first].push_back({from, to});
            growth_ = std::max(growth_, (to.size() + from.size() - 1) / from.size());
        }
    }

    std::string operator()(std::string_view text) const {
        std::string out(text.size() * growth_, '\0');
        char* write = out.data();
        const char* read = text.data();
        const char* const end = read + text.size();
        while (read != end) {
            const auto& rows = rowsByFirstByte_[static_cast<unsigned char>(*read)];
            // The first byte matches already; most patterns are that one byte.
            const auto hit = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
                return row.from.size() == 1 ||
                       (static_cast<std::size_t>(end - read) >= row.from.size() &&
                        std::equal(row.from.begin() + 1, row.from.end(), read + 1));
            });
            if (hit == rows.end()) {
                *write++ = *read++;
            } else {
                write = std::copy(hit->to.begin(), hit->to.end(), write);
                read += hit->from.size();
            }
        }
        out.resize(static_cast<std::size_t>(write - out.data()));
        return out;
    }

private:
    struct Row {
        std::string_view from;
        std::string_view to;
    };
    std::array<std::vector<Row>, 256> rowsByFirstByte_{};
    std::size_t growth_ = 1; // the most bytes written for one byte read
};

} // namespace

std::string BengalizeNumber(std::string_view text) {
    static const Rewriter rewrite(rep_dict, true);
    return rewrite(text);
}

std::string EnglishPresentable(std::string_view text) {
    static const Rewriter rewrite(eng_rep_dict, true);
    return rewrite(text);
}

std::string EnglizeNumber(std::string_view text) {
    static const Rewriter rewrite(rep_dict, false);
    return rewrite(text);
}

} // namespace tarnivo
