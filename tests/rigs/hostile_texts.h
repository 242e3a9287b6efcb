// Texts a service, a file or a command line may send that must not act on what a person sees:
// the same table for the window's panes, the history, the alternatives bar and both outputs of
// tarnivo-calc. Each holds "দুই যোগ তিন" around the hostile part, so that it still calculates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::rigs {

struct HostileText {
    const char* name;
    std::string text;
};

inline const std::vector<HostileText>& hostileTexts() {
    static const std::vector<HostileText> texts = {
        // Drawn reversed: the user would read 43+21 while 12+34 is calculated.
        {"right-to-left override", "\u202E\u09E7\u09E8+\u09E9\u09EA\u202C"},
        {"right-to-left isolate",
         "\u2067\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8\u2069"},
        {"right-to-left mark", "\u09A6\u09C1\u0987\u200F \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8"},
        {"left-to-right mark", "\u09A6\u09C1\u0987 \u200E\u09AF\u09CB\u0997 \u09A4\u09BF\u09A8"},
        {"Arabic letter mark", "\u061C\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8"},
        {"embedding", "\u202B\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8\u202C"},
        {"escape sequence", "\u09A6\u09C1\u0987\x1b[2J \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8"},
        {"C1 CSI", "\u09A6\u09C1\u0987\u009B"
                   "31m \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8"},
        {"DEL and a bell", "\u09A6\u09C1\u0987\x7f\x07 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8"},
    };
    return texts;
}

// Whether the text may be shown as it is: valid UTF-8 with no control character but the line
// break, no DEL, no C1 control and no direction mark, embedding, override or isolate.
inline bool shownSafely(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        char32_t c = 0;
        std::size_t length = 1;
        if (byte < 0x80) {
            c = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            c = byte & 0x1F;
            length = 2;
        } else if ((byte & 0xF0) == 0xE0) {
            c = byte & 0x0F;
            length = 3;
        } else if ((byte & 0xF8) == 0xF0) {
            c = byte & 0x07;
            length = 4;
        } else {
            return false;
        }
        if (pos + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[pos + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        pos += length;
        const bool control = (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F);
        const bool direction = c == 0x061C || c == 0x200E || c == 0x200F ||
                               (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (control || direction) {
            return false;
        }
    }
    return true;
}

} // namespace tarnivo::rigs
