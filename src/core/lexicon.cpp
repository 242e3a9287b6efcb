/*
 * Turns canonical spellings into tokens and form words through one hash table, built on first use
 * and not changed after. build() fills it from the dictionaries and from the lists here; the first
 * entry for a spelling stays, so the order of its steps decides what a word with two meanings
 * becomes. Lookups do not canonicalise: the caller passes text that has been through
 * unicode::canonicalWord, as the keys have. endingsOf() offers the places where a word can be cut,
 * so that a caller can look up the stem, and the endings are therefore kept in canonical form too.
 */
#include "lexicon.h"

#include "dictionaries.h"
#include "unicode.h"

#include <array>
#include <string>
#include <unordered_map>

namespace tarnivo {

namespace {

// Spellings of the numbers besides those of num_dict: the colloquial and older ones in common
// use, and the forms a recogniser or a keyboard writes (উন- for ঊন-, no candrabindu).
constexpr NumberWord kNumberSpellings[] = {
    {"শুন্য", 0},       {"শূণ্য", 0},      {"শুণ্য", 0},       {"জিরো", 0},     {"দু", 2},
    {"পাচ", 5},       {"ছ", 6},        {"এগার", 11},     {"তের", 13},     {"চোদ্দ", 14},
    {"চৌদ্দো", 14},    {"চোদ্দো", 14},   {"পনের", 15},     {"পনরো", 15},    {"ষোলো", 16},
    {"ষোলও", 16},     {"সতের", 17},    {"আঠার", 18},     {"আঠেরো", 18},   {"উনিশ", 19},
    {"উনিস", 19},     {"পচিশ", 25},    {"আঠাশ", 28},     {"উনত্রিশ", 29},  {"উনতিরিশ", 29},
    {"ঊনতিরিশ", 29},  {"তিরিশ", 30},   {"একতিরিশ", 31},  {"বত্তিরিশ", 32}, {"তেতিরিশ", 33},
    {"চৌতিরিশ", 34},  {"চোত্রিশ", 34},  {"পঁয়তিরিশ", 35},  {"পয়ত্রিশ", 35},  {"ছত্তিরিশ", 36},
    {"সাঁইতিরিশ", 37}, {"সাইত্রিশ", 37}, {"আটতিরিশ", 38},  {"উনচল্লিশ", 39}, {"বেয়াল্লিশ", 42},
    {"পয়তাল্লিশ", 45}, {"উনপঞ্চাশ", 49}, {"বাহান্ন", 52},   {"তেপ্পান্ন", 53}, {"উনষাট", 59},
    {"পয়ষট্টি", 65},   {"উনসত্তর", 69},  {"সত্তুর", 70},     {"একাত্তুর", 71},  {"বাহাত্তুর", 72},
    {"তেহাত্তর", 73},  {"তিয়াত্তুর", 73}, {"পচাত্তর", 75},   {"উনআশি", 79},   {"উনাশি", 79},
    {"ঊনাশি", 79},    {"পচাশি", 85},   {"উননব্বই", 89},   {"ঊননব্বুই", 89},  {"নব্বুই", 90},
    {"একানব্বুই", 91},  {"পচানব্বই", 95}, {"নিরানব্বুই", 99},
};

// Number parts that are only said joined with a word for hundred: ন'শো is 900.
constexpr NumberWord kHundredsOnly[] = {
    {"ন", 9},
};

// build() copies op into the token, so a new ResultOf row needs its operator here; the other forms
// leave it empty.
struct FormSpelling {
    std::string_view word;
    FormWord form;
    std::string_view op = {}; // of a ResultOf word
};

constexpr FormSpelling kFormWords[] = {
    {"থেকে", FormWord::From},
    {"হতে", FormWord::From},
    {"দিয়ে", FormWord::By},
    {"দিয়া", FormWord::By},
    {"আর", FormWord::And},
    {"এবং", FormWord::And},
    {"ও", FormWord::And},
    {"সাথে", FormWord::With},
    {"সঙ্গে", FormWord::With},
    {"সংগে", FormWord::With},
    {"যোগফল", FormWord::ResultOf, "+"},
    {"বিয়োগফল", FormWord::ResultOf, "-"},
    {"গুণফল", FormWord::ResultOf, "*"},
    {"গুনফল", FormWord::ResultOf, "*"},
    {"ভাগফল", FormWord::ResultOf, "/"},
    {"বর্গ", FormWord::Square},
    {"ঘন", FormWord::Cube},
    {"ঘনমূল", FormWord::CubeRoot},
    {"শতাংশ", FormWord::Percent},
    {"শতকরা", FormWord::Percent},
    {"পার্সেন্ট", FormWord::Percent},
    {"পারসেন্ট", FormWord::Percent},
    {"%", FormWord::Percent},
    {"ভাগের", FormWord::PartsOf},
    {"অর্ধেক", FormWord::Half},
    {"দ্বিগুণ", FormWord::Double},
    {"দ্বিগুন", FormWord::Double},
    {"দুগুণ", FormWord::Double},
    {"দুইগুণ", FormWord::Double},
    {"তিনগুণ", FormWord::Triple},
    {"তিনগুন", FormWord::Triple},
    {"তারপর", FormWord::Then},
    {"তারপরে", FormWord::Then},
    {"=", FormWord::Equals},
    {"সমান", FormWord::Equals},
    {"ইকুয়াল", FormWord::Equals},
    {"ইক্যুয়াল", FormWord::Equals},
    {"ইকুয়ালস", FormWord::Equals},
    {"এর", FormWord::Of},
    {"র", FormWord::Of},
    {"টাকার", FormWord::Of},
    {"কে", FormWord::Object},
};

// Verbs, question words and units that a problem is said with and that add nothing.
constexpr std::string_view kFillers[] = {
    "করো", "করুন", "কর",  "করে",  "করলে", "করা", "দিলে", "দাও", "কত",  "কতো",
    "হয়",  "হবে", "হলে", "থাকে", "বলো",  "বলুন", "টাকা", "ইজ",  "বাই",
};

// Case endings, the longest first so that "য়ের" is not taken for "র"; and counting words
// ("পাঁচটা"), which mark nothing.
struct EndingSpelling {
    std::string_view text;
    Case role;
};
// endings() keeps this order and endingsOf() reports its matches in it, so a new ending goes
// before any shorter one that it ends with.
constexpr EndingSpelling kEndings[] = {
    {"য়ের", Case::Of}, {"ের", Case::Of},   {"এর", Case::Of},   {"কে", Case::Object},
    {"র", Case::Of},   {"টা", Case::None}, {"টি", Case::None},
};

// is_transparent, together with std::equal_to<>, lets find() take a string_view without building a
// std::string. Stored keys and searched text both hash as string_view, so equal text gives equal
// hashes.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};
using Table = std::unordered_map<std::string, WordEntry, Hash, std::equal_to<>>;

// Because the key is canonicalised here, rows may be written in either encoding. Two rows that
// differ only in encoding are one word, and the later one is dropped silently.
void add(Table& table, std::string_view word, WordEntry entry) {
    table.emplace(unicode::canonicalWord(word), entry); // the first spelling of a word wins
}

// op and root keep their defaults; addOperator in build() sets them afterwards.
Token token(TokenKind kind, int value = 0) {
    Token t;
    t.kind = kind;
    t.value = value;
    return t;
}

// A number word or quantity word joined with a word for hundred: পাঁচশো, দুশো, দেড়শ.
void addHundreds(Table& table, std::string_view word, const Token& t) {
    for (const auto suffix : hundred_words) {
        const std::string joined = std::string(word) + std::string(suffix);
        if (t.kind == TokenKind::NumberWord) {
            // The token holds the count of hundreds, not the product: পাঁচশো has the value 5.
            add(table, joined, {token(TokenKind::HundredsWord, t.value)});
        } else {
            // Here the value is the finished number, counted in quarters of a hundred, 25 each. A
            // Quantity of 6 quarters gives 6 * 25 = 150. A QuantityBefore is added to one whole
            // hundred, which is 4 quarters, so 1 quarter gives (4 + 1) * 25 = 125.
            const int quarters = t.kind == TokenKind::QuantityBefore ? 4 + t.value : t.value;
            add(table, joined, {token(TokenKind::QuantityHundreds, quarters * 25)});
        }
    }
}

Table build() {
    Table table;
    // The dictionary goes in first, so its value stands if kNumberSpellings repeats one of its
    // words.
    for (const auto& row : num_dict) {
        add(table, row.word, {token(TokenKind::NumberWord, row.value)});
    }
    for (const auto& row : kNumberSpellings) {
        add(table, row.word, {token(TokenKind::NumberWord, row.value)});
    }
    for (const auto& row : quantity_words) {
        add(table, row.word,
            {token(row.beforeNumber ? TokenKind::QuantityBefore : TokenKind::Quantity,
                   row.quarters)});
    }
    // The word lists may differ in length, so each is a pointer here with its count in
    // scaleCounts. Both arrays must name the scales in the same order, or the loop would read past
    // a shorter list or leave words out.
    const std::pair<const std::string_view*, TokenKind> scales[] = {
        {hundred_words.data(), TokenKind::Hundred},
        {thousand_words.data(), TokenKind::Thousand},
        {lakh_words.data(), TokenKind::Lakh},
        {crore_words.data(), TokenKind::Crore},
    };
    const std::size_t scaleCounts[] = {hundred_words.size(), thousand_words.size(),
                                       lakh_words.size(), crore_words.size()};
    for (std::size_t s = 0; s < std::size(scales); ++s) {
        for (std::size_t k = 0; k < scaleCounts[s]; ++k) {
            add(table, scales[s].first[k], {token(scales[s].second)});
        }
    }
    for (const auto word : decimal_words) {
        add(table, word, {token(TokenKind::DecimalWord)});
    }
    add(table, answer_word, {token(TokenKind::Answer)});
    const auto addOperator = [&table](const OperatorWord& row) {
        Token t = token(TokenKind::Operator);
        t.op = row.op;
        // root depends on the word and not on the symbol, so two words with the same op can differ
        // in it.
        t.root = isOneOf(row.word, root_words);
        add(table, row.word, {t});
    };
    for (const auto& row : opdict) {
        addOperator(row);
    }
    // The rows of opdict are already in, so a spelling listed in both keeps the symbol from
    // opdict.
    for (const auto& op : kOperators) {
        for (const auto word : op.spellings) {
            addOperator({word, op.symbol});
        }
    }
    for (const auto& row : kFormWords) {
        // The kind stays at its default; the form is what marks these entries. A form word spelled
        // like an operator or number added above would not get in.
        Token t;
        t.op = row.op;
        add(table, row.word, {t, row.form});
    }
    // Fillers follow the words that carry meaning, so a spelling that is also one of those keeps
    // its meaning.
    for (const auto word : kFillers) {
        add(table, word, {token(TokenKind::Filler)});
    }
    // The joined hundreds last, so that no joined spelling hides a word of its own.
    for (const auto& row : num_dict) {
        addHundreds(table, row.word, token(TokenKind::NumberWord, row.value));
    }
    // Any number word is joined, not just those below ten: উনিশ gives উনিশশো, a HundredsWord of
    // 19, for 1900.
    for (const auto& row : kNumberSpellings) {
        addHundreds(table, row.word, token(TokenKind::NumberWord, row.value));
    }
    // Only the joined forms are added, so ন by itself gets no entry from this list.
    for (const auto& row : kHundredsOnly) {
        addHundreds(table, row.word, token(TokenKind::NumberWord, row.value));
    }
    for (const auto& row : quantity_words) {
        addHundreds(table, row.word,
                    token(row.beforeNumber ? TokenKind::QuantityBefore : TokenKind::Quantity,
                          row.quarters));
    }
    return table;
}

const Table& table() {
    // The first call builds the table, and C++ makes concurrent first calls wait for it. The
    // reference stays valid for the rest of the run.
    static const Table words = build();
    return words;
}

struct CanonicalEnding {
    std::string text;
    Case role;
};

const std::array<CanonicalEnding, std::size(kEndings)>& endings() {
    // Canonicalised once and kept, so endings compare byte for byte with canonical words.
    static const auto canonical = [] {
        std::array<CanonicalEnding, std::size(kEndings)> out;
        for (std::size_t k = 0; k < out.size(); ++k) {
            out[k] = {unicode::canonicalWord(kEndings[k].text), kEndings[k].role};
        }
        return out;
    }();
    return canonical;
}

} // namespace

// Hands back a copy of the entry, so a caller may change its token without touching the shared
// table.
std::optional<WordEntry> lookUpWord(std::string_view canonical) {
    const Table& words = table();
    const auto found = words.find(canonical);
    if (found == words.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<Ending> endingsOf(std::string_view canonical) {
    std::vector<Ending> found;
    for (const auto& ending : endings()) {
        // The strict comparison keeps the stem from being empty; a word that is nothing but an
        // ending is left to endingAlone(). Several endings can match: নয়ের yields য়ের, then ের,
        // then র.
        if (canonical.size() > ending.text.size() && canonical.ends_with(ending.text)) {
            // The stem length is in bytes, not letters: দশকে is 12 bytes and কে takes 6, leaving
            // 6.
            found.push_back({canonical.size() - ending.text.size(), ending.role});
        }
    }
    return found;
}

// A counting word such as টা gives Case::None, which is not the same as no result, so callers must
// test the optional before its value.
std::optional<Case> endingAlone(std::string_view canonical) {
    for (const auto& ending : endings()) {
        if (canonical == ending.text) {
            return ending.role;
        }
    }
    return std::nullopt;
}

} // namespace tarnivo
