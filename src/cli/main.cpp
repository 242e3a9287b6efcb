// tarnivo-calc: spoken Bengali arithmetic on the command line.
#include "console.h"
#include "messages.h"
#include "options.h"
#include "terminal.h"
#include "text_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#ifdef TARNIVO_WITH_SPEECH
#include "audio_command.h"
#endif

using namespace tarnivo::cli;

namespace {

int run(const std::variant<Options, UsageError>& parsed) {
    useUtf8Console();
    std::ios::sync_with_stdio(false);
    // Reading a line must not push out the answers so far: that would be one write per line.
    // The commands flush where someone watches.
    std::cin.tie(nullptr);

    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << messages::kProgram << error->message << '\n';
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText() << '\n';
        return 0;
    }
#ifdef TARNIVO_WITH_SPEECH
    if (options.fromSound()) {
        return runAudioCommand(options, std::cout, std::cerr);
    }
#endif
    const bool flushEachLine = isTerminal(stdout) || (options.chain && isTerminal(stdin));
    // Standard error is tied to standard output, so each message pushes the answers before it
    // out: a write of its own per message, needed only where both meet. Apart from them, and
    // with no one watching either, standard error is buffered too, and is written when full and
    // at the end.
    const bool errAfterOut = keepOrderBetween(stdout, stderr);
    if (!errAfterOut) {
        std::cerr.tie(nullptr);
        if (!isTerminal(stderr) && !flushEachLine) {
            std::cerr.unsetf(std::ios_base::unitbuf);
        }
    }
    return runTextCommand(options, std::cin, std::cout, std::cerr, flushEachLine, errAfterOut);
}

} // namespace

#ifdef _WIN32
// Windows gives main() its arguments in the ANSI code page, which cannot hold Bengali.
int wmain(int argc, wchar_t** argv) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const auto utf8 = utf8Arguments(argc, reinterpret_cast<const char16_t* const*>(argv));
    const std::vector<std::string_view> args(utf8.begin() + std::min(argc, 1), utf8.end());
    return run(parseOptions(args));
}
#else
int main(int argc, char** argv) {
    return run(parseOptions(argc, argv));
}
#endif
