// tarnivo-calc with text: the problem given as an argument, or standard input line by line.
#pragma once

#include "options.h"

#include <iosfwd>

namespace tarnivo::cli {

// Answers options.texts' problem, or each line of `in`, on `out` (the result line, or one JSON
// object with --json); reasons for no result go to `err`. `flushEachLine` pushes every answer
// out at once, for a reader or a typist on the other end. `errAfterOut` pushes out the answers
// so far before each message on `err`, where both streams end up in one place that keeps their
// order (a terminal, or one file or pipe). Gives the exit status: 0 when every input gave a
// result, 1 when one did not.
int runTextCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
                   bool flushEachLine, bool errAfterOut = true);

} // namespace tarnivo::cli
