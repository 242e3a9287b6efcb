// PortAudio's initialisation and termination are not thread-safe; the microphone and the
// loudspeaker each start and end their own PortAudio session, holding this lock meanwhile.
#pragma once

#include <mutex>

namespace tarnivo::speech {

std::mutex& portAudioMutex();

} // namespace tarnivo::speech
