/*
 * Takes one request through its stages as a line of early returns: the first stage to fail, or a
 * stop, ends run() with a SpokenFailure that holds the stage and the cause. The same stop token
 * goes into the recogniser's hooks and into transcribe(), and run() looks at it again between
 * stages. The observer is told of a stage just before its work starts, so its calls follow the
 * order of the work.
 */
#include "spoken_request.h"

#include "transcriber.h"

#include <utility>

namespace tarnivo::speech {

SpokenRequest::SpokenRequest(Recogniser& recogniser, SourceOpener openSource,
                             ServiceSettings service, std::optional<double> phraseLimit)
    : recogniser_(recogniser), openSource_(std::move(openSource)), service_(std::move(service)),
      phraseLimit_(phraseLimit) {}

namespace {

SpokenFailure stopped(SpokenStage stage) {
    return SpokenFailure{stage, {ErrorKind::Cancelled, "The request was stopped."}};
}

} // namespace

SpokenOutcome SpokenRequest::run(SpokenRequestObserver& observer, std::stop_token stop) {
    // A stop between two stages ends the one that finished, so that no later stage is
    // announced for a request that will not run it.
    if (stop.stop_requested()) {
        return stopped(SpokenStage::Opening);
    }
    auto opened = openSource_();
    if (!opened) {
        return SpokenFailure{SpokenStage::Opening, opened.error()};
    }
    // A local owner, so each return below releases the source; it stays open during the
    // transcription too.
    const std::unique_ptr<AudioSource> source = std::move(opened).value();
    if (!source) {
        return SpokenFailure{SpokenStage::Opening,
                             {ErrorKind::NoMicrophone, "No microphone could be opened."}};
    }
    // The opener receives no token, so a stop made while it was at work is noticed only here.
    if (stop.stop_requested()) {
        return stopped(SpokenStage::Opening);
    }

    const RecogniserHooks hooks{stop,
                                [&observer](const ChunkLevel& chunk) { observer.level(chunk); }};
    observer.calibrating();
    if (auto calibrated = recogniser_.calibrate(*source, kCalibrationSeconds, hooks); !calibrated) {
        return SpokenFailure{SpokenStage::Calibrating, calibrated.error()};
    }
    if (stop.stop_requested()) {
        return stopped(SpokenStage::Calibrating);
    }

    observer.listening();
    // Relies on the noise level that calibrate() left in the recogniser, so the two calls cannot
    // change places.
    auto phrase = recogniser_.listen(*source, kStartTimeoutSeconds, phraseLimit_, hooks);
    if (!phrase) {
        return SpokenFailure{SpokenStage::Listening, phrase.error()};
    }
    if (stop.stop_requested()) {
        return stopped(SpokenStage::Listening);
    }

    observer.transcribing(phrase.value());
    auto transcript = transcribe(phrase.value(), kLanguage, service_, stop);
    if (!transcript) {
        return SpokenFailure{SpokenStage::Transcribing, transcript.error()};
    }
    return std::move(transcript).value();
}

} // namespace tarnivo::speech
