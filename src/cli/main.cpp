// tarnivo-calc: spoken Bengali arithmetic on the command line.
#include "answer.h"
#include "options.h"

#include <iostream>
#include <string>

#ifdef TARNIVO_WITH_SPEECH
#include "audio_command.h"

#include <vector>
#endif

using namespace tarnivo::cli;

namespace {

// Answers one input, prints it, and keeps the previous result up to date; false on failure.
bool answerOne(const std::string& input, tarnivo::Number& prev, const Options& options,
               long lineNumber) {
    const Answer a =
        options.expression ? answerExpression(input, options) : answerProblem(input, prev, options);
    if (!a.out.empty()) {
        std::cout << a.out << '\n';
    }
    if (!a.error.empty()) {
        std::cout.flush();
        if (lineNumber > 0) {
            std::cerr << "tarnivo-calc: line " << lineNumber << ": " << a.error << '\n';
        } else {
            std::cerr << "tarnivo-calc: " << a.error << '\n';
        }
    }
    if (a.value && options.chain) {
        prev = *a.value;
    }
    return a.ok;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
#ifdef TARNIVO_WITH_SPEECH
    std::vector<char*> args(argv, argv + argc);
    const auto audio = takeAudioOptions(args);
    if (const auto* error = std::get_if<UsageError>(&audio)) {
        std::cerr << "tarnivo-calc: " << error->message << '\n';
        return 2;
    }
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
#endif
    const auto parsed = parseOptions(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tarnivo-calc: " << error->message << '\n';
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << kHelpText;
#ifdef TARNIVO_WITH_SPEECH
        std::cout << kAudioHelpText;
#endif
        return 0;
    }
#ifdef TARNIVO_WITH_SPEECH
    if (const auto& sound = std::get<AudioOptions>(audio); sound.requested()) {
        return runAudioCommand(sound, options, std::cout, std::cerr);
    }
#endif
    tarnivo::Number prev = options.prev;
    bool allOk = true;
    if (!options.texts.empty()) {
        allOk = answerOne(options.texts.front(), prev, options, 0);
    } else {
        std::string line;
        long lineNumber = 0;
        while (std::getline(std::cin, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            allOk = answerOne(line, prev, options, lineNumber) && allOk;
        }
    }
    std::cout.flush();
    return allOk ? 0 : 1;
}
