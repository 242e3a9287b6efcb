#include "display_text.h"

#include "unicode.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarnivo {

namespace {

// The bytes a JSON string holds as they are: printable ASCII but the quote and the backslash.
// One look-up a byte where the scan of a run compared each byte four times.
constexpr std::array<bool, 256> kPlainJsonBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = ' '; c <= '~'; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

constexpr std::string_view kBengaliZero = "\u09E6";

// The length in bytes of the digit at pos (ASCII or Bengali), or 0 when there is none.
std::size_t digitAt(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
        return 1;
    }
    // U+09E6 to U+09EF: E0 A7 A6 to E0 A7 AF.
    if (pos + 2 < text.size() && text[pos] == '\xE0' && text[pos + 1] == '\xA7' &&
        static_cast<unsigned char>(text[pos + 2]) >= 0xA6 &&
        static_cast<unsigned char>(text[pos + 2]) <= 0xAF) {
        return 3;
    }
    return 0;
}

// A count written in ASCII digits, or in Bengali digits.
std::string countText(std::size_t count, bool bengali) {
    const std::string ascii = std::to_string(count);
    if (!bengali) {
        return ascii;
    }
    std::string out;
    for (const char c : ascii) {
        out += kBengaliZero.substr(0, 2);
        out += static_cast<char>(static_cast<unsigned char>(kBengaliZero[2]) + (c - '0'));
    }
    return out;
}

// The digit runs longer than the limit: where each starts, its length in bytes and in digits.
struct Run {
    std::size_t start;
    std::size_t bytes;
    std::size_t digits;
};

std::vector<Run> longRuns(std::string_view text) {
    std::vector<Run> runs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (digitAt(text, pos) == 0) {
            ++pos;
            continue;
        }
        Run run{pos, 0, 0};
        while (pos < text.size()) {
            const std::size_t len = digitAt(text, pos);
            if (len == 0) {
                break;
            }
            pos += len;
            ++run.digits;
        }
        run.bytes = pos - run.start;
        if (run.digits > kShortenDigitsPast) {
            runs.push_back(run);
        }
    }
    return runs;
}

// The byte offset after the first `count` digits of a run.
std::size_t afterDigits(std::string_view text, std::size_t pos, std::size_t count) {
    for (; count > 0; --count) {
        pos += digitAt(text, pos);
    }
    return pos;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        unicode::decode(text, pos);
    }
    return count;
}

std::string shortenDigitRuns(std::string_view text, const std::vector<Run>& runs) {
    std::string out;
    std::size_t copied = 0;
    for (const Run& run : runs) {
        const std::size_t headEnd = afterDigits(text, run.start, kShortenedDigitEnds);
        const std::size_t tailStart =
            afterDigits(text, run.start, run.digits - kShortenedDigitEnds);
        const bool bengali = digitAt(text, run.start) == 3;
        out.append(text.substr(copied, headEnd - copied));
        out +=
            "\u2026[" + countText(run.digits - 2 * kShortenedDigitEnds, bengali) + " digits]\u2026";
        copied = tailStart;
    }
    out.append(text.substr(copied));
    return out;
}

std::string shortenText(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    for (std::size_t k = 0; k < kShortenedTextEnds; ++k) {
        unicode::decode(text, pos);
    }
    const std::size_t headEnd = pos;
    for (std::size_t k = kShortenedTextEnds; k < characters - kShortenedTextEnds; ++k) {
        unicode::decode(text, pos);
    }
    return std::string(text.substr(0, headEnd)) + "\u2026[" +
           std::to_string(characters - 2 * kShortenedTextEnds) + " characters]\u2026" +
           std::string(text.substr(pos));
}

} // namespace

std::string shortenForDisplay(std::string_view text) {
    if (text.size() <= kShortenDigitsPast) {
        return std::string(text); // too short to hold a long run or to be long itself
    }
    const auto runs = longRuns(text);
    // Without long digit runs the text is measured where it is: a line of many megabytes is
    // not copied only to be cut to its ends.
    std::string withRunsShortened;
    std::string_view out = text;
    if (!runs.empty()) {
        withRunsShortened = shortenDigitRuns(text, runs);
        out = withRunsShortened;
    }
    const std::size_t characters = characterCount(out);
    return characters > kShortenTextPast ? shortenText(out, characters) : std::string(out);
}

bool needsStandIn(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string visibleControls(std::string_view text) {
    // Most texts are printable ASCII, which stands as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = unicode::decode(text, pos);
        if (c < 0x20) {
            // U+2400 + c: E2 90 80 + c.
            out += "\xE2\x90";
            out += static_cast<char>(0x80 + c);
        } else if (c == 0x7F) {
            out += "\u2421";
        } else if (needsStandIn(c) || c == 0xFFFD) {
            // Bytes that are not UTF-8, a sequence cut short included, are one stand-in: none
            // of them may reach a terminal.
            out += "\uFFFD";
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

void appendJsonText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Printable ASCII stands as it is, appended a run at a time: most texts are nothing else.
        std::size_t end = pos;
        while (end < text.size() && kPlainJsonBytes[static_cast<unsigned char>(text[end])]) {
            ++end;
        }
        if (end > pos) {
            out.append(text.data() + pos, end - pos);
            pos = end;
            continue;
        }
        const std::size_t start = pos;
        const char c = text[pos];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
            ++pos;
            continue;
        }
        const char32_t code = unicode::decode(text, pos);
        switch (code) {
        case '\n':
            out += "\\n";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        default:
            break;
        }
        if (needsStandIn(code)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(code >> shift) & 0xF];
            }
        } else if (code == 0xFFFD) {
            out += "\uFFFD"; // a malformed sequence, as the character that stands for it
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    out += '"';
}

} // namespace tarnivo
