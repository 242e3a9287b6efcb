/*
 * Reads UTF-8 text one code point at a time through ICU, classifies digits and white space, and
 * brings differently typed forms of a word to one spelling. The text functions build on decode,
 * which moves the caller's byte position forward, so their loops end even on malformed bytes.
 * Nothing is kept between calls.
 */
#include "unicode.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace tarnivo::unicode {

// `pos` must be below text.size() on entry. Malformed bytes come back as U+FFFD instead of an
// error.
char32_t decode(std::string_view text, std::size_t& pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, pos, text.size(), c);
    return static_cast<char32_t>(c);
}

// Wider than decimalDigitValue: ½ is numeric here, yet has no decimal digit value.
bool isNumeric(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

int decimalDigitValue(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (u_charType(cp) != U_DECIMAL_DIGIT_NUMBER) {
        return -1;
    }
    return u_charDigitValue(cp);
}

// One character that is no decimal digit rejects the whole text: "১২" gives "12", "১½" gives
// nothing. Empty text gives an empty string, while isNumericText says false to it.
std::optional<std::string> asciiDigits(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const int digit = decimalDigitValue(decode(text, pos));
        if (digit < 0) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>('0' + digit));
    }
    return ascii;
}

bool isNumericText(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        if (!isNumeric(decode(text, pos))) {
            return false;
        }
    }
    return true;
}

bool isWhiteSpace(char32_t c) {
    return u_isspace(static_cast<UChar32>(c)) != 0;
}

namespace {

// What canonicalWord does to one code point besides NFC: its replacement, or nothing to drop it.
// Returns the code point itself where nothing is to be done.
std::optional<char32_t> folded(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) { // full-width ASCII
        // The offset is constant over the block: ５ (0xFF15) becomes 0x35, '5'.
        return c - 0xFF01 + 0x21;
    }
    switch (c) {
    case 0x2212: // minus sign
    case 0x2013: // en dash
    case 0xFE63: // small hyphen-minus
        return U'-';
    case 0x00AD: // soft hyphen
    case 0x200B: // zero width space
    case 0x200C: // zero width non-joiner
    case 0x200D: // zero width joiner
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
    case 0x2060: // word joiner
    case 0xFEFF: // byte order mark
        return std::nullopt;
    default:
        if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            return std::nullopt; // embeddings, overrides and isolates
        }
        return c;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    char buffer[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, static_cast<UChar32>(c));
    out.append(buffer, length);
}

} // namespace

std::string canonicalWord(std::string_view word) {
    bool plain = true;
    for (std::size_t pos = 0; pos < word.size() && plain;) {
        if (static_cast<unsigned char>(word[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = decode(word, pos);
        // A dropped code point folds to nothing, which never equals c. A real U+FFFD takes three
        // bytes, so one decoded from another length marks malformed input, and the word is
        // rebuilt.
        plain = folded(c) == c && !(c == 0xFFFD && pos - start != 3);
    }
    std::string out;
    if (plain) {
        out = word;
    } else {
        out.reserve(word.size());
        for (std::size_t pos = 0; pos < word.size();) {
            if (const auto c = folded(decode(word, pos))) {
                appendUtf8(out, *c);
            }
        }
    }
    // Composition follows folding because a dropped joiner may have stood between two signs that
    // combine, as ে and া do into ো.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc->isNormalizedUTF8(out, status) || U_FAILURE(status)) {
        return out;
    }
    std::string normalised;
    icu::StringByteSink<std::string> sink(&normalised, static_cast<int32_t>(out.size()) + 8);
    status = U_ZERO_ERROR;
    nfc->normalizeUTF8(0, out, sink, nullptr, status);
    // If normalizing fails, the folded text is returned, not a partial result.
    return U_SUCCESS(status) ? normalised : out;
}

} // namespace tarnivo::unicode
