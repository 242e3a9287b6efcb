#include "spoken_request.h"

#include "transcriber.h"

#include <utility>

namespace tarnivo::speech {

SpokenRequest::SpokenRequest(Recogniser& recogniser, SourceOpener openSource,
                             ServiceSettings service, std::optional<double> phraseLimit)
    : recogniser_(recogniser), openSource_(std::move(openSource)), service_(std::move(service)),
      phraseLimit_(phraseLimit) {}

SpokenOutcome SpokenRequest::run(SpokenRequestObserver& observer) {
    auto opened = openSource_();
    if (!opened) {
        return SpokenFailure{SpokenStage::Opening, opened.error()};
    }
    const std::unique_ptr<AudioSource> source = std::move(opened).value();
    if (!source) {
        return SpokenFailure{SpokenStage::Opening,
                             {ErrorKind::NoMicrophone, "No microphone could be opened."}};
    }

    observer.calibrating();
    if (auto calibrated = recogniser_.calibrate(*source, kCalibrationSeconds); !calibrated) {
        return SpokenFailure{SpokenStage::Calibrating, calibrated.error()};
    }

    observer.listening();
    auto phrase = recogniser_.listen(*source, kStartTimeoutSeconds, phraseLimit_);
    if (!phrase) {
        return SpokenFailure{SpokenStage::Listening, phrase.error()};
    }

    observer.transcribing(phrase.value());
    auto transcript = transcribe(phrase.value(), kLanguage, service_);
    if (!transcript) {
        return SpokenFailure{SpokenStage::Transcribing, transcript.error()};
    }
    return std::move(transcript).value();
}

} // namespace tarnivo::speech
