// The calls of microphone.h, transcriber.h and voice.h, made through libtarnivo-speech, which is
// opened on the first of them. Until then the program maps none of PortAudio, libFLAC, libcurl
// and libespeak-ng; when one is missing, each call says so and the rest of the program works.
#include "device_api.h"
#include "microphone.h"
#include "platform/module_file.h"
#include "transcriber.h"
#include "voice.h"

#include <cstdlib>
#include <utility>
#include <variant>

namespace tarnivo::speech {
namespace {

// The module's table, or why there is none.
using Loaded = std::variant<const DeviceApi*, std::string>;

#if defined(__GNUC__) && !defined(_WIN32)
// Defined when the program links the device code itself (tests of its insides do): the
// program then uses that one copy, never a second one from the module, since the libraries'
// set-up (espeak-ng's, PortAudio's lock) must happen once per process.
extern "C" const DeviceApi* tarnivo_speech_devices() __attribute__((weak));
#endif

Loaded openModule() {
#if defined(__GNUC__) && !defined(_WIN32)
    if (tarnivo_speech_devices != nullptr) {
        return tarnivo_speech_devices();
    }
#endif
    // TARNIVO_SPEECH_MODULE names another file (tests use it for a missing one); else the
    // installed place below the program's folder, else the build tree's module.
    const char* named = std::getenv("TARNIVO_SPEECH_MODULE");
    const std::string file =
        named != nullptr && *named != '\0'
            ? std::string(named)
            : moduleFile(TARNIVO_SPEECH_MODULE_INSTALLED, TARNIVO_SPEECH_MODULE_BUILT);
    auto symbol = moduleSymbol(file, kDeviceEntryPoint);
    if (auto* why = std::get_if<std::string>(&symbol)) {
        return std::move(*why);
    }
    using Entry = const DeviceApi* (*)();
    const DeviceApi* api = reinterpret_cast<Entry>(std::get<void*>(symbol))();
    if (api == nullptr || api->version != kDeviceApiVersion) {
        return file + " is from another version of the program";
    }
    return api;
}

OpenedOnFirstUse<const DeviceApi*> loadedApi;

// Opens the module on first use, by the rule of every module (platform/module_file.h).
Loaded devices() {
    return loadedApi.get(openModule);
}

std::string unavailable(const std::string& why) {
    return "The speech libraries could not be loaded: " + why + ".";
}

} // namespace

Result<std::unique_ptr<AudioSource>> openDefaultMicrophone() {
    auto loaded = devices();
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return Error{ErrorKind::NoMicrophone, unavailable(*why)};
    }
    return std::get<const DeviceApi*>(loaded)->openDefaultMicrophone();
}

int openMicrophoneCount() {
    // Not loaded yet means no microphone was ever opened; counting must not load it.
    const auto api = loadedApi.ifOpened();
    return api ? (*api)->openMicrophoneCount() : 0;
}

Result<Alternatives> transcribe(const Recording& recording, std::string_view language,
                                const ServiceSettings& settings, std::stop_token stop) {
    auto loaded = devices();
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return Error{ErrorKind::ServiceFailed, unavailable(*why)};
    }
    return std::get<const DeviceApi*>(loaded)->transcribe(recording, language, settings,
                                                          std::move(stop));
}

Result<Alternatives> transcribe(const Recording& recording, std::string_view language) {
    return transcribe(recording, language, ServiceSettings::fromEnvironment());
}

Status checkEndpoint(const ServiceSettings& settings) {
    auto loaded = devices();
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return Error{ErrorKind::ServiceFailed, unavailable(*why)};
    }
    return std::get<const DeviceApi*>(loaded)->checkEndpoint(settings);
}

std::optional<VoiceError> voiceProblem() {
    auto loaded = devices();
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return VoiceError{VoiceProblem::NoVoice, unavailable(*why)};
    }
    return std::get<const DeviceApi*>(loaded)->voiceProblem();
}

VoiceResult<Playback> say(std::string_view text, const std::atomic<bool>& stop) {
    auto loaded = devices();
    if (auto* why = std::get_if<std::string>(&loaded)) {
        return VoiceError{VoiceProblem::NoVoice, unavailable(*why)};
    }
    return std::get<const DeviceApi*>(loaded)->say(text, stop);
}

} // namespace tarnivo::speech
