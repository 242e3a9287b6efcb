#include "unicode.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarnivo::unicode {

namespace {

bool isNumericByIcu(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

int decimalDigitValueByIcu(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (u_charType(cp) != U_DECIMAL_DIGIT_NUMBER) {
        return -1;
    }
    return u_charDigitValue(cp);
}

// The numeric facts of the Bengali block, read from ICU once: most characters of a problem
// past ASCII are of it, and every word that is not in the vocabulary is asked about.
struct NumericFacts {
    std::int8_t digit = -1; // decimalDigitValue
    bool numeric = false;   // isNumeric
};

constexpr char32_t kBengaliBlockFirst = 0x0980;
constexpr char32_t kBengaliBlockEnd = 0x0A00;

// The entry of a character of the Bengali block, else none.
const NumericFacts* numericFactsOf(char32_t c) {
    static const std::array<NumericFacts, kBengaliBlockEnd - kBengaliBlockFirst> facts = [] {
        std::array<NumericFacts, kBengaliBlockEnd - kBengaliBlockFirst> t{};
        for (std::size_t k = 0; k < t.size(); ++k) {
            const char32_t ch = kBengaliBlockFirst + static_cast<char32_t>(k);
            t[k] = {static_cast<std::int8_t>(decimalDigitValueByIcu(ch)), isNumericByIcu(ch)};
        }
        return t;
    }();
    if (c >= kBengaliBlockFirst && c < kBengaliBlockEnd) {
        return &facts[c - kBengaliBlockFirst];
    }
    return nullptr;
}

} // namespace

bool isNumericBeyondAscii(char32_t c) {
    const NumericFacts* facts = numericFactsOf(c);
    return facts ? facts->numeric : isNumericByIcu(c);
}

int decimalDigitValueBeyondAscii(char32_t c) {
    const NumericFacts* facts = numericFactsOf(c);
    return facts ? facts->digit : decimalDigitValueByIcu(c);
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

bool isWhiteSpaceBeyondAscii(char32_t c) {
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

// The Bengali block's NFC facts, read from ICU once: the canonical combining class, and whether
// the character may change under NFC (quick check "no" or "maybe").
struct NfcFacts {
    std::uint8_t combiningClass = 0;
    bool yes = false;   // stays as it is, whatever surrounds it
    bool maybe = false; // may join the character before it
};

constexpr char32_t kBengaliFirst = 0x0980;
constexpr char32_t kBengaliLast = 0x09FF;

// The pairs of a character and a following "maybe" character of the Bengali block that NFC
// composes into one (ে and া are ো), for every character that can come before one while the
// quick check is still sure: ASCII and the Bengali block. Found with ICU once; asking ICU at
// every vowel sign cost more than the rest of the check.
struct ComposingPair {
    char32_t first;
    char32_t second;
};

// What the quick check reads, found once: ICU's NFC (none if ICU cannot give it), the Bengali
// block's facts and the pairs that compose. Every word of every problem is checked.
struct NfcTables {
    const icu::Normalizer2* nfc = nullptr;
    std::array<NfcFacts, kBengaliLast - kBengaliFirst + 1> facts{};
    std::vector<ComposingPair> pairs;
};

NfcTables makeNfcTables() {
    NfcTables t;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    t.nfc = U_FAILURE(status) ? nullptr : nfc;
    for (char32_t c = kBengaliFirst; c <= kBengaliLast; ++c) {
        const auto cp = static_cast<UChar32>(c);
        const auto check = u_getIntPropertyValue(cp, UCHAR_NFC_QUICK_CHECK);
        t.facts[c - kBengaliFirst] = {u_getCombiningClass(cp), check == UNORM_YES,
                                      check == UNORM_MAYBE};
    }
    for (char32_t second = kBengaliFirst; t.nfc != nullptr && second <= kBengaliLast; ++second) {
        if (!t.facts[second - kBengaliFirst].maybe) {
            continue;
        }
        const auto tryFirst = [&](char32_t first) {
            if (t.nfc->composePair(static_cast<UChar32>(first), static_cast<UChar32>(second)) >=
                0) {
                t.pairs.push_back({first, second});
            }
        };
        for (char32_t first = 0; first < 0x80; ++first) {
            tryFirst(first);
        }
        for (char32_t first = kBengaliFirst; first <= kBengaliLast; ++first) {
            tryFirst(first);
        }
    }
    return t;
}

// Small enough to be inlined into each word's reading, where the call cost more than the rest.
inline const NfcTables& nfcTables() {
    static const NfcTables tables = makeNfcTables();
    return tables;
}

// The quick check of the normalisation forms, one character after another, for ASCII and
// Bengali text: whether NFC surely leaves the text so far as it is. It cannot tell for other
// scripts, and then ICU's normaliser decides.
class NfcQuickCheck {
public:
    explicit NfcQuickCheck(const NfcTables& tables) : facts_(tables.facts), pairs_(tables.pairs) {}

    bool sure() const { return sure_; }

    void ascii(char32_t c) {
        previous_ = c;
        lastClass_ = 0;
    }

    // A letter of the Bengali block that NFC leaves as it is, whatever surrounds it, and that
    // combines with nothing (most letters), taken at `pos` without decoding it in full: true,
    // and `pos` past it, when it is one.
    bool passesBengali(std::string_view text, std::size_t& pos) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (bytes[pos] != 0xE0 || pos + 2 >= text.size() ||
            (bytes[pos + 1] != 0xA6 && bytes[pos + 1] != 0xA7) || (bytes[pos + 2] & 0xC0) != 0x80) {
            return false;
        }
        const char32_t c = kBengaliFirst + ((bytes[pos + 1] & 1U) << 6) + (bytes[pos + 2] & 0x3FU);
        const NfcFacts& f = facts_[c - kBengaliFirst];
        // A vowel sign's second part (া) may join the letter before it: as add() reads it.
        if (f.combiningClass != 0 || (!f.yes && (!f.maybe || composes(previous_, c)))) {
            return false;
        }
        previous_ = c;
        lastClass_ = 0;
        pos += 3;
        return true;
    }

    void add(char32_t c) {
        if (c < kBengaliFirst || c > kBengaliLast) {
            sure_ = false;
            return;
        }
        const NfcFacts& f = facts_[c - kBengaliFirst];
        if (f.combiningClass != 0 && f.combiningClass < lastClass_) {
            sure_ = false; // marks out of canonical order
        } else if (!f.yes) {
            // A vowel sign's second part (a starter) joins only the character just before it.
            sure_ = sure_ && f.maybe && f.combiningClass == 0 && !composes(previous_, c);
        }
        previous_ = c;
        lastClass_ = f.combiningClass;
    }

private:
    // previous_ is ASCII or of the Bengali block (or none) while the check is sure.
    bool composes(char32_t first, char32_t second) const {
        return std::any_of(pairs_.begin(), pairs_.end(), [&](const ComposingPair& p) {
            return p.first == first && p.second == second;
        });
    }

    const std::array<NfcFacts, kBengaliLast - kBengaliFirst + 1>& facts_;
    const std::vector<ComposingPair>& pairs_;
    char32_t previous_ = 0;
    std::uint8_t lastClass_ = 0;
    bool sure_ = true;
};

bool surelyNfc(std::string_view text, const NfcTables& tables) {
    NfcQuickCheck check(tables);
    for (std::size_t pos = 0; pos < text.size() && check.sure();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            check.ascii(static_cast<unsigned char>(text[pos++]));
        } else {
            check.add(decode(text, pos));
        }
    }
    return check.sure();
}

// canonicalWordIfChanged for any word: the quick check over it, and what NFC and the folding
// make of it where the check cannot tell.
std::optional<std::string> canonicalWordInFull(std::string_view word, const NfcTables& tables) {
    const icu::Normalizer2* const nfc = tables.nfc;
    // One pass over the word tells most words apart from the rest: nothing to fold and nothing
    // NFC would change, so the word is its own canonical form.
    bool plain = true;
    bool normal = nfc != nullptr;
    {
        NfcQuickCheck check(tables); // read only with ICU's NFC to fall back on
        for (std::size_t pos = 0; pos < word.size() && plain;) {
            if (check.passesBengali(word, pos)) {
                continue;
            }
            if (static_cast<unsigned char>(word[pos]) < 0x80) {
                check.ascii(static_cast<unsigned char>(word[pos]));
                ++pos;
                continue;
            }
            const std::size_t start = pos;
            const char32_t c = decode(word, pos);
            if (c < kBengaliFirst || c > kBengaliLast) { // Bengali letters fold to themselves
                plain = folded(c) == c && !(c == 0xFFFD && pos - start != 3);
            }
            check.add(c);
        }
        normal = nfc != nullptr && check.sure();
    }
    const auto normalised = [nfc](std::string_view text) -> std::optional<std::string> {
        UErrorCode error = U_ZERO_ERROR;
        if (nfc->isNormalizedUTF8(text, error) || U_FAILURE(error)) {
            return std::nullopt;
        }
        std::string out;
        icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()) + 8);
        error = U_ZERO_ERROR;
        nfc->normalizeUTF8(0, text, sink, nullptr, error);
        return U_SUCCESS(error) ? std::optional<std::string>(std::move(out)) : std::nullopt;
    };
    if (plain) {
        if (normal || nfc == nullptr) {
            return std::nullopt;
        }
        return normalised(word);
    }
    // Something is folded or dropped, or bytes that are not UTF-8 become U+FFFD: the word
    // changes.
    std::string out;
    out.reserve(word.size());
    for (std::size_t pos = 0; pos < word.size();) {
        if (const auto c = folded(decode(word, pos))) {
            appendUtf8(out, *c);
        }
    }
    if (nfc != nullptr && !surelyNfc(out, tables)) {
        if (auto composed = normalised(out)) {
            return composed;
        }
    }
    return out;
}

} // namespace

std::optional<Word> nextWord(std::string_view text, std::size_t& next) {
    // Read in a place of its own: a byte read could otherwise be the caller's `next` (the
    // text's bytes may alias anything), which would be stored and read again at every step.
    std::size_t pos = next;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A Bengali-block character at `at`: E0, A6 or A7, a trail byte.
    const auto bengaliAt = [&](std::size_t at) {
        return bytes[at] == 0xE0 && at + 2 < text.size() &&
               (bytes[at + 1] == 0xA6 || bytes[at + 1] == 0xA7) && (bytes[at + 2] & 0xC0) == 0x80;
    };
    // The white space before the word.
    for (;;) {
        if (pos >= text.size()) {
            next = pos;
            return std::nullopt;
        }
        // A character led by E0 is U+0800 to U+0FFF (the Bengali block among them), or
        // malformed: no white space either way, and most words start with one.
        if (bytes[pos] == 0xE0) {
            break;
        }
        std::size_t after = pos;
        if (!isWhiteSpace(bytes[pos] < 0x80 ? bytes[after++] : decode(text, after))) {
            break;
        }
        pos = after;
    }
    const std::size_t start = pos;
    // The same quick check as canonicalWordIfChanged's, on the way.
    const NfcTables& tables = nfcTables();
    NfcQuickCheck check(tables);
    bool bengaliBlock = true;
    while (pos < text.size()) {
        if (check.passesBengali(text, pos)) {
            continue; // a Bengali letter, as most characters are
        }
        const std::size_t here = pos;
        if (bytes[pos] < 0x80) {
            if (isWhiteSpace(bytes[pos])) {
                next = pos + 1;
                return Word{text.substr(start, here - start), tables.nfc != nullptr && check.sure(),
                            bengaliBlock};
            }
            check.ascii(bytes[pos]);
            bengaliBlock = false;
            ++pos;
            continue;
        }
        if (bengaliAt(pos)) {
            check.add(decode(text, pos));
            continue;
        }
        const char32_t c = decode(text, pos);
        if (isWhiteSpace(c)) {
            next = pos;
            return Word{text.substr(start, here - start), tables.nfc != nullptr && check.sure(),
                        bengaliBlock};
        }
        check.add(c); // past the block: the check is no longer sure
        bengaliBlock = false;
    }
    next = pos;
    return Word{text.substr(start), tables.nfc != nullptr && check.sure(), bengaliBlock};
}

std::optional<std::string> canonicalWordIfChanged(std::string_view word) {
    // Most words are ASCII and Bengali letters that NFC surely leaves as they are: told apart
    // here, in a loop small enough to keep its places in registers.
    const NfcTables& tables = nfcTables();
    if (tables.nfc != nullptr) {
        NfcQuickCheck check(tables);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(word.data());
        std::size_t pos = 0;
        while (pos < word.size() && check.sure()) {
            if (check.passesBengali(word, pos)) {
                continue;
            }
            if (bytes[pos] < 0x80) {
                check.ascii(bytes[pos]);
                ++pos;
                continue;
            }
            if (bytes[pos] != 0xE0 || pos + 2 >= word.size() ||
                (bytes[pos + 1] != 0xA6 && bytes[pos + 1] != 0xA7) ||
                (bytes[pos + 2] & 0xC0) != 0x80) {
                break; // past ASCII and the block: folded, dropped or for ICU to tell
            }
            check.add(decode(word, pos));
        }
        if (pos == word.size() && check.sure()) {
            return std::nullopt;
        }
    }
    return canonicalWordInFull(word, tables);
}

std::string canonicalWord(std::string_view word) {
    auto changed = canonicalWordIfChanged(word);
    return changed ? std::move(*changed) : std::string(word);
}

} // namespace tarnivo::unicode
