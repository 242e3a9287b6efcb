/*
 * Turns the arguments of the command line into an Options value or the first usage error met.
 * parseOptions walks the arguments once, looks up each one that starts with "-" in kOptions, and
 * lets the row set a flag or hand a value to its take function. Remaining arguments gather as
 * texts and are joined into one problem. checkOptions runs last, on the complete set, so the order
 * in which options are given does not matter to it.
 */
#include "options.h"

#include "core/number_text.h"
#include "messages.h"

#include <algorithm>
#include <charconv>

#ifdef TARNIVO_WITH_SPEECH
#include "speech/recogniser.h"
#include "speech/service_settings.h"
#endif

namespace tarnivo::cli {
namespace {

// An option's effect, given its value (empty for an option without one).
using Apply = std::optional<UsageError> (*)(Options&, std::string_view value);

// One row per option: a flag it sets, or what it does with its value.
struct OptionRow {
    std::string_view name;
    std::string_view alias;        // another spelling, or empty
    bool Options::*flag = nullptr; // set to true
    std::string_view missingValue; // the error when the value is missing; empty: takes none
    // Called only when flag is null, so a row without a flag must have this.
    Apply apply = nullptr;
};

// A repeated --prev replaces the earlier value; options stays unchanged when the text is not a
// number.
std::optional<UsageError> takePrev(Options& options, std::string_view value) {
    const auto prev = parseNumberText(value);
    if (!prev) {
        return UsageError{messages::prevNotANumber(value)};
    }
    options.prev = *prev;
    return std::nullopt;
}

#ifdef TARNIVO_WITH_SPEECH
std::optional<UsageError> takeAudio(Options& options, std::string_view value) {
    // Unlike the other options with a value, a second --audio is refused rather than replacing the
    // first.
    if (options.wavFile) {
        return UsageError{std::string(messages::kAudioOnce)};
    }
    options.wavFile = std::string(value);
    return std::nullopt;
}

std::optional<UsageError> takeLimit(Options& options, std::string_view value) {
    double seconds = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The whole value must be a number: for "5s" parsing stops at the "s", so end falls short and
    // the value is refused. Written as !(seconds > 0), the test also turns away NaN, for which
    // every comparison is false; infinity fails the upper bound.
    if (ec != std::errc{} || end != value.data() + value.size() || !(seconds > 0) ||
        seconds > speech::Recogniser::kLongestPhrase) {
        return UsageError{messages::limitNotSeconds(value)};
    }
    options.phraseLimit = seconds;
    return std::nullopt;
}

std::optional<UsageError> takeService(Options& options, std::string_view value) {
    // The lookup only checks the name; the text itself is what options keeps.
    if (!speech::serviceKindNamed(value)) {
        return UsageError{messages::unknownService(value)};
    }
    options.service = std::string(value);
    return std::nullopt;
}

std::optional<UsageError> takeServiceUrl(Options& options, std::string_view value) {
    options.serviceUrl = std::string(value);
    return std::nullopt;
}
#endif

// A new flag needs only a row here and its field in Options. Without the speech client its rows
// are absent, so --listen is then reported as an unknown option.
const OptionRow kOptions[] = {
    {"--ascii", "", &Options::ascii, "", nullptr},
    {"--chain", "", &Options::chain, "", nullptr},
    {"--expression", "", &Options::expression, "", nullptr},
    {"--typed", "", &Options::typed, "", nullptr},
    {"--json", "", &Options::json, "", nullptr},
    {"--words", "", &Options::words, "", nullptr},
    {"--help", "-h", &Options::help, "", nullptr},
    {"--version", "", &Options::version, "", nullptr},
    {"--prev", "", nullptr, messages::kPrevNeedsValue, takePrev},
#ifdef TARNIVO_WITH_SPEECH
    {"--audio", "", nullptr, messages::kAudioNeedsFile, takeAudio},
    {"--listen", "", &Options::listen, "", nullptr},
    {"--limit", "", nullptr, messages::kLimitNeedsValue, takeLimit},
    {"--say", "", &Options::say, "", nullptr},
    {"--service", "", nullptr, messages::kServiceNeedsName, takeService},
    {"--service-url", "", nullptr, messages::kServiceUrlNeedsValue, takeServiceUrl},
#endif
};

const OptionRow* findOption(std::string_view arg) {
    const auto* row = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const auto& r) {
        return r.name == arg || (!r.alias.empty() && r.alias == arg);
    });
    return row == std::end(kOptions) ? nullptr : row;
}

} // namespace

std::variant<Options, UsageError> parseOptions(std::span<const std::string_view> args) {
    Options options;
    bool onlyTexts = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // The empty test must come before arg[0]. An empty argument still counts as a text, and so
        // keeps runTextCommand from reading standard input. After "--", a second "--" is a text
        // too.
        if (onlyTexts || arg.empty() || arg[0] != '-' || arg == "-") {
            options.texts.emplace_back(arg);
        } else if (arg == "--") {
            onlyTexts = true;
        } else if (const OptionRow* row = findOption(arg)) {
            std::string_view value;
            if (!row->missingValue.empty()) {
                if (k + 1 >= args.size()) {
                    return UsageError{std::string(row->missingValue)};
                }
                // Stepping k here keeps the loop from reading the value as an argument of its own:
                // "--prev -5" gives -5, and "--prev --json" tries "--json" as the number.
                value = args[++k];
            }
            if (row->flag != nullptr) {
                options.*(row->flag) = true;
            } else if (auto error = row->apply(options, value)) {
                return *error;
            }
        } else {
            // As GNU tools do: a word that starts with "-" is an option or a mistake. A problem
            // that starts with a minus sign follows "--".
            return UsageError{messages::unknownOption(arg)};
        }
    }
    // The words of a problem may come as one argument or as several, as a shell splits them.
    if (options.texts.size() > 1) {
        // The arguments 12, + and 5 become the single text "12 + 5".
        std::string joined = options.texts.front();
        for (std::size_t k = 1; k < options.texts.size(); ++k) {
            joined += ' ';
            joined += options.texts[k];
        }
        options.texts = {std::move(joined)};
    }
    // Runs even when --help or --version was given, so a bad combination is reported instead.
    if (auto error = checkOptions(options)) {
        return *error;
    }
    return options;
}

std::variant<Options, UsageError> parseOptions(int argc, char** argv) {
    // Skips the program's name; with argc 0 the min keeps the range empty instead of starting past
    // its end.
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    return parseOptions(args);
}

std::optional<UsageError> checkOptions(const Options& options) {
    if (options.wavFile && options.listen) {
        return UsageError{std::string(messages::kAudioOrListen)};
    }
    if (options.phraseLimit && !options.fromSound()) {
        return UsageError{std::string(messages::kLimitNeedsSound)};
    }
    if ((options.service || options.serviceUrl) && !options.fromSound()) {
        return UsageError{std::string(messages::kServiceNeedsSound)};
    }
    if (options.fromSound() && (!options.texts.empty() || options.expression || options.typed)) {
        return UsageError{std::string(messages::kSoundTakesNoText)};
    }
    if (options.typed && options.expression) {
        return UsageError{std::string(messages::kTypedOrExpression)};
    }
    // Parsed options have their texts joined already, so only options built in code can fail here.
    if (options.texts.size() > 1) {
        return UsageError{std::string(messages::kOneProblem)};
    }
    return std::nullopt;
}

std::string versionText() {
    return std::string(messages::kVersion);
}

std::string helpText() {
    std::string text(messages::kHelp);
#ifdef TARNIVO_WITH_SPEECH
    text += messages::kAudioHelp;
    text += messages::kSayHelp;
#endif
    return text;
}

} // namespace tarnivo::cli
