// One spoken request on sounds in memory and the local recognition service: the stages in
// order, where each failure stops it, the values it owns, and the source released every time.
#include "memory_source.h"
#include "rigs/local_speech_service.h"
#include "rigs/test_sounds.h"
#include "speech/spoken_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace tarnivo::speech {
namespace {

using rigs::Samples;
using testing::MemorySource;

// Source positions are counted in frames, so a number of chunks is multiplied by this, the
// recogniser's own read size, before the two are compared.
constexpr std::size_t kChunk = Recogniser::kChunkFrames;

// Room noise for the calibration, then `quiet` seconds of it more, a phrase, then silence.
Samples utterance(double quiet = 1.0, double phraseSeconds = 1.2) {
    // With the defaults this makes 7.2 s: 3 s of calibration noise, 1 s of quiet, a 1.2 s tone as
    // the phrase and 2 s of silence for its end to be found in. The phrase starts 3 + quiet
    // seconds into the source, and the tests of the start limit and of the stop points depend on
    // that.
    return rigs::concat({rigs::whiteNoise(3.0, 150, rigs::kRigRate, 11),
                         rigs::whiteNoise(quiet, 150, rigs::kRigRate, 12),
                         rigs::tone(phraseSeconds, 440.0, 6000.0), rigs::silence(2.0)});
}

// A source in memory that counts its releases and remembers how far it was read.
class CountedSource final : public AudioSource {
public:
    // Both counters are held by reference and must outlive the source. They belong to the test
    // fixture, because a test reads them after the source is gone.
    CountedSource(Samples samples, std::optional<std::size_t> failFromRead, int& released,
                  std::size_t& position)
        : inner_(std::move(samples)), released_(released), position_(position) {
        if (failFromRead) {
            inner_.failFromRead(*failFromRead);
        }
    }
    ~CountedSource() override { ++released_; }
    int sampleRate() const override { return inner_.sampleRate(); }
    Result<std::size_t> read(std::span<std::int16_t> out) override {
        auto got = inner_.read(out);
        // Taken after every read, a failed one included, so the fixture sees how far the inner
        // source got even when the read gives an error.
        position_ = inner_.position();
        return got;
    }

private:
    MemorySource inner_;
    int& released_;
    std::size_t& position_;
};

// Writes down the stages as they begin, and where the source stood at each.
class StageLog final : public SpokenRequestObserver {
public:
    // The position is held by reference because it changes between the stages and must be read
    // anew at each of them.
    explicit StageLog(const std::size_t& position) : position_(position) {}
    void calibrating() override { note("calibrating"); }
    void listening() override { note("listening"); }
    void transcribing(const Recording& phrase) override {
        note("transcribing");
        phraseSeconds = phrase.seconds();
    }

    std::vector<std::string> stages;
    std::vector<std::size_t> positions;
    double phraseSeconds = 0;

private:
    // Name and position are pushed together, so stages[i] and positions[i] belong to the same
    // callback.
    void note(const char* stage) {
        stages.emplace_back(stage);
        positions.push_back(position_);
    }
    const std::size_t& position_;
};

// The members are public because the case tables below hold lambdas that call opener() through a
// SpokenRequestTest&. From the test classes, which derive from this one, protected access would
// not allow that.
class SpokenRequestTest : public ::testing::Test {
public:
    ServiceSettings service() const {
        ServiceSettings s;
        s.endpoint = service_.url();
        s.key = "test-key";
        return s;
    }

    // An opener of a counted source over `samples`.
    SpokenRequest::SourceOpener opener(Samples samples,
                                       std::optional<std::size_t> failFromRead = std::nullopt) {
        // The samples are kept in the closure and copied into each source, so an opener called
        // again would give a fresh source from the first sample. The captured this ties the opener
        // to the fixture, whose counters the source writes to.
        return [this, samples = std::move(samples),
                failFromRead]() -> Result<std::unique_ptr<AudioSource>> {
            ++opened_;
            // Turned into a pointer to the base class first, so that the return needs only the one
            // conversion to Result.
            return std::unique_ptr<AudioSource>(
                std::make_unique<CountedSource>(samples, failFromRead, released_, position_));
        };
    }

    SpokenOutcome run(SpokenRequest::SourceOpener open, StageLog& log,
                      std::optional<double> phraseLimit = std::nullopt) {
        // The request lives only inside this call. When a test looks at released_ afterwards, a
        // source held until the request's destruction has been counted too.
        SpokenRequest request(recogniser_, std::move(open), service(), phraseLimit);
        return request.run(log);
    }

    // All requests made through run() in one test share this recogniser, so a later case also
    // shows that an earlier one left it usable.
    Recogniser recogniser_;
    rigs::LocalSpeechService service_;
    int opened_ = 0;
    int released_ = 0;
    std::size_t position_ = 0;
};

TEST_F(SpokenRequestTest, RunsTheStagesInOrderAndGivesTheTranscriptUnchanged) {
    service_.answerTranscript("দুই যোগ তিন");
    StageLog log(position_);
    const SpokenOutcome outcome = run(opener(utterance()), log);

    // GoogleTest evaluates the streamed message only when the check fails. That matters here,
    // since std::get<SpokenFailure> would throw on an outcome that holds a transcript.
    ASSERT_TRUE(std::holds_alternative<Alternatives>(outcome))
        << std::get<SpokenFailure>(outcome).error.message;
    // The whole list is compared, so an additional alternative would fail as well as a changed
    // text.
    EXPECT_EQ(std::get<Alternatives>(outcome), Alternatives{"দুই যোগ তিন"});
    EXPECT_EQ(log.stages, (std::vector<std::string>{"calibrating", "listening", "transcribing"}));
    // Nothing read before calibration; 3 s of audio (in whole chunks) before listening.
    EXPECT_EQ(log.positions[0], 0u);
    EXPECT_EQ(log.positions[1], 46 * kChunk);
    EXPECT_EQ(opened_, 1);
    // One opening and one release: the source is neither opened again for the second stage nor
    // kept after the run.
    EXPECT_EQ(released_, 1);

    const auto request = service_.lastRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(request->problems.empty());
    // The test names no language anywhere, so this value comes from the request itself, while the
    // key is the one set in service().
    EXPECT_EQ(request->query.at("lang"), "bn");
    EXPECT_EQ(request->query.at("key"), "test-key");
    EXPECT_TRUE(request->decoded);
}

// Every way it can stop: the stage, the error kind, the stages that began, and the source
// released once it was opened.
TEST_F(SpokenRequestTest, EachFailureStopsItsStage) {
    // One way to fail. open takes the fixture because most openers need its counters, and answer
    // may be null for a case that ends before anything is sent.
    struct Case {
        const char* name;
        std::function<SpokenRequest::SourceOpener(SpokenRequestTest&)> open;
        std::function<void(rigs::LocalSpeechService&)> answer;
        SpokenStage stage;
        ErrorKind kind;
        std::vector<std::string> stages;
        int released;
    };
    // The numbers place each failure. Failing from read 0 hits calibration at once; calibration
    // takes 46 reads, so failing from read 60 falls into listening. The 15 s of noise leave about
    // 12 s after calibration, more than the 10 s allowed for a phrase to start, so the wait ends
    // by the limit and not by the end of the sound.
    const Case cases[] = {
        {"the opener fails",
         [](auto&) -> SpokenRequest::SourceOpener {
             return []() -> Result<std::unique_ptr<AudioSource>> {
                 return Error{ErrorKind::NoMicrophone, "No input device."};
             };
         },
         nullptr,
         SpokenStage::Opening,
         ErrorKind::NoMicrophone,
         {},
         0},
        {"the opener gives nothing",
         [](auto&) -> SpokenRequest::SourceOpener {
             // A successful result can still carry a null pointer. The request has to treat it as
             // a missing microphone, not read from it.
             return []() -> Result<std::unique_ptr<AudioSource>> {
                 return std::unique_ptr<AudioSource>();
             };
         },
         nullptr,
         SpokenStage::Opening,
         ErrorKind::NoMicrophone,
         {},
         0},
        {"the device fails while calibrating",
         [](auto& t) { return t.opener(utterance(), 0); },
         nullptr,
         SpokenStage::Calibrating,
         ErrorKind::DeviceFailed,
         {"calibrating"},
         1},
        {"the device fails while listening",
         [](auto& t) { return t.opener(utterance(), 60); },
         nullptr,
         SpokenStage::Listening,
         ErrorKind::DeviceFailed,
         {"calibrating", "listening"},
         1},
        {"nobody speaks",
         [](auto& t) { return t.opener(rigs::whiteNoise(15.0, 150)); },
         nullptr,
         SpokenStage::Listening,
         ErrorKind::NoPhraseStarted,
         {"calibrating", "listening"},
         1},
        {"speech not understood",
         [](auto& t) { return t.opener(utterance()); },
         [](auto& s) { s.answerEmptyResult(); },
         SpokenStage::Transcribing,
         ErrorKind::NotUnderstood,
         {"calibrating", "listening", "transcribing"},
         1},
        {"the service fails",
         [](auto& t) { return t.opener(utterance()); },
         [](auto& s) { s.answerHttpError(503); },
         SpokenStage::Transcribing,
         ErrorKind::ServiceFailed,
         {"calibrating", "listening", "transcribing"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each case, since the expected number is per case. The first two cases use
        // openers of their own that never make a CountedSource, so for them it stays 0.
        released_ = 0;
        // An empty std::function tests as false. Calling it would throw std::bad_function_call.
        if (c.answer) {
            c.answer(service_);
        }
        StageLog log(position_);
        const SpokenOutcome outcome = run(c.open(*this), log);
        const auto* failure = std::get_if<SpokenFailure>(&outcome);
        // Stops here if the outcome is a transcript, as get_if gives null then and the checks
        // below read through the pointer.
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->stage, c.stage);
        EXPECT_EQ(failure->error.kind, c.kind);
        EXPECT_FALSE(failure->error.message.empty());
        EXPECT_EQ(log.stages, c.stages);
        EXPECT_EQ(released_, c.released);
    }
}

// The phrase must start within 10 s of audio after the calibration.
TEST_F(SpokenRequestTest, ThePhraseMustStartWithinTenSeconds) {
    struct Case {
        double quiet;
        bool heard;
    };
    // The tone starts 3 + quiet seconds into the source and calibration takes about the first 3,
    // so speech comes about 8.5 s into listening in the first case, inside the limit, and about 11
    // s in the second, outside it.
    for (const Case c : {Case{8.5, true}, Case{11.0, false}}) {
        SCOPED_TRACE(c.quiet);
        StageLog log(position_);
        const SpokenOutcome outcome = run(opener(utterance(c.quiet)), log);
        EXPECT_EQ(std::holds_alternative<Alternatives>(outcome), c.heard);
    }
}

// No limit lets a long phrase end by itself; a limit cuts it there.
TEST_F(SpokenRequestTest, ThePhraseLimitCutsALongPhrase) {
    struct Case {
        std::optional<double> limit;
        double shortest;
        double longest;
    };
    // The tone lasts 8 s. Without a limit the phrase must hold all of it, with up to 2 s more for
    // what is recorded around it; with a limit of 2 or 5 s it must reach the limit and pass it by
    // no more than a second.
    const Case cases[] = {{std::nullopt, 8.0, 10.0}, {2.0, 2.0, 3.0}, {5.0, 5.0, 6.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit.value_or(0));
        StageLog log(position_);
        const SpokenOutcome outcome = run(opener(utterance(1.0, 8.0)), log, c.limit);
        EXPECT_TRUE(std::holds_alternative<Alternatives>(outcome));
        EXPECT_GE(log.phraseSeconds, c.shortest);
        EXPECT_LE(log.phraseSeconds, c.longest);
    }
}

// Notes the stages and counts the level reports; asks to stop at a given chunk (as a user
// pressing Escape while the recogniser reads) or once the service holds the upload.
class Stopper final : public SpokenRequestObserver {
public:
    // Both triggers are optional. With neither given, this only counts and notes, as the level
    // test below uses it.
    Stopper(std::optional<std::size_t> atChunk, const rigs::LocalSpeechService* duringUpload)
        : atChunk_(atChunk), service_(duringUpload) {}
    // A std::thread that is destroyed while joinable ends the program, so the wait is joined here,
    // also when an assertion has left the test early. The body runs before the members are
    // destroyed, so stop is still there for the thread.
    ~Stopper() override {
        if (waiter_.joinable()) {
            waiter_.join();
        }
    }
    void calibrating() override { stages.emplace_back("calibrating"); }
    void listening() override { stages.emplace_back("listening"); }
    void transcribing(const Recording&) override {
        stages.emplace_back("transcribing");
        if (service_ != nullptr) {
            // The wait has a thread of its own so that this callback can return and the upload go
            // ahead. The count is taken before the thread starts, so only a request that arrives
            // from now on triggers the stop.
            waiter_ = std::thread([this, before = service_->requestCount()] {
                while (service_->requestCount() == before) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                stop.request_stop();
            });
        }
    }
    void level(const ChunkLevel& chunk) override {
        // Counted before the comparison, so chunks are numbered from 1 and chunk 10 is the tenth
        // one read. Calibration chunks count as well.
        ++levels;
        EXPECT_GE(chunk.threshold, 50.0);
        if (atChunk_ && levels == *atChunk_) {
            stop.request_stop();
        }
    }

    // Public so that a test can take the token from it, or ask for the stop before the request
    // begins.
    std::stop_source stop;
    std::vector<std::string> stages;
    std::size_t levels = 0;

private:
    std::optional<std::size_t> atChunk_;
    const rigs::LocalSpeechService* service_;
    std::thread waiter_;
};

TEST_F(SpokenRequestTest, ReportsTheLevelOfEveryChunkHeard) {
    Stopper observer(std::nullopt, nullptr);
    SpokenRequest request(recogniser_, opener(utterance()), service(), std::nullopt);
    const SpokenOutcome outcome = request.run(observer, observer.stop.get_token());
    ASSERT_TRUE(std::holds_alternative<Alternatives>(outcome));
    // Each report must stand for one full chunk: a chunk read without a report, or reported twice,
    // would make the two sides differ.
    EXPECT_EQ(observer.levels * kChunk, position_);
}

// A stop ends the stage under way: nothing more is read, nothing is sent unless the upload had
// begun, the source is released, and the next request works.
TEST_F(SpokenRequestTest, AStopEndsTheStageUnderWay) {
    struct Case {
        const char* name;
        bool before;                        // asked before the request began
        std::optional<std::size_t> atChunk; // calibration reads chunks 1-46, then listening
        bool duringUpload;
        SpokenStage stage;
        std::vector<std::string> stages;
        std::size_t requests; // that reached the service
    };
    // Calibration's 46 chunks cover about 3 s, which places the others. Chunk 52 ends near 3.4 s,
    // in the quiet before the tone; chunk 66 near 4.3 s, inside the tone that runs from 4.0 to 5.2
    // s; chunk 96 near 6.3 s, in the silence after it.
    const Case cases[] = {
        {"before it begins", true, std::nullopt, false, SpokenStage::Opening, {}, 0},
        {"calibrating", false, 10, false, SpokenStage::Calibrating, {"calibrating"}, 0},
        {"waiting for the phrase",
         false,
         52,
         false,
         SpokenStage::Listening,
         {"calibrating", "listening"},
         0},
        {"recording the phrase",
         false,
         66,
         false,
         SpokenStage::Listening,
         {"calibrating", "listening"},
         0},
        {"at the last chunk of the phrase",
         false,
         96,
         false,
         SpokenStage::Listening,
         {"calibrating", "listening"},
         0},
        {"a hung upload",
         false,
         std::nullopt,
         true,
         SpokenStage::Transcribing,
         {"calibrating", "listening", "transcribing"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened_ = released_ = 0;
        position_ = 0;
        // A new service for each case, so its request count starts at zero. It gives no answer and
        // the time limit is a full minute, so in the upload case it is the stop that ends the
        // wait.
        rigs::LocalSpeechService hanging;
        hanging.answerNothing();
        ServiceSettings settings = service();
        settings.endpoint = hanging.url();
        settings.totalTimeout = std::chrono::milliseconds(60000);
        {
            Stopper observer(c.atChunk, c.duringUpload ? &hanging : nullptr);
            if (c.before) {
                observer.stop.request_stop();
            }
            SpokenRequest request(recogniser_, opener(utterance()), settings, std::nullopt);
            const SpokenOutcome outcome = request.run(observer, observer.stop.get_token());
            const auto* failure = std::get_if<SpokenFailure>(&outcome);
            ASSERT_NE(failure, nullptr);
            EXPECT_EQ(failure->stage, c.stage);
            EXPECT_EQ(failure->error.kind, ErrorKind::Cancelled) << failure->error.message;
            EXPECT_EQ(observer.stages, c.stages);
            if (c.atChunk) {
                // The stop is asked for while chunk number atChunk is being reported, and the
                // source must not have moved since. For chunk 96 this also means that a stop wins
                // over a phrase that has just ended.
                EXPECT_EQ(position_, *c.atChunk * kChunk);
            }
        }
        // The request and its observer are gone by now, so a source opened must have been
        // released. A stop asked beforehand gives 0 for both, as the opener is not even called.
        EXPECT_EQ(released_, opened_);
        EXPECT_EQ(opened_, c.before ? 0 : 1);
        // Checked before the next request, which goes to the same service and would add to the
        // count.
        EXPECT_EQ(hanging.requestCount(), c.requests);

        // The same service now answers, and the same recogniser is used again, so anything the
        // cancelled request left behind in either would show here.
        hanging.answerTranscript("সাত");
        StageLog log(position_);
        SpokenRequest next(recogniser_, opener(utterance()), settings, std::nullopt);
        const SpokenOutcome again = next.run(log);
        ASSERT_TRUE(std::holds_alternative<Alternatives>(again));
        EXPECT_EQ(std::get<Alternatives>(again), Alternatives{"সাত"});
    }
}

} // namespace
} // namespace tarnivo::speech
