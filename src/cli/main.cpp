// tarnivo-calc: spoken Bengali arithmetic on the command line.
#include "answer.h"
#include "options.h"

#include <iostream>
#include <string>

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
    const auto parsed = parseOptions(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tarnivo-calc: " << error->message << '\n';
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << kHelpText;
        return 0;
    }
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
