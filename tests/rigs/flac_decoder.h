// Decoding a FLAC stream held in memory, to check what a client uploaded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnivo::rigs {

struct DecodedFlac {
    unsigned sampleRate = 0;
    unsigned channels = 0;
    unsigned bitsPerSample = 0;
    std::uint64_t declaredSamples = 0; // total samples in the stream header (0: unknown)
    std::vector<std::int16_t> samples; // the first channel
};

// Empty, with the reason in `why` when given, when the bytes are not a complete FLAC stream.
std::optional<DecodedFlac> decodeFlac(std::span<const std::uint8_t> bytes,
                                      std::string* why = nullptr);

} // namespace tarnivo::rigs
