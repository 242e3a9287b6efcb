// Transcription against the local recognition service: the upload, and every kind of answer.
#include "rigs/local_speech_service.h"
#include "rigs/loopback_listener.h"
#include "rigs/scoped_environment.h"
#include "rigs/test_sounds.h"
#include "speech/transcriber.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <thread>

namespace tarnivo::speech {
namespace {

using rigs::LocalSpeechService;

// Runs transcribe against a service on loopback and compares its outcome with what that service
// received. In the fixture's tests the answer is chosen first, because transcribe returns only
// when the exchange has ended; the call then uses settings() to reach service_. The remaining
// tests build their own settings, for a refused connection, a forbidden address, an empty
// recording and the environment's variables. Failures are told apart by error kind and, where
// several causes share a kind, by the words of the message.
constexpr const char* kKey = "test-key-7f3a9";

// GoogleTest builds a new fixture for each test, so request counts start from zero and no answer
// carries over from another test.
class Transcription : public ::testing::Test {
protected:
    // Returns a new object at each call, so a test can change a limit in its copy alone. The total
    // limit of 1.5 seconds is what ends an exchange with a silent service.
    ServiceSettings settings() const {
        ServiceSettings s;
        s.endpoint = service_.url();
        s.key = kKey;
        s.connectTimeout = std::chrono::milliseconds(2000);
        s.totalTimeout = std::chrono::milliseconds(1500);
        return s;
    }

    // Half a second of faint noise, 1.2 seconds of a much louder tone and another half second of
    // noise: 2.2 seconds in all.
    const Recording recording_{16000,
                               rigs::concat({rigs::whiteNoise(0.5, 200), rigs::tone(1.2, 220, 9000),
                                             rigs::whiteNoise(0.5, 200)})};
    LocalSpeechService service_;
};

TEST_F(Transcription, UploadsTheRecordingAsFlacAndGivesTheTranscriptUnchanged) {
    service_.answerTranscript("দুই যোগ তিন");
    auto text = transcribe(recording_, "bn", settings());
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(text.value(), Alternatives{"দুই যোগ তিন"});

    const auto request = service_.lastRequest();
    ASSERT_TRUE(request.has_value());
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // element.
    EXPECT_TRUE(request->problems.empty()) << request->problems.front();
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, "/speech-api/v2/recognize");
    EXPECT_EQ(request->query.at("client"), "chromium");
    EXPECT_EQ(request->query.at("lang"), "bn");
    EXPECT_EQ(request->query.at("key"), kKey);
    EXPECT_EQ(request->query.at("pFilter"), "0");
    // The rate travels twice, in the content type and inside the FLAC data, and both must match
    // the recording.
    EXPECT_EQ(request->contentType, "audio/x-flac; rate=16000");
    EXPECT_EQ(request->flacRate, 16000u);
    // FLAC is lossless, so the decoded samples must equal the recorded ones exactly, without a
    // tolerance.
    EXPECT_EQ(request->samples, recording_.samples);
}

TEST_F(Transcription, SendsTheRateOfTheRecording) {
    // A rate unlike the fixture's 16000, so a fixed rate anywhere in the upload would show. The
    // tone is generated at 22050 too, to keep samples and rate consistent.
    const Recording other{22050, rigs::tone(1.0, 300, 5000, 22050)};
    auto text = transcribe(other, "bn", settings());
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(service_.lastRequest()->contentType, "audio/x-flac; rate=22050");
    EXPECT_EQ(service_.lastRequest()->samples, other.samples);
}

TEST_F(Transcription, EveryAnswerMapsToItsOutcome) {
    struct Case {
        const char* name;
        std::function<void(LocalSpeechService&)> answer;
        std::optional<ErrorKind> failure; // none: a transcript
    };
    // N is for a well-formed answer that holds no words, F for an answer that is missing, refused
    // or unusable.
    const auto N = ErrorKind::NotUnderstood;
    const auto F = ErrorKind::ServiceFailed;
    // The garbage row passes its length, 4, because the text begins with a null byte and would
    // otherwise become an empty string. The 50,000,000-byte answer comes both with and without a
    // length, so the size has to be limited while reading as well as from the header.
    const std::vector<Case> cases = {
        {"transcript", [](auto& s) { s.answerTranscript("পাঁচ গুণ ছয়"); }, std::nullopt},
        {"empty result", [](auto& s) { s.answerEmptyResult(); }, N},
        {"no alternatives",
         [](auto& s) { s.answerRaw(200, "{\"result\":[{\"alternative\":[]}]}\n"); }, N},
        {"HTTP 500", [](auto& s) { s.answerHttpError(500); }, F},
        {"HTTP 403", [](auto& s) { s.answerHttpError(403); }, F},
        {"HTTP 429", [](auto& s) { s.answerHttpError(429); }, F},
        {"redirect", [](auto& s) { s.answerRaw(302, ""); }, F},
        {"malformed", [](auto& s) { s.answerMalformed(); }, F},
        {"binary garbage", [](auto& s) { s.answerRaw(200, std::string("\0\xff\x01{", 4)); }, F},
        {"no answer", [](auto& s) { s.answerNothing(); }, F},
        {"huge, with length", [](auto& s) { s.answerHuge(50'000'000, true); }, F},
        {"huge, without length", [](auto& s) { s.answerHuge(50'000'000, false); }, F},
    };
    for (const Case& c : cases) {
        // Replaces the previous row's answer; the one service is used for the whole table.
        c.answer(service_);
        auto text = transcribe(recording_, "bn", settings());
        if (!c.failure) {
            ASSERT_TRUE(text.ok()) << c.name << ": " << text.error().message;
            EXPECT_EQ(text.value().front(), "পাঁচ গুণ ছয়");
            continue;
        }
        ASSERT_FALSE(text.ok()) << c.name;
        EXPECT_EQ(text.error().kind, *c.failure) << c.name << ": " << text.error().message;
        // The key is part of the request's query, so a message quoting the address would reveal
        // it. Looking for "key=" as well catches a key that was encoded or cut short.
        EXPECT_EQ(text.error().message.find(kKey), std::string::npos) << c.name;
        EXPECT_EQ(text.error().message.find("key="), std::string::npos) << c.name;
    }
}

TEST_F(Transcription, TheWaitIsBoundedAndSaysSo) {
    service_.answerNothing();
    ServiceSettings s = settings();
    // The message must give the limit that was set: 500 milliseconds reads as 0.5 seconds.
    s.totalTimeout = std::chrono::milliseconds(500);
    auto text = transcribe(recording_, "bn", s);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().kind, ErrorKind::ServiceFailed);
    EXPECT_NE(text.error().message.find("did not answer within 0.5 seconds"), std::string::npos)
        << text.error().message;
}

TEST_F(Transcription, AStopBeforeTheUploadSendsNothing) {
    std::stop_source stop;
    stop.request_stop();
    auto text = transcribe(recording_, "bn", settings(), stop.get_token());
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().kind, ErrorKind::Cancelled);
    // The error kind alone would not show when the stop was noticed; the zero count shows that it
    // was before any request arrived.
    EXPECT_EQ(service_.requestCount(), 0u);
}

// A service that never answers: a stop abandons the wait long before the time limit, the
// service sees the connection closed, and the next exchange works.
TEST_F(Transcription, AStopAbandonsAHungExchangeAndTheNextOneWorks) {
    service_.answerNothing();
    ServiceSettings s = settings();
    // With a minute allowed, the time limit plays no part: running into it would give
    // ServiceFailed, not Cancelled.
    s.totalTimeout = std::chrono::milliseconds(60000);
    std::stop_source stop;
    // transcribe blocks this thread until it ends, so the stop has to come from another one.
    std::thread user([&] {
        // Stopping before the request has arrived would only repeat the test above, where nothing
        // is sent.
        while (service_.requestCount() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // well into the wait
        stop.request_stop();
    });
    auto text = transcribe(recording_, "bn", s, stop.get_token());
    // Joined before the first ASSERT, which returns from the test on failure: destroying a thread
    // that is still joinable ends the whole program.
    user.join();
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().kind, ErrorKind::Cancelled) << text.error().message;

    service_.answerTranscript("সাত");
    auto next = transcribe(recording_, "bn", settings());
    ASSERT_TRUE(next.ok()) << next.error().message;
    EXPECT_EQ(next.value(), Alternatives{"সাত"});
    // One hung request and one answered: the abandoned upload was not sent again.
    EXPECT_EQ(service_.requestCount(), 2u);
}

// Each failure is told as what it was, not as another one or as curl's bare words.
TEST_F(Transcription, FailuresSayWhatWentWrong) {
    // With its queue full, this listener leaves a new connection attempt pending instead of
    // refusing it. It has to outlive the loop, as the first case connects to it.
    testing::LoopbackListener full(0);
    ASSERT_TRUE(full.fillQueue());
    const std::string unanswered = "http://127.0.0.1:" + std::to_string(full.port()) + "/r";
    struct Case {
        const char* name;
        std::function<void(LocalSpeechService&, ServiceSettings&)> setUp;
        const char* says;
        const char* mustNotSay;
    };
    // In the first case the connect limit, 0.3 seconds, runs out long before the total of 10, so
    // the message must name the connection. The second lets the connection succeed and withholds
    // the answer. The phrase ruled out in each case belongs to a different failure; curl can
    // report an oversized header as a lack of memory.
    const std::vector<Case> cases = {
        {"no connection within the connect time-out",
         [&](auto&, auto& s) {
             s.endpoint = unanswered;
             s.connectTimeout = std::chrono::milliseconds(300);
             s.totalTimeout = std::chrono::milliseconds(10000);
         },
         "No connection to the speech service could be made within 0.3 seconds", "did not answer"},
        {"no answer within the total time-out",
         [](auto& service, auto& s) {
             service.answerNothing();
             s.totalTimeout = std::chrono::milliseconds(500);
         },
         "did not answer within 0.5 seconds", "No connection"},
        {"a header larger than curl takes",
         [](auto& service, auto&) { service.answerHugeHeader(200 * 1024); },
         "a header too large to read", "Out of memory"},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh settings, so the shortened limits and the other endpoint do
        // not reach the next one.
        ServiceSettings s = settings();
        c.setUp(service_, s);
        auto text = transcribe(recording_, "bn", s);
        ASSERT_FALSE(text.ok()) << c.name;
        EXPECT_EQ(text.error().kind, ErrorKind::ServiceFailed) << c.name;
        EXPECT_NE(text.error().message.find(c.says), std::string::npos)
            << c.name << ": " << text.error().message;
        EXPECT_EQ(text.error().message.find(c.mustNotSay), std::string::npos)
            << c.name << ": " << text.error().message;
    }
}

TEST_F(Transcription, TheLanguageIsSentAsGiven) {
    // The expected language is set before each call, so these pairs must stay in order. "en-US"
    // has to keep its capitals and region.
    service_.expectLanguage("en-US");
    EXPECT_TRUE(transcribe(recording_, "en-US", settings()).ok());
    service_.expectLanguage("bn");
    EXPECT_TRUE(transcribe(recording_, "bn", settings()).ok());
    EXPECT_EQ(service_.requestCount(), 2u);
}

TEST(TranscriptionWithoutService, FailsCleanlyWhenNothingListens) {
    // A loopback port that was free a moment ago: the connection is refused.
    const int port = testing::closedLoopbackPort();
    // Zero means that no port was found, and the address built from it would test nothing.
    ASSERT_NE(port, 0);

    ServiceSettings s;
    s.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/r";
    s.key = kKey;
    auto text = transcribe(Recording{16000, rigs::tone(0.5, 300, 5000)}, "bn", s);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().kind, ErrorKind::ServiceFailed);
    // A refused connection has its own wording, distinct from one that ran out of time.
    EXPECT_NE(text.error().message.find("could not be reached"), std::string::npos)
        << text.error().message;
}

TEST(TranscriptionWithoutService, RefusesPlainHttpToOtherComputersBeforeConnecting) {
    ServiceSettings s;
    s.endpoint = "http://speech.invalid/speech-api/v2/recognize";
    auto text = transcribe(Recording{16000, rigs::tone(0.5, 300, 5000)}, "bn", s);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().kind, ErrorKind::ServiceFailed);
    EXPECT_NE(text.error().message.find("https://"), std::string::npos);
}

TEST(TranscriptionWithoutService, AnEmptyRecordingIsNotSent) {
    ServiceSettings s;
    // The address is one that serviceUrl accepts, so the NotUnderstood below comes from the empty
    // recording and not from a refused endpoint.
    s.endpoint = "http://127.0.0.1:9/r";
    auto text = transcribe(Recording{16000, {}}, "bn", s);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().kind, ErrorKind::NotUnderstood);
}

TEST(TranscriptionFromEnvironment, UsesTheUrlAndKeyOfTheEnvironment) {
    LocalSpeechService service;
    service.answerTranscript("সাত");
    // Both variables must be in place before fromEnvironment reads them in the call below.
    rigs::ScopedEnvironment url("TARNIVO_SPEECH_URL", service.url());
    rigs::ScopedEnvironment key("TARNIVO_SPEECH_KEY", "from-the-environment");
    auto text = transcribe(Recording{16000, rigs::tone(1.0, 300, 5000)}, "bn",
                           ServiceSettings::fromEnvironment());
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(text.value(), Alternatives{"সাত"});
    EXPECT_EQ(service.lastRequest()->query.at("key"), "from-the-environment");
}

#ifndef _WIN32
// A script that sets TARNIVO_SPEECH_URL but leaves it empty gets an error naming the variable,
// and the recording goes nowhere: not to the public service, nor to a settings file's address.
// POSIX only: a Windows program cannot set a variable to "" (_putenv_s removes it).
TEST(TranscriptionFromEnvironment, AnEmptyUrlIsAnErrorAndNothingIsSent) {
    LocalSpeechService service;
    ServiceSettings fromFile;
    // The file names a service that really listens, so a fallback to the file's address would show
    // up in the request count at the end.
    fromFile.endpoint = service.url();
    rigs::ScopedEnvironment url("TARNIVO_SPEECH_URL", "");
    const ServiceSettings settings = ServiceSettings::withEnvironment(fromFile);
    ASSERT_NE(settings.endpoint, ServiceSettings::defaultEndpoint());
    ASSERT_TRUE(ServiceSettings::fromEnvironment().endpoint.empty());

    // The same complaint is available from the settings alone, before there is a recording to
    // send.
    const auto usable = checkEndpoint(settings);
    ASSERT_FALSE(usable.ok());
    EXPECT_NE(usable.error().message.find("TARNIVO_SPEECH_URL"), std::string::npos);
    const Recording recording{16000, rigs::tone(1.0, 300, 5000)};
    // Both transcriptions run while the list is being built, before the first check in the loop.
    for (const auto& text : {transcribe(recording, "bn", settings),
                             transcribe(recording, "bn", ServiceSettings::fromEnvironment())}) {
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().kind, ErrorKind::ServiceFailed);
        EXPECT_NE(text.error().message.find("TARNIVO_SPEECH_URL is set but empty"),
                  std::string::npos)
            << text.error().message;
    }
    EXPECT_EQ(service.requestCount(), 0u);
}
#endif

} // namespace
} // namespace tarnivo::speech
