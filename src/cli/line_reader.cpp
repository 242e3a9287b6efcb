#include "line_reader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tarnivo::cli {

namespace {

using Traits = std::istream::traits_type;

// The line taken up to the bound: istream::getline scans the stream's buffer for the line break
// and copies what comes before it in one go (a character at a time through the buffer cost
// more than twenty instructions a byte). It stops at a chunk's end with the failbit, which
// here only means "more of the line follows".
LineRead readInto(std::istream& in, std::string& line, std::size_t bound) {
    std::array<char, 4096> chunk;
    bool any = false;
    for (;;) {
        const std::size_t room = std::min(bound - line.size(), chunk.size() - 1);
        in.getline(chunk.data(), static_cast<std::streamsize>(room + 1));
        const auto state = in.rdstate();
        const auto read = static_cast<std::size_t>(in.gcount());
        if ((state & std::ios::badbit) != 0) {
            return LineRead::End;
        }
        if ((state & std::ios::eofbit) != 0) {
            line.append(chunk.data(), read);
            any = any || read > 0;
            in.clear(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any ? LineRead::Line : LineRead::End;
        }
        if ((state & std::ios::failbit) == 0) { // the line break was read, and counted
            line.append(chunk.data(), read - 1);
            return LineRead::Line;
        }
        in.clear();
        line.append(chunk.data(), read);
        any = true;
        if (line.size() < bound) {
            continue;
        }
        const auto c = in.rdbuf()->sgetc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            return LineRead::Line;
        }
        if (Traits::to_char_type(c) == '\n') {
            in.rdbuf()->sbumpc();
            return LineRead::Line;
        }
        // Passed over without being kept: memory stays at the bound, whatever the line.
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return LineRead::TooLong;
    }
}

} // namespace

LineRead readLine(std::istream& in, std::string& line, std::size_t bound) {
    line.clear();
    if (in.rdbuf() == nullptr || !in.good()) {
        in.setstate(std::ios::failbit);
        return LineRead::End;
    }
    // A failed read throws out of the buffer (libstdc++ does): told as the stream's failure, as
    // std::getline tells it, with the system's errno left as the read left it.
    try {
        return readInto(in, line, bound);
    } catch (...) {
        in.setstate(std::ios::badbit);
        return LineRead::End;
    }
}

} // namespace tarnivo::cli
