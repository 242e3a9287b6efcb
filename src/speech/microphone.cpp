/*
 * Captures speech from the default input device through a blocking PortAudio stream, handed out as
 * an AudioSource. Opening starts a PortAudio session, checks the device, picks a rate and starts
 * the stream; the returned object then owns both stream and session and ends them when destroyed.
 * Opening and closing hold the shared PortAudio mutex, while reads run without it. The atomic
 * stream count follows the objects' lifetimes, so it can be read without the lock.
 */
#include "device_api.h"

#include "portaudio_lock.h"

#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace tarnivo::speech {
namespace {

constexpr double kPreferredRate = 16000.0;
constexpr unsigned long kFramesPerBuffer = 1024;

std::atomic<int> openStreams{0};

class Microphone final : public AudioSource {
public:
    Microphone(PaStream* stream, int rate, std::string name)
        : stream_(stream), rate_(rate), name_(std::move(name)) {
        ++openStreams;
    }

    ~Microphone() override {
        std::lock_guard lock(portAudioMutex());
        // Aborting drops pending buffers instead of waiting for them. The stream has to be closed
        // before Pa_Terminate ends the session it belongs to.
        Pa_AbortStream(stream_);
        Pa_CloseStream(stream_);
        Pa_Terminate();
        --openStreams;
    }

    int sampleRate() const override { return rate_; }

    Result<std::size_t> read(std::span<std::int16_t> out) override {
        if (out.empty()) {
            return std::size_t{0};
        }
        // PortAudio counts frames in unsigned long, 32 bits on Windows: read in pieces of a
        // buffer's length, which it can count everywhere.
        for (std::size_t done = 0; done < out.size();) {
            // For 2500 samples the pieces are 1024, 1024 and 452, so the last one never runs past
            // the end of `out`.
            const auto piece = std::min<std::size_t>(out.size() - done, kFramesPerBuffer);
            const PaError error =
                Pa_ReadStream(stream_, out.data() + done, static_cast<unsigned long>(piece));
            // An overflow only means samples were dropped while nobody read; what we got is
            // good.
            if (error != paNoError && error != paInputOverflowed) {
                Error failed{ErrorKind::DeviceFailed,
                             std::string("The microphone stopped working while recording (") +
                                 Pa_GetErrorText(error) + ")."};
                failed.deviceProblem = DeviceProblem::StoppedWorking;
                failed.deviceName = name_;
                // Pieces already read in this call are given up: the caller gets either a full
                // span or an error.
                return failed;
            }
            done += piece;
        }
        return out.size();
    }

private:
    PaStream* stream_;
    int rate_;
    std::string name_;
};

Error noMicrophone(const std::string& why, DeviceProblem problem = DeviceProblem::Other,
                   std::string name = {}) {
    Error error{ErrorKind::NoMicrophone, why};
    error.deviceProblem = problem;
    error.deviceName = std::move(name);
    return error;
}

} // namespace

Result<std::unique_ptr<AudioSource>> device::openDefaultMicrophone() {
    std::unique_lock lock(portAudioMutex());
    // A failed start leaves no session to end, so this path returns without Pa_Terminate.
    if (const PaError error = startPortAudio(); error != paNoError) {
        return noMicrophone(std::string("The sound system could not be started (") +
                            Pa_GetErrorText(error) + "), so the microphone cannot be used.");
    }
    // From here on every failure has to undo the initialisation.
    const auto fail = [](const std::string& why, DeviceProblem problem, std::string name = {}) {
        Pa_Terminate();
        return noMicrophone(why, problem, std::move(name));
    };
    const PaDeviceIndex device = Pa_GetDefaultInputDevice();
    const PaDeviceInfo* info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
    if (info == nullptr || info->maxInputChannels < 1) {
        return fail("No microphone was found. Connect a microphone, make it the default "
                    "recording device and try again.",
                    DeviceProblem::NoneFound);
    }

    PaStreamParameters input{};
    input.device = device;
    input.channelCount = 1;
    // With one 16-bit channel a frame is exactly one sample, which lets read() pass sample counts
    // as frame counts.
    input.sampleFormat = paInt16;
    input.suggestedLatency = info->defaultHighInputLatency;
    input.hostApiSpecificStreamInfo = nullptr;

    // 16000 Hz is plenty for speech and keeps the upload small; not every device offers it.
    double rate = kPreferredRate;
    if (Pa_IsFormatSupported(&input, nullptr, rate) != paFormatIsSupported) {
        // The fallback rate is not probed here; if the device refuses it too, Pa_OpenStream
        // reports that.
        rate = info->defaultSampleRate;
    }
    PaStream* stream = nullptr;
    // The null callback selects blocking mode, which Pa_ReadStream needs.
    PaError error = Pa_OpenStream(&stream, &input, nullptr, rate, kFramesPerBuffer, paClipOff,
                                  nullptr, nullptr);
    if (error == paNoError) {
        error = Pa_StartStream(stream);
        if (error != paNoError) {
            Pa_CloseStream(stream);
        }
    }
    if (error != paNoError) {
        // `info` belongs to PortAudio, so its name is copied into the arguments before fail() ends
        // the session.
        return fail(std::string("The microphone \"") + info->name + "\" could not be opened (" +
                        Pa_GetErrorText(error) + "). It may be in use by another program.",
                    DeviceProblem::Busy, info->name);
    }
    lock.unlock();
    // Adding 0.5 rounds to the nearest whole rate: 44099.9 becomes 44100, not 44099.
    return std::unique_ptr<AudioSource>(
        std::make_unique<Microphone>(stream, static_cast<int>(rate + 0.5), info->name));
}

int device::openMicrophoneCount() {
    return openStreams.load();
}

} // namespace tarnivo::speech
