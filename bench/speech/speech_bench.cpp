// Speed of the speech client.
//  - PauseEndToRequestOnWire: a 5-second phrase; from the moment the chunk that completes the
//    trailing pause has been read to the moment the local service holds the whole request
//    (trimming, FLAC encoding, connecting over loopback and sending included).
//  - CalibrateAndListen/FileDevice: PortAudio's default device reading a file (the virtual
//    microphone); the "x_real_time" counter is seconds of audio heard per second of wall time.
//  - StopHungExchange: a service that never answers; from the stop request to transcription's
//    return (the upload abandoned, the connection closed).
//  - SynthesizeAnswer: espeak-ng's Bengali voice saying a three-word answer into memory, the
//    wait before an answer starts to be heard.
//  - StopToReturn: a stop set while a long sound plays on a real-time device (the virtual
//    loudspeaker), to the moment playSound has closed the device and returned.
#include "rigs/local_speech_service.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "speech/audio_player.h"
#include "speech/flac_encoder.h"
#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/speech_synth.h"
#include "speech/transcriber.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <stop_token>
#include <thread>

namespace {

using namespace tarnivo;
using Clock = std::chrono::steady_clock;

// A phrase of about five seconds: espeak-ng's Bengali speech over and over (a loud tone if
// espeak-ng is missing), between room noise and silence.
rigs::Samples fiveSecondPhrase() {
    rigs::Samples words;
    if (auto speech = rigs::bengaliSpeech("দুই হাজার পাঁচশ গুণ তিন যোগ সাত")) {
        while (words.size() < 5 * rigs::kRigRate) {
            words.insert(words.end(), speech->begin(), speech->end());
        }
        words.resize(5 * rigs::kRigRate);
    } else {
        words = rigs::tone(5, 220, 8000);
    }
    return words;
}

// Memory-backed source that notes when it handed out its latest chunk.
class StampedSource final : public speech::AudioSource {
public:
    explicit StampedSource(const rigs::Samples& samples) : samples_(samples) {}
    int sampleRate() const override { return rigs::kRigRate; }
    speech::Result<std::size_t> read(std::span<std::int16_t> out) override {
        const std::size_t n = std::min(out.size(), samples_.size() - position_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), n, out.begin());
        position_ += n;
        lastRead = Clock::now();
        return n;
    }
    Clock::time_point lastRead;

private:
    const rigs::Samples& samples_;
    std::size_t position_ = 0;
};

void PauseEndToRequestOnWire(benchmark::State& state) {
    const rigs::Samples input =
        rigs::concat({rigs::whiteNoise(1, 150), fiveSecondPhrase(), rigs::whiteNoise(2, 150)});
    rigs::LocalSpeechService service;
    speech::ServiceSettings settings;
    settings.endpoint = service.url();
    speech::Recogniser recogniser;
    double recordedSeconds = 0;
    for (auto _ : state) {
        StampedSource source(input);
        recogniser.setEnergyThreshold(300);
        auto recording = recogniser.listen(source, 10.0, std::nullopt);
        if (!recording) {
            state.SkipWithError(recording.error().message.c_str());
            return;
        }
        auto text = speech::transcribe(recording.value(), "bn", settings);
        if (!text) {
            state.SkipWithError(text.error().message.c_str());
            return;
        }
        const auto onTheWire = service.lastRequest()->received;
        state.SetIterationTime(std::chrono::duration<double>(onTheWire - source.lastRead).count());
        recordedSeconds = recording.value().seconds();
    }
    state.counters["recording_s"] = recordedSeconds;
}
BENCHMARK(PauseEndToRequestOnWire)->UseManualTime()->Unit(benchmark::kMillisecond);

void StopHungExchange(benchmark::State& state) {
    rigs::LocalSpeechService service;
    service.answerNothing();
    speech::ServiceSettings settings;
    settings.endpoint = service.url();
    settings.totalTimeout = std::chrono::milliseconds(60000);
    const speech::Recording recording{rigs::kRigRate, rigs::tone(2, 220, 8000)};
    for (auto _ : state) {
        std::stop_source stop;
        Clock::time_point stopped;
        const std::size_t before = service.requestCount();
        std::thread user([&] {
            while (service.requestCount() == before) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // into the silent wait
            stopped = Clock::now();
            stop.request_stop();
        });
        auto text = speech::transcribe(recording, "bn", settings, stop.get_token());
        const auto returned = Clock::now();
        user.join();
        if (text || text.error().kind != speech::ErrorKind::Cancelled) {
            state.SkipWithError("the exchange was not stopped");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(returned - stopped).count());
    }
}
BENCHMARK(StopHungExchange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void FlacEncodeFiveSeconds(benchmark::State& state) {
    const speech::Recording recording{rigs::kRigRate, fiveSecondPhrase()};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto flac = speech::encodeFlac(recording);
        bytes = flac->size();
        benchmark::DoNotOptimize(flac);
    }
    state.counters["flac_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(FlacEncodeFiveSeconds)->Unit(benchmark::kMillisecond);

// Counts the samples that went through, to give the audio time heard.
class CountingSource final : public speech::AudioSource {
public:
    explicit CountingSource(speech::AudioSource& inner) : inner_(inner) {}
    int sampleRate() const override { return inner_.sampleRate(); }
    speech::Result<std::size_t> read(std::span<std::int16_t> out) override {
        auto got = inner_.read(out);
        samples += got ? got.value() : 0;
        return got;
    }
    std::size_t samples = 0;

private:
    speech::AudioSource& inner_;
};

void CalibrateAndListenOnFileDevice(benchmark::State& state) {
    auto words = rigs::bengaliSpeech("দুই যোগ তিন");
    const rigs::Samples input = rigs::concat(
        {rigs::whiteNoise(4, 150), words ? *words : rigs::tone(1.2, 220, 8000), rigs::silence(2)});
    rigs::VirtualMicrophone mic(input);
    speech::Recogniser recogniser;
    double heard = 0;
    for (auto _ : state) {
        state.PauseTiming(); // opening the device is measured below, on its own
        auto opened = speech::openDefaultMicrophone();
        if (!opened) {
            state.SkipWithError(opened.error().message.c_str());
            return;
        }
        CountingSource source(*opened.value());
        state.ResumeTiming();
        const auto calibrated = recogniser.calibrate(source, 3);
        auto recording = recogniser.listen(source, 10.0, std::nullopt);
        if (!calibrated || !recording) {
            state.SkipWithError("no phrase was found on the virtual microphone");
            return;
        }
        state.PauseTiming();
        heard += static_cast<double>(source.samples) / source.sampleRate();
        opened.value().reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = benchmark::Counter(heard, benchmark::Counter::kIsRate);
    state.counters["audio_s_per_run"] = heard / static_cast<double>(state.iterations());
}
BENCHMARK(CalibrateAndListenOnFileDevice)
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void OpenAndCloseDefaultMicrophone(benchmark::State& state) {
    rigs::VirtualMicrophone mic(rigs::silence(1));
    for (auto _ : state) {
        auto opened = speech::openDefaultMicrophone();
        if (!opened) {
            state.SkipWithError(opened.error().message.c_str());
            return;
        }
    }
}
BENCHMARK(OpenAndCloseDefaultMicrophone)->Iterations(10)->Unit(benchmark::kMillisecond);

void SynthesizeAnswer(benchmark::State& state) {
    // সাত হাজার পাঁচশ
    const std::string answer =
        "\u09B8\u09BE\u09A4 \u09B9\u09BE\u099C\u09BE\u09B0 \u09AA\u09BE\u0981\u099A\u09B6";
    for (auto _ : state) {
        auto sound = speech::synthesizeBengali(answer);
        if (std::holds_alternative<speech::VoiceError>(sound)) {
            state.SkipWithError(std::get<speech::VoiceError>(sound).message.c_str());
            return;
        }
        benchmark::DoNotOptimize(sound);
    }
}
BENCHMARK(SynthesizeAnswer)->Unit(benchmark::kMillisecond);

void StopToReturn(benchmark::State& state) {
    rigs::VirtualLoudspeaker loudspeaker;
    const speech::Sound sound{22050, rigs::tone(60.0, 440.0, 8000.0, 22050)};
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        auto playing =
            std::async(std::launch::async, [&] { return speech::playSound(sound, stop); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto start = std::chrono::steady_clock::now();
        stop = true;
        const auto outcome = playing.get();
        const auto end = std::chrono::steady_clock::now();
        if (!std::holds_alternative<speech::Playback>(outcome)) {
            state.SkipWithError(std::get<speech::VoiceError>(outcome).message.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(StopToReturn)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
