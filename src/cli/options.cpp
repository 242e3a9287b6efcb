#include "options.h"

#include "core/number_text.h"

#include <string_view>

namespace tarnivo::cli {

const char* const kHelpText = R"(Usage: tarnivo-calc [OPTIONS] [PROBLEM]

Answers arithmetic problems spoken in Bengali, given as the text of what was said, the way
the Tarnivo window does: it prints the expression, "=" and the value.

  tarnivo-calc "দুই হাজার পাঁচশ গুণ তিন"      prints  ২৫০০×৩=৭৫০০
  tarnivo-calc --ascii "দুই ভাগ তিন"          prints  2÷3=0.67
  tarnivo-calc --prev 2.5 "উত্তর গুণ দুই"     prints  ২.৫×২=৫.০

Without a PROBLEM it reads standard input, one problem per line, and answers line by line:

  printf 'দুই যোগ তিন\nউত্তর গুণ দশ\n' | tarnivo-calc --chain      prints  ২+৩=৫ and ৫×১০=৫০

Words it knows: numbers 0 to 99 (এক, দুই, ... নিরানব্বই) and digits, Bengali or ASCII;
শ/শত/শো (hundred), হাজার (thousand), লাখ (lakh), কোটি (crore); দশমিক (decimal point);
যোগ +, বিয়োগ/মাইনাস -, গুণ ×, ভাগ ÷, ঘাত/সূচক ^ (power), বর্গমূল √ (square root),
মূল/রুট (root: "আট মূল তিন" is the cube root of 8); উত্তর (the previous result).

Options:
  --ascii         show ASCII digits (2÷3=0.67) instead of Bengali digits (২÷৩=০.৬৭)
  --chain         with standard input: each result becomes the previous result of the next
                  line, so "উত্তর" recalls it
  --prev VALUE    the previous result to start with, in number text form: 42, -7, 2.5,
                  1e+16, -0.0, inf, -inf, nan, 2j, (1+2j). Default 0
  --expression    take each input as an expression text (2**10, sqrt(2), 7//2, (1+2j)*2) and
                  evaluate it as it stands, without translation and without rounding
  --json          print one JSON object per input instead:
                    {"outcome":"result","exp":E,"value":V,"kind":K}
                    {"outcome":"no-result","exp":E}    the expression cannot be evaluated
                    {"outcome":"translation-failure"}  the words make no expression
                  with --expression: {"outcome":"result","value":V,"kind":K} or
                  {"outcome":"failure"}. V is the ASCII number text, K one of whole, double,
                  complex.
  --help          show this text

Exit status: 0 when every input gave a result, 1 when one did not, 2 for a usage error.
Text is UTF-8 in and out.
)";

std::variant<Options, UsageError> parseOptions(int argc, char** argv) {
    Options options;
    bool onlyTexts = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (onlyTexts || arg.empty() || arg[0] != '-' || arg == "-") {
            options.texts.emplace_back(arg);
        } else if (arg == "--") {
            onlyTexts = true;
        } else if (arg == "--ascii") {
            options.ascii = true;
        } else if (arg == "--chain") {
            options.chain = true;
        } else if (arg == "--expression") {
            options.expression = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--prev") {
            if (k + 1 >= argc) {
                return UsageError{"--prev needs a value, such as 42, 2.5 or (1+2j)"};
            }
            const auto prev = parseNumberText(argv[++k]);
            if (!prev) {
                return UsageError{std::string("--prev: \"") + argv[k] +
                                  "\" is not a number (try 42, -7, 2.5, 1e+16, inf, (1+2j))"};
            }
            options.prev = *prev;
        } else {
            // A transcript may start with a minus sign ("-৩ যোগ ৫"): only words that look
            // like options are refused.
            if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') {
                return UsageError{"unknown option " + std::string(arg) + " (see --help)"};
            }
            options.texts.emplace_back(arg);
        }
    }
    if (options.texts.size() > 1) {
        return UsageError{"give one problem in quotes, or none to read standard input"};
    }
    return options;
}

} // namespace tarnivo::cli
