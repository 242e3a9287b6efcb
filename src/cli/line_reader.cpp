#include "line_reader.h"

#include <limits>

namespace tarnivo::cli {

namespace {

LineRead readInto(std::istream& in, std::streambuf& buffer, std::string& line, std::size_t bound,
                  bool& any) {
    using Traits = std::istream::traits_type;
    for (;;) {
        const auto c = buffer.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return any ? LineRead::Line : LineRead::End;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') {
            return LineRead::Line;
        }
        if (line.size() == bound) {
            // Passed over without being kept: memory stays at the bound, whatever the line.
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return LineRead::TooLong;
        }
        line += Traits::to_char_type(c);
    }
}

} // namespace

LineRead readLine(std::istream& in, std::string& line, std::size_t bound) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) {
        in.setstate(std::ios::failbit);
        return LineRead::End;
    }
    bool any = false;
    // A failed read throws out of the buffer (libstdc++ does): told as the stream's failure, as
    // std::getline tells it, with the system's errno left as the read left it.
    try {
        return readInto(in, *buffer, line, bound, any);
    } catch (...) {
        in.setstate(std::ios::badbit);
        return LineRead::End;
    }
}

} // namespace tarnivo::cli
