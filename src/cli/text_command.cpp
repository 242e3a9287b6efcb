#include "text_command.h"

#include "answer.h"
#include "answers_output.h"
#include "line_reader.h"
#include "messages.h"
#include "result_voice.h"

#include "core/typed_problem.h"

#include <cerrno>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace tarnivo::cli {
namespace {

// Where an answer came from, for messages: "line N: ", or nothing for a text given as an
// argument. Made only when a message is written, not for every line.
std::string where(long lineNumber) {
    return lineNumber > 0 ? messages::onLine(lineNumber) : std::string();
}

// The start of a line on standard error, in `line`.
void startTelling(long lineNumber, std::string& line) {
    line.assign(messages::kProgram);
    if (lineNumber > 0) {
        char onLine[messages::kOnLineBytes];
        line.append(onLine, messages::writeOnLine(onLine, lineNumber));
    }
}

// Tells one message about an input on standard error in one write: the stream is unbuffered,
// so each piece put to it apart would be a write of its own. `line` is scratch space kept
// from message to message.
void tell(std::ostream& err, long lineNumber, std::string_view message, std::string& line) {
    startTelling(lineNumber, line);
    line += message;
    line += '\n';
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// Prints one answer, says it with --say, and keeps the previous result up to date; false when
// it has no result. `buffer` is scratch space kept from line to line.
bool printAnswer(const Answer& a, Number& prev, const Options& options, long lineNumber,
                 AnswersOutput& out, std::ostream& err, std::optional<ResultVoice>& voice,
                 std::string& buffer, bool errAfterOut) {
    if (options.json) {
        out.append([&a](std::string& line) {
            appendJsonLine(line, a);
            line += '\n';
        });
    } else {
        bool written = false;
        if (a.ok()) {
            out.append([&](std::string& line) {
                written = appendOutputLine(line, a, options.ascii);
                if (written) {
                    line += '\n';
                }
            });
        }
        if (a.ok() && !written) { // a value of many digits, in pieces
            writeOutputLine(a, options.ascii, [&out](std::string_view piece) {
                out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            });
            out.write("\n", 1);
        }
        // Most answers have no note: none is made for them.
        const std::string note =
            a.skipped.empty() && a.assumed.empty() ? std::string() : skippedNote(a);
        if (errAfterOut && (!a.ok() || !note.empty())) {
            // What came before it on standard output goes first, as when both share a terminal.
            out.flush();
        }
        if (!a.ok()) { // the message made where it is written
            startTelling(lineNumber, buffer);
            appendErrorMessage(buffer, a, options.ascii);
            buffer += '\n';
            err.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        }
        if (!note.empty()) {
            tell(err, lineNumber, note, buffer);
        }
    }
    if (voice && a.ok()) {
        out.flush(); // the line is there to read while it is heard
        voice->say(*a.value);
    }
    if (a.ok() && options.chain) {
        prev = a.keptValue();
    }
    return a.ok();
}

// Answers one input, prints it, and keeps the previous result up to date; false on failure.
// Memory running out for one input is told, and the next input is answered all the same. An
// expression takes the input over rather than copy it; a problem is read where it stands.
bool answerOne(std::string&& input, Number& prev, const Options& options, long lineNumber,
               AnswersOutput& out, std::ostream& err, std::optional<ResultVoice>& voice,
               std::string& buffer, bool errAfterOut) {
    try {
        Answer a = options.expression ? answerExpression(std::move(input))
                   : options.typed    ? answerTyped(input, prev)
                                      : answerProblem(input, prev);
        if (options.words) {
            addWords(a);
        }
        return printAnswer(a, prev, options, lineNumber, out, err, voice, buffer, errAfterOut);
    } catch (const std::bad_alloc&) {
        out.flush();
        err << messages::kProgram << where(lineNumber) << messages::kOutOfMemory << '\n';
        return false;
    }
}

// Whether the stream failed, told with the system's reason when there is one; false when all
// is well.
bool told(const std::ios& stream, std::string_view message, std::ostream& err) {
    if (!stream.bad()) {
        return false;
    }
    tellStreamFailure(err, message, errno);
    return true;
}

} // namespace

int runTextCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
                   bool flushEachLine, bool errAfterOut) {
    Number prev = options.prev;
    AnswersOutput answers(out);
    std::optional<ResultVoice> voice;
    if (options.say) {
        voice.emplace(err);
    }
    bool allOk = true;
    std::string buffer;
    if (!options.texts.empty()) {
        allOk = answerOne(std::string(options.texts.front()), prev, options, 0, answers, err, voice,
                          buffer, errAfterOut);
    } else {
        std::string line;
        long lineNumber = 0;
        errno = 0;
        // A typed problem is refused past kMaxTypedProblemChars characters: more bytes than
        // that many characters can take (and a CR) are never read into memory.
        const std::size_t bound =
            options.typed ? 4 * (kMaxTypedProblemChars + 1) + 1 : kMaxLineBytes;
        for (LineRead read; (read = readLine(in, line, bound)) != LineRead::End;) {
            ++lineNumber;
            if (read == LineRead::TooLong && !options.typed) {
                answers.flush();
                err << messages::kProgram << where(lineNumber) << messages::kLineTooLong << '\n';
                allOk = false;
                continue;
            }
            // A typed line past its bound is answered from its first bytes: refused as too long.
            if (read == LineRead::Line && !line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Only an expression takes the line over; a problem is read where it stands, and
            // the line's buffer serves the next line too.
            allOk = answerOne(std::move(line), prev, options, lineNumber, answers, err, voice,
                              buffer, errAfterOut) &&
                    allOk;
            if (flushEachLine) {
                answers.flush();
            }
        }
        if (told(in, messages::kCannotRead, err)) {
            allOk = false;
        }
    }
    if (answers.toldFailure(err)) {
        allOk = false;
    }
    err.flush();
    return allOk ? 0 : 1;
}

} // namespace tarnivo::cli
