#include "conversions.h"

#include "dictionaries.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
        // A byte whose only row is a one-byte pattern (a digit) is replaced wherever it
        // stands, without looking at its neighbours: such bytes can be rewritten in place.
        for (std::size_t b = 0; b < 256; ++b) {
            const auto& rows = rowsByFirstByte_[b];
            if (rows.empty()) {
                alone_[b] = {{static_cast<char>(b)}, 1};
            } else if (rows.size() == 1 && rows.front().from.size() == 1 &&
                       rows.front().to.size() <= kAloneBytes) {
                const std::string_view to = rows.front().to;
                std::copy(to.begin(), to.end(), alone_[b].bytes.begin());
                alone_[b].length = static_cast<std::uint32_t>(to.size());
            }
        }
    }

    void appendTo(std::string& out, std::string_view text) const {
        // A short text is converted on the stack and appended once: the string is neither
        // filled with zeros to make room nor cut back after.
        if (fitsStack(text.size())) {
            char buffer[kStackBytes];
            out.append(buffer, convertInto(buffer, text));
            return;
        }
        const std::size_t start = out.size();
        // Room for a whole word more than the text can grow to: a byte on its own is written
        // as a word, and the next byte's writing covers what lies past its replacement.
        out.resize(start + text.size() * growth_ + kAloneBytes);
        out.resize(start + convertInto(out.data() + start, text));
    }

    // Rewrites text[from...] where it stands; the same as appendTo over that tail.
    void rewriteTail(std::string& text, std::size_t from) const {
        if (fitsStack(text.size() - from)) {
            char buffer[kStackBytes];
            const std::size_t size = convertInto(buffer, std::string_view(text).substr(from));
            text.resize(from);
            text.append(buffer, size);
            return;
        }
        rewriteLongTail(text, from);
    }

private:
    // The text converted into `start`, which has room for all it can grow to and a word more;
    // the bytes written.
    std::size_t convertInto(char* const start, std::string_view text) const {
        char* write = start;
        const char* read = text.data();
        const char* const end = read + text.size();
        while (read != end) {
            const Alone& alone = alone_[static_cast<unsigned char>(*read)];
            if (alone.length != 0) {
                std::memcpy(write, alone.bytes.data(), kAloneBytes);
                write += alone.length;
                ++read;
                continue;
            }
            const Places after = replaceAt(read, end, write);
            read = after.read;
            write = after.write;
        }
        return static_cast<std::size_t>(write - start);
    }

    struct Places {
        const char* read;
        char* write;
    };
    // A byte that may begin a pattern of more bytes: the first row that matches there is
    // replaced; where reading and writing go on. Kept out of convertInto's loop, whose
    // registers it would otherwise take (and the places are returned, not passed by
    // reference, so that the loop keeps them in registers).
    [[gnu::noinline]] Places replaceAt(const char* read, const char* end, char* write) const {
        const auto& rows = rowsByFirstByte_[static_cast<unsigned char>(*read)];
        // The first byte matches already; most patterns are that one byte.
        // Byte by byte: the patterns are a few bytes long, shorter than a call to compare them.
        const auto hit = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
            if (static_cast<std::size_t>(end - read) < row.from.size()) {
                return false;
            }
            for (std::size_t k = 1; k < row.from.size(); ++k) {
                if (row.from[k] != read[k]) {
                    return false;
                }
            }
            return true;
        });
        if (hit == rows.end()) {
            *write = *read;
            return {read + 1, write + 1};
        }
        return {read + hit->from.size(), std::copy(hit->to.begin(), hit->to.end(), write)};
    }

    static constexpr std::size_t kStackBytes = 512;
    bool fitsStack(std::size_t size) const { return size * growth_ + kAloneBytes <= kStackBytes; }

    // rewriteTail for a tail too long for the stack (a value of many digits): in place when
    // every byte is replaced on its own, so that its digits are not copied.
    void rewriteLongTail(std::string& text, std::size_t from) const {
        std::size_t grown = 0;
        for (std::size_t k = from; k < text.size(); ++k) {
            const std::uint32_t length = alone_[static_cast<unsigned char>(text[k])].length;
            if (length == 0) {
                const std::string tail = text.substr(from);
                text.resize(from);
                appendTo(text, tail);
                return;
            }
            grown += length;
        }
        // Back to front, so that every byte is read before its place is written over; a byte
        // at a time, as a call to copy three bytes costs more than the copy.
        std::size_t read = text.size();
        text.resize(from + grown);
        char* const start = text.data();
        char* write = start + text.size();
        while (read > from) {
            const Alone& to = alone_[static_cast<unsigned char>(start[--read])];
            write -= to.length;
            put(to, write);
        }
    }

    struct Row {
        std::string_view from;
        std::string_view to;
    };
    // What a byte that is replaced on its own becomes; length 0 for the others.
    static constexpr std::size_t kAloneBytes = 4;
    // Eight bytes, so that the table is indexed by a shift and an entry read in two loads.
    struct Alone {
        std::array<char, kAloneBytes> bytes{};
        std::uint32_t length = 0;
    };
    static_assert(sizeof(Alone) == 8);
    // Writes what a byte on its own becomes at `write`, and gives the place after it; a byte at
    // a time, as a call to copy three bytes costs more than the copy.
    static char* put(const Alone& to, char* write) {
        switch (to.length) {
        case 4:
            write[3] = to.bytes[3];
            [[fallthrough]];
        case 3:
            write[2] = to.bytes[2];
            [[fallthrough]];
        case 2:
            write[1] = to.bytes[1];
            [[fallthrough]];
        default:
            write[0] = to.bytes[0];
        }
        return write + to.length;
    }

    std::array<std::vector<Row>, 256> rowsByFirstByte_{};
    std::array<Alone, 256> alone_{};
    std::size_t growth_ = 1; // the most bytes written for one byte read
};

const Rewriter& toBengali() {
    static const Rewriter rewrite(rep_dict, true);
    return rewrite;
}

const Rewriter& toPresentable() {
    static const Rewriter rewrite(eng_rep_dict, true);
    return rewrite;
}

} // namespace

std::string BengalizeNumber(std::string_view text) {
    std::string out;
    toBengali().appendTo(out, text);
    return out;
}

std::string EnglishPresentable(std::string_view text) {
    std::string out;
    toPresentable().appendTo(out, text);
    return out;
}

std::string EnglizeNumber(std::string_view text) {
    static const Rewriter rewrite(rep_dict, false);
    std::string out;
    rewrite.appendTo(out, text);
    return out;
}

void appendDisplayForm(std::string& out, std::string_view text, bool bangla) {
    (bangla ? toBengali() : toPresentable()).appendTo(out, text);
}

void rewriteTailForDisplay(std::string& text, std::size_t from, bool bangla) {
    (bangla ? toBengali() : toPresentable()).rewriteTail(text, from);
}

} // namespace tarnivo
