#include "text_command.h"

#include "answer.h"
#include "messages.h"
#include "result_voice.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace tarnivo::cli {
namespace {

// Answers one input, prints it, and keeps the previous result up to date; false on failure.
bool answerOne(const std::string& input, Number& prev, const Options& options, long lineNumber,
               std::ostream& out, std::ostream& err, std::optional<ResultVoice>& voice) {
    Answer a = options.expression ? answerExpression(input) : answerProblem(input, prev);
    if (options.words) {
        addWords(a);
    }
    if (options.json) {
        out << jsonLine(a) << '\n';
    } else if (a.ok()) {
        out << outputLine(a, options.ascii) << '\n';
    } else {
        // What came before it on standard output goes first, as when both share a terminal.
        out.flush();
        err << messages::kProgram << (lineNumber > 0 ? messages::onLine(lineNumber) : "")
            << errorMessage(a, options.ascii) << '\n';
    }
    if (voice && a.ok()) {
        out.flush(); // the line is there to read while it is heard
        voice->say(*a.value);
    }
    if (a.value && options.chain) {
        prev = *a.value;
    }
    return a.ok();
}

} // namespace

int runTextCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
                   bool flushEachLine) {
    Number prev = options.prev;
    std::optional<ResultVoice> voice;
    if (options.say) {
        voice.emplace(err);
    }
    bool allOk = true;
    if (!options.texts.empty()) {
        allOk = answerOne(options.texts.front(), prev, options, 0, out, err, voice);
    } else {
        std::string line;
        long lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            allOk = answerOne(line, prev, options, lineNumber, out, err, voice) && allOk;
            if (flushEachLine) {
                out.flush();
            }
        }
    }
    out.flush();
    return allOk ? 0 : 1;
}

} // namespace tarnivo::cli
