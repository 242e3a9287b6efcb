/*
 * Tells failed reads and writes in one line each, with the system's reason when there is one.
 */
#include "answers_output.h"

#include "messages.h"

#include <cstring>

namespace tarnivo::cli {

void tellStreamFailure(std::ostream& err, std::string_view message, int reason) {
    err << messages::kProgram << message;
    if (reason != 0) {
        err << ": " << std::strerror(reason);
    }
    err << '\n';
}

bool AnswersOutput::toldFailure(std::ostream& err) {
    // Buffered bytes may fail only now.
    flush();
    if (failed_) {
        tellStreamFailure(err, messages::kCannotWrite, reason_);
    }
    return failed_;
}

} // namespace tarnivo::cli
