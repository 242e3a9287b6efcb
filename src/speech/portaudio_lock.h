// PortAudio's initialisation and termination are not thread-safe; the microphone and the
// loudspeaker each start and end their own PortAudio session, holding this lock meanwhile.
#pragma once

#include <portaudio.h>

#include <mutex>

namespace tarnivo::speech {

std::mutex& portAudioMutex();

// Pa_Initialize, with the sound libraries under PortAudio kept from printing to standard error
// while it probes for devices: ALSA and JACK write some hundred lines of their own on a machine
// without sound, where Tarnivo tells the one thing that matters itself. Call under the lock.
PaError startPortAudio();

} // namespace tarnivo::speech
