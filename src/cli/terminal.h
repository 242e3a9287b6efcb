// Whether a standard stream is a terminal, where someone reads or types line by line.
#pragma once

#include <cstdio>

namespace tarnivo::cli {

bool isTerminal(std::FILE* stream);

} // namespace tarnivo::cli
