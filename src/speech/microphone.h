// The system's default microphone through PortAudio.
#pragma once

#include "audio_source.h"

#include <memory>

namespace tarnivo::speech {

// Opens the default audio input device for 16-bit mono capture in blocking mode (16000 Hz when
// the device takes it, else the device's own rate) and starts the stream. The device stays open
// until the returned source is destroyed. Fails with NoMicrophone when there is no input device
// or it will not open. An input overflow is not an error; a failing device gives DeviceFailed
// from read().
Result<std::unique_ptr<AudioSource>> openDefaultMicrophone();

// How many microphone streams of this process are open right now; lets tests check that every
// path releases the device.
int openMicrophoneCount();

} // namespace tarnivo::speech
