#include "portaudio_lock.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace tarnivo::speech {

namespace {

#ifdef __linux__
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void quietJack(const char*) {}

// Both libraries let a program set the handler of their messages. They are looked up among
// those already loaded (PortAudio links them), so that Tarnivo needs neither to build.
void silenceSoundLibraries() {
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using JackHandler = void (*)(const char*);
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        if (auto* set = reinterpret_cast<int (*)(AlsaHandler)>(
                ::dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(quietAlsa);
        }
        ::dlclose(alsa);
    }
    if (void* jack = ::dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
        for (const char* name : {"jack_set_error_function", "jack_set_info_function"}) {
            if (auto* set = reinterpret_cast<void (*)(JackHandler)>(::dlsym(jack, name))) {
                set(quietJack);
            }
        }
        ::dlclose(jack);
    }
}
#endif

} // namespace

std::mutex& portAudioMutex() {
    static std::mutex mutex;
    return mutex;
}

PaError startPortAudio() {
#ifdef __linux__
    static std::once_flag silenced;
    std::call_once(silenced, silenceSoundLibraries);
#endif
    return Pa_Initialize();
}

} // namespace tarnivo::speech
