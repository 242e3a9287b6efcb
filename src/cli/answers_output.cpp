#include "answers_output.h"

#include "messages.h"

#include <cstring>

namespace tarnivo::cli {

bool AnswersOutput::toldFailure(std::ostream& err) {
    flush();
    if (!failed_) {
        return false;
    }
    err << messages::kProgram << messages::kCannotWrite;
    if (reason_ != 0) {
        err << ": " << std::strerror(reason_);
    }
    err << '\n';
    return true;
}

} // namespace tarnivo::cli
