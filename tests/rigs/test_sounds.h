// Sounds for tests: room noise, silence, tones and Bengali speech from espeak-ng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnivo::rigs {

using Samples = std::vector<std::int16_t>; // 16-bit signed mono

inline constexpr int kRigRate = 16000; // the rate of the virtual microphone

// Uniform white noise with the given RMS level (room noise is about 100 to 300).
Samples whiteNoise(double seconds, double rmsLevel, int rate = kRigRate, unsigned seed = 1);
Samples silence(double seconds, int rate = kRigRate);
// What a muted or noise-gated device gives: `offset` (a DC offset; 0 for digital silence), and
// on average one sample in `spacing` off it by +-`step`.
Samples nearSilence(double seconds, int step, int spacing, int offset = 0, int rate = kRigRate,
                    unsigned seed = 1);
// The samples with a DC offset added.
Samples offsetBy(std::span<const std::int16_t> samples, int offset);
// A sine wave; amplitude up to 32767.
Samples tone(double seconds, double frequency, double amplitude, int rate = kRigRate);
// The parts one after the other.
Samples concat(std::initializer_list<std::span<const std::int16_t>> parts);
// sqrt(mean of squares); 0 for no samples.
double rms(std::span<const std::int16_t> samples);

// `text` spoken by espeak-ng's Bengali voice, converted by sox to 16-bit mono at `rate`.
// Empty when espeak-ng or sox is missing or fails.
std::optional<Samples> bengaliSpeech(const std::string& text, int rate = kRigRate);

// Writes a 16-bit PCM WAV file; `interleaved` holds frames of `channels` samples.
bool writeWav(const std::filesystem::path& path, std::span<const std::int16_t> interleaved,
              int rate, int channels = 1);

// Writes raw 16-bit little-endian samples (the virtual microphone's input form).
bool writeRaw(const std::filesystem::path& path, std::span<const std::int16_t> samples);

// A new empty folder under the system's temporary folder; removed by the caller.
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

} // namespace tarnivo::rigs
