#include "unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace tarnivo::unicode {

char32_t decode(std::string_view text, std::size_t& pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, pos, text.size(), c);
    return static_cast<char32_t>(c);
}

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

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t here = pos;
        if (isWhiteSpace(decode(text, pos))) {
            if (here > start) {
                words.push_back(text.substr(start, here - start));
            }
            start = pos;
        }
    }
    if (pos > start) {
        words.push_back(text.substr(start, pos - start));
    }
    return words;
}

} // namespace tarnivo::unicode
