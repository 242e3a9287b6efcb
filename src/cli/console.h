// The console of tarnivo-calc. Windows hands a program its arguments in UTF-16 and turns "\n"
// into "\r\n" on the way out; the program works in UTF-8 with "\n" everywhere else.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::cli {

// UTF-8 from UTF-16; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);

// The arguments as UTF-8, the program's name included.
std::vector<std::string> utf8Arguments(int argc, const char16_t* const* argv);

// Writes to `stream` go out byte for byte: no "\r" before "\n" (Windows' text mode adds one).
void keepLineEnds(std::FILE* stream);

// Whether what is written to the two streams ends up in one place that keeps the order of
// their writes: the same terminal, or the same file or pipe. Not for two different places, nor
// for a device that keeps nothing (/dev/null), where the order cannot be seen. Where it cannot
// tell (Windows), true.
bool keepOrderBetween(std::FILE* first, std::FILE* second);

// Standard output and error keep their line ends, and a Windows console shows UTF-8.
void useUtf8Console();

} // namespace tarnivo::cli
