// A WAV file read as an audio source, for tarnivo-calc --audio and for tests.
#pragma once

#include "audio_source.h"

#include <filesystem>
#include <memory>

namespace tarnivo::speech {

// Opens a RIFF/WAVE file of 16-bit integer PCM, 1 to 8 channels (mixed down to mono), 8000 to
// 192000 samples per second. The samples are streamed from the file, so a long file costs no
// memory. Fails with BadAudioFile when the file is missing, unreadable, not such a WAV,
// truncated (its header promises more samples than it holds) or holds no samples.
Result<std::unique_ptr<AudioSource>> openWavFile(const std::filesystem::path& path);

} // namespace tarnivo::speech
