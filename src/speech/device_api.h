// The speech client's calls that need the audio, FLAC, HTTP and synthesis libraries. They are
// built into the module libtarnivo-speech, which the program opens on their first use
// (device_loader.cpp), so that the window and tarnivo-calc start without mapping those
// libraries and work without them. Internal to src/speech.
#pragma once

#include "alternatives.h"
#include "audio_source.h"
#include "recording.h"
#include "result.h"
#include "service_settings.h"
#include "voice_outcome.h"

#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnivo::speech {

// What the module gives: its implementations of the calls declared in microphone.h,
// transcriber.h and voice.h. The program and the module come from one build; the version
// guards against a module left over from another.
struct DeviceApi {
    int version;
    Result<std::unique_ptr<AudioSource>> (*openDefaultMicrophone)();
    int (*openMicrophoneCount)();
    Result<Alternatives> (*transcribe)(const Recording&, std::string_view, const ServiceSettings&,
                                       std::stop_token);
    Status (*checkEndpoint)(const ServiceSettings&);
    std::optional<VoiceError> (*voiceProblem)();
    VoiceResult<Playback> (*say)(std::string_view, const std::atomic<bool>&);
};

inline constexpr int kDeviceApiVersion = 3;
// The module's one exported function: returns its DeviceApi.
inline constexpr const char* kDeviceEntryPoint = "tarnivo_speech_devices";

// The implementations, inside the module (and in tests that link them directly).
namespace device {
Result<std::unique_ptr<AudioSource>> openDefaultMicrophone();
int openMicrophoneCount();
Result<Alternatives> transcribe(const Recording& recording, std::string_view language,
                                const ServiceSettings& settings, std::stop_token stop);
Status checkEndpoint(const ServiceSettings& settings);
std::optional<VoiceError> voiceProblem();
VoiceResult<Playback> say(std::string_view text, const std::atomic<bool>& stop);
} // namespace device

} // namespace tarnivo::speech
