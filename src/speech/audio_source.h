// Where the recogniser's sound comes from: the default microphone, a WAV file, or a test double.
#pragma once

#include "result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnivo::speech {

// A stream of 16-bit signed mono samples at a fixed rate. Owning the object owns the device or
// file: it is released when the object is destroyed, on every path.
class AudioSource {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    virtual ~AudioSource() = default;

    // Samples per second of what read() gives.
    virtual int sampleRate() const = 0;

    // Fills `out` with the next samples, blocking until they are there, and gives how many were
    // read: out.size(), fewer only at the end of the stream, 0 once it has ended. A live
    // microphone never ends. Fails with DeviceFailed when the device or file breaks down.
    virtual Result<std::size_t> read(std::span<std::int16_t> out) = 0;
};

} // namespace tarnivo::speech
