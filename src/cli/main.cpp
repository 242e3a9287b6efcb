// tarnivo-calc: spoken Bengali arithmetic on the command line.
#include "messages.h"
#include "options.h"
#include "terminal.h"
#include "text_command.h"

#include <cstdio>
#include <iostream>

#ifdef TARNIVO_WITH_SPEECH
#include "audio_command.h"
#endif

using namespace tarnivo::cli;

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Reading a line must not push out the answers so far: that would be one write per line.
    // The commands flush where someone watches.
    std::cin.tie(nullptr);

    const auto parsed = parseOptions(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << messages::kProgram << error->message << '\n';
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
#ifdef TARNIVO_WITH_SPEECH
    if (options.fromSound()) {
        return runAudioCommand(options, std::cout, std::cerr);
    }
#endif
    const bool flushEachLine = isTerminal(stdout) || (options.chain && isTerminal(stdin));
    return runTextCommand(options, std::cin, std::cout, std::cerr, flushEachLine);
}
