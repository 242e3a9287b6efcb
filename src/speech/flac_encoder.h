// FLAC encoding of a recording for the upload.
#pragma once

#include "recording.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnivo::speech {

// A complete FLAC stream: mono, 16 bits per sample, at the recording's rate (1 to 655350 Hz).
// Empty when libFLAC refuses the recording.
std::optional<std::vector<std::uint8_t>> encodeFlac(const Recording& recording);

} // namespace tarnivo::speech
