#include "audio_player.h"

#include "portaudio_lock.h"

#include <portaudio.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace tarnivo::speech {
namespace {

// Small pieces keep a stop prompt: each blocking write waits for at most this much sound.
constexpr unsigned long kFramesPerWrite = 512;

VoiceError noOutput(const std::string& why) {
    return VoiceError{VoiceProblem::NoOutputDevice, "Answers cannot be read aloud: " + why};
}

// One PortAudio session: initialised under the lock, terminated under it when it ends.
class Session {
public:
    Session() {
        std::lock_guard lock(portAudioMutex());
        error_ = startPortAudio();
    }
    ~Session() {
        std::lock_guard lock(portAudioMutex());
        if (stream_ != nullptr) {
            Pa_CloseStream(stream_);
        }
        if (error_ == paNoError) {
            Pa_Terminate();
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    PaError error() const { return error_; }
    PaStream*& stream() { return stream_; }

private:
    PaError error_;
    PaStream* stream_ = nullptr;
};

// The default output device that takes mono, or why there is none. In an initialised session.
VoiceResult<const PaDeviceInfo*> defaultOutput(const Session& session) {
    if (session.error() != paNoError) {
        return noOutput(std::string("the sound system could not be started (") +
                        Pa_GetErrorText(session.error()) + ").");
    }
    const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
    const PaDeviceInfo* info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
    if (info == nullptr || info->maxOutputChannels < 1) {
        return noOutput("no loudspeaker or headphones were found.");
    }
    return info;
}

// Linear interpolation to another rate; enough for speech on a device that wants 44100 or
// 48000 Hz.
std::vector<std::int16_t> resample(const Sound& sound, double rate) {
    const double step = sound.sampleRate / rate;
    const auto count = static_cast<std::size_t>(static_cast<double>(sound.samples.size()) / step);
    std::vector<std::int16_t> out(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double at = static_cast<double>(k) * step;
        const auto i = static_cast<std::size_t>(at);
        const double frac = at - static_cast<double>(i);
        const double a = sound.samples[i];
        const double b = i + 1 < sound.samples.size() ? sound.samples[i + 1] : a;
        out[k] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
    }
    return out;
}

} // namespace

std::optional<VoiceError> outputDeviceProblem() {
    Session session;
    std::lock_guard lock(portAudioMutex()); // device queries are not thread-safe either
    auto device = defaultOutput(session);
    if (auto* error = std::get_if<VoiceError>(&device)) {
        return *error;
    }
    return std::nullopt;
}

VoiceResult<Playback> playSound(const Sound& sound, const std::atomic<bool>& stop) {
    if (stop.load()) {
        return Playback::Stopped;
    }
    Session session;
    std::unique_lock lock(portAudioMutex());
    auto device = defaultOutput(session);
    if (auto* error = std::get_if<VoiceError>(&device)) {
        return *error;
    }
    const PaDeviceInfo* info = std::get<const PaDeviceInfo*>(device);
    PaStreamParameters output{};
    output.device = Pa_GetDefaultOutputDevice();
    output.channelCount = 1;
    output.sampleFormat = paInt16;
    output.suggestedLatency = info->defaultLowOutputLatency; // little to drop on a stop
    output.hostApiSpecificStreamInfo = nullptr;

    double rate = sound.sampleRate;
    std::vector<std::int16_t> resampled;
    std::span<const std::int16_t> samples(sound.samples);
    if (Pa_IsFormatSupported(nullptr, &output, rate) != paFormatIsSupported) {
        rate = info->defaultSampleRate;
        resampled = resample(sound, rate);
        samples = resampled;
    }
    PaStream*& stream = session.stream();
    PaError error = Pa_OpenStream(&stream, nullptr, &output, rate, kFramesPerWrite, paClipOff,
                                  nullptr, nullptr);
    if (error == paNoError) {
        error = Pa_StartStream(stream);
    }
    if (error != paNoError) {
        return noOutput(std::string("the loudspeaker \"") + info->name +
                        "\" could not be opened (" + Pa_GetErrorText(error) + ").");
    }
    lock.unlock();

    while (!samples.empty()) {
        if (stop.load()) {
            Pa_AbortStream(stream);
            return Playback::Stopped;
        }
        const auto piece = samples.first(std::min<std::size_t>(samples.size(), kFramesPerWrite));
        // At most kFramesPerWrite frames, so PortAudio's unsigned long holds the count.
        error = Pa_WriteStream(stream, piece.data(), static_cast<unsigned long>(piece.size()));
        // An underflow only means the device waited for us; the sound goes on.
        if (error != paNoError && error != paOutputUnderflowed) {
            Pa_AbortStream(stream);
            return VoiceError{VoiceProblem::DeviceFailed,
                              std::string("The loudspeaker stopped working while speaking (") +
                                  Pa_GetErrorText(error) + ")."};
        }
        samples = samples.subspan(piece.size());
    }
    Pa_StopStream(stream); // returns once the buffered sound has been played
    return stop.load() ? Playback::Stopped : Playback::Finished;
}

} // namespace tarnivo::speech
