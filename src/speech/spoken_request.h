// One spoken request, from opening the audio source to the transcript: calibration for the
// room's noise, listening for one phrase, transcription. The window's worker and tarnivo-calc
// both run it and differ only in how they show its stages.
#pragma once

#include "alternatives.h"
#include "audio_source.h"
#include "language.h"
#include "recogniser.h"
#include "recording.h"
#include "result.h"
#include "service_settings.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace tarnivo::speech {

// The stages of a spoken request, in the order they run.
enum class SpokenStage {
    Opening,      // opening the audio source
    Calibrating,  // measuring the background noise
    Listening,    // waiting for the phrase to start and recording it
    Transcribing, // the recognition service
};

// Told when each stage after the opening begins, on the thread that runs the request. Every
// call means the stage before it succeeded.
class SpokenRequestObserver {
public:
    virtual ~SpokenRequestObserver() = default;
    virtual void calibrating() {}                             // the source is open
    virtual void listening() {}                               // the noise is measured
    virtual void transcribing(const Recording& /*phrase*/) {} // a phrase was recorded
    // After every chunk of calibration and listening: its energy and the threshold it is judged
    // against (for a level meter). Keep it quick; the microphone waits.
    virtual void level(const ChunkLevel& /*chunk*/) {}
};

// Where the request stopped, and why.
struct SpokenFailure {
    SpokenStage stage;
    Error error;
};

// The transcripts exactly as the service wrote them, best first, or the failure.
using SpokenOutcome = std::variant<Alternatives, SpokenFailure>;

class SpokenRequest {
public:
    static constexpr double kCalibrationSeconds = 3.0;
    static constexpr double kStartTimeoutSeconds = 10.0; // for the phrase to start
    static constexpr std::string_view kLanguage = speech::kLanguage;

    // Opens the sound for one request: the default microphone, a WAV file or a test double.
    using SourceOpener = std::function<Result<std::unique_ptr<AudioSource>>()>;

    // `recogniser` must outlive the request; its calibration carries over to the next one.
    // `phraseLimit` cuts the phrase after that many seconds; none lets it end by itself.
    SpokenRequest(Recogniser& recogniser, SourceOpener openSource, ServiceSettings service,
                  std::optional<double> phraseLimit);

    // Runs the stages in order on the calling thread and blocks until they are over. The
    // source is released before this returns, on every path. An opener that gives no source
    // fails the Opening stage with NoMicrophone. A stop request (from any thread) ends the
    // stage under way as Cancelled: before opening nothing is opened, while calibrating or
    // listening within a chunk, and during transcription the exchange is abandoned at once;
    // nothing is sent unless the upload had begun.
    SpokenOutcome run(SpokenRequestObserver& observer, std::stop_token stop = {});

private:
    Recogniser& recogniser_;
    SourceOpener openSource_;
    ServiceSettings service_;
    std::optional<double> phraseLimit_;
};

} // namespace tarnivo::speech
