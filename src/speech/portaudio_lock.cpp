#include "portaudio_lock.h"

namespace tarnivo::speech {

std::mutex& portAudioMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace tarnivo::speech
