// Lines of standard input read up to a bound: a line of hundreds of megabytes must not be held
// in memory, or translated, only to be refused; what is past the bound is passed over without
// being kept, and the next line is read as usual.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace tarnivo::cli {

// The most of one input line that is read: 4 MiB, said in --help.
inline constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20;

enum class LineRead {
    Line,    // `line` holds the whole line, without its line break (a CR before it included)
    TooLong, // the line had more than `bound` bytes: `line` holds its first `bound` bytes, and
             // the rest was passed over, up to and including its line break
    End,     // nothing more to read
};

// Reads the next line into `line`. A last line without a line break is a line.
LineRead readLine(std::istream& in, std::string& line, std::size_t bound);

} // namespace tarnivo::cli
