// The three recognition protocols against the local stand-in: what each request carries, and
// each way the service answers or fails, down to the line the window shows.
#include "rigs/local_speech_service.h"
#include "rigs/test_sounds.h"
#include "speech/service_protocol.h"
#include "speech/transcriber.h"
#include "ui/failure_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnivo::speech {
namespace {

using rigs::LocalSpeechService;
using Protocol = LocalSpeechService::Protocol;

// The key is an unusual string on purpose: the outcome test searches error messages and window
// lines for it, so a match there means the key leaked.
constexpr const char* kKey = "secret-key-5c1e";

// Whatever is neither Cloud nor OpenAi counts as Web, so a further protocol needs its own branch
// here. The result picks the default settings and also names the test instances.
ServiceKind kindOf(Protocol protocol) {
    return protocol == Protocol::Cloud    ? ServiceKind::Cloud
           : protocol == Protocol::OpenAi ? ServiceKind::OpenAi
                                          : ServiceKind::Web;
}

// Starts from the kind's defaults and then points them at the local service. The key is always
// set, so a test that wants none clears it afterwards.
ServiceSettings settingsFor(const LocalSpeechService& service, Protocol protocol) {
    ServiceSettings s = ServiceSettings::defaultsFor(kindOf(protocol));
    s.endpoint = service.url();
    s.key = kKey;
    s.connectTimeout = std::chrono::milliseconds(2000);
    // The case in which the service never answers has to run into this limit, so it decides how
    // long that case takes. Every other answer must arrive within it.
    s.totalTimeout = std::chrono::milliseconds(700);
    return s;
}

// A tone between two stretches of quiet noise, shared by the tests and never changed, so what
// arrives can be compared with it sample for sample.
const Recording kRecording{16000,
                           rigs::concat({rigs::whiteNoise(0.4, 200), rigs::tone(1.0, 220, 9000),
                                         rigs::whiteNoise(0.4, 200)})};

// Holds no state; it exists so that each TEST_P below runs once per protocol, read with
// GetParam().
class EachProtocol : public ::testing::TestWithParam<Protocol> {};

TEST_P(EachProtocol, SendsTheRecordingInTheServicesOwnFormAndReadsItsAnswer) {
    LocalSpeechService service(GetParam());
    // Makes success depend on the key: if the request did not carry it where this protocol's
    // service looks, the answer would be a refusal instead of the transcript.
    service.requireKey(kKey);
    service.answerTranscript("দুই যোগ তিন");
    auto text = transcribe(kRecording, "bn", settingsFor(service, GetParam()));
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(text.value(), Alternatives{"দুই যোগ তিন"});

    const auto request = service.lastRequest();
    ASSERT_TRUE(request.has_value());
    // Each problem the service noted becomes a failure of its own without ending the test, so one
    // run shows them all.
    for (const auto& problem : request->problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(request->key, kKey);
    EXPECT_EQ(request->flacRate, 16000u);
    // FLAC is lossless, so the decoded samples must equal the recording exactly, with no
    // tolerance.
    EXPECT_EQ(request->samples, kRecording.samples);
    // The same "bn" goes in each time, but Cloud must send it as "bn-BD". The key's place differs
    // too: OpenAi carries it as a Bearer header and must keep it out of the query, while Cloud
    // must not use that header.
    switch (GetParam()) {
    case Protocol::Web:
        EXPECT_EQ(request->path, "/speech-api/v2/recognize");
        EXPECT_EQ(request->language, "bn");
        break;
    case Protocol::Cloud:
        EXPECT_EQ(request->path, "/v1/speech:recognize");
        EXPECT_EQ(request->language, "bn-BD");
        EXPECT_EQ(request->headers.count("authorization"), 0u);
        break;
    case Protocol::OpenAi:
        EXPECT_EQ(request->path, "/v1/audio/transcriptions");
        EXPECT_EQ(request->language, "bn");
        EXPECT_EQ(request->headers.at("authorization"), std::string("Bearer ") + kKey);
        EXPECT_EQ(request->query.count("key"), 0u);
        EXPECT_FALSE(request->form.at("model").empty());
        break;
    }
}

// A local server needs no key: none is sent, in no form.
TEST(OpenAiProtocol, WithoutAKeyNoAuthorizationIsSent) {
    LocalSpeechService service(Protocol::OpenAi);
    ServiceSettings s = settingsFor(service, Protocol::OpenAi);
    // Cleared after settingsFor, which would otherwise fill it in. The service is not told to
    // require a key here, so a request without one is answered.
    s.key.clear();
    auto text = transcribe(kRecording, "bn", s);
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(service.lastRequest()->headers.count("authorization"), 0u);
    EXPECT_TRUE(service.lastRequest()->problems.empty());
}

// One scripted answer and the outcome expected of it. The last two fields are compared only when
// kind is ServiceFailed.
struct Case {
    const char* name;
    std::function<void(LocalSpeechService&)> answer;
    std::optional<ErrorKind> kind; // none: the transcript
    ServiceProblem problem = ServiceProblem::Other;
    // Stays 0 where the failure is not an HTTP error: the body "[1,2]" comes with status 200, yet
    // the error must report 0.
    long status = 0;
};

TEST_P(EachProtocol, EveryAnswerMapsToItsOutcomeAndLine) {
    const auto F = ErrorKind::ServiceFailed;
    const std::vector<Case> cases = {
        {"transcript", [](auto& s) { s.answerTranscript("পাঁচ গুণ ছয়"); }, std::nullopt},
        {"nothing heard", [](auto& s) { s.answerEmptyResult(); }, ErrorKind::NotUnderstood},
        {"wrong key",
         [](auto& s) {
             // A good transcript is set as well, so the key is the one thing that can make this
             // request fail.
             s.answerTranscript("পাঁচ");
             s.requireKey("another-key");
         },
         F, ServiceProblem::HttpStatus, GetParam() == Protocol::OpenAi ? 401 : 403},
        {"HTTP 401", [](auto& s) { s.answerHttpError(401); }, F, ServiceProblem::HttpStatus, 401},
        {"HTTP 403", [](auto& s) { s.answerHttpError(403); }, F, ServiceProblem::HttpStatus, 403},
        {"429, Retry-After", [](auto& s) { s.answerRateLimited(30); }, F,
         ServiceProblem::HttpStatus, 429},
        {"HTTP 500", [](auto& s) { s.answerHttpError(500); }, F, ServiceProblem::HttpStatus, 500},
        {"malformed", [](auto& s) { s.answerMalformed(); }, F, ServiceProblem::Unexpected},
        {"JSON of another shape", [](auto& s) { s.answerRaw(200, "[1,2]"); }, F,
         ServiceProblem::Unexpected},
        {"slow", [](auto& s) { s.answerNothing(); }, F, ServiceProblem::TooSlow},
    };
    for (const Case& c : cases) {
        // A new service for each case, so an answer or a required key set by one case cannot reach
        // the next.
        LocalSpeechService service(GetParam());
        c.answer(service);
        auto text = transcribe(kRecording, "bn", settingsFor(service, GetParam()));
        if (!c.kind) {
            ASSERT_TRUE(text.ok()) << c.name << ": " << text.error().message;
            EXPECT_EQ(text.value().front(), "পাঁচ গুণ ছয়");
            continue;
        }
        ASSERT_FALSE(text.ok()) << c.name;
        const Error& error = text.error();
        EXPECT_EQ(error.kind, *c.kind) << c.name << ": " << error.message;
        // Checked before the kind is looked at, so that the message of a NotUnderstood error is
        // searched for the key too.
        EXPECT_EQ(error.message.find(kKey), std::string::npos) << c.name;
        if (error.kind != ErrorKind::ServiceFailed) {
            continue;
        }
        EXPECT_EQ(error.problem, c.problem) << c.name << ": " << error.message;
        EXPECT_EQ(error.httpStatus, c.status) << c.name;
        const std::string line = serviceFailureLine(error).toStdString();
        EXPECT_EQ(line.find(kKey), std::string::npos) << c.name;
        // The branches go by status first, then by problem for the cases whose status is 0. "wrong
        // key" lands here as well, through its 401 or 403. A new case with another status needs
        // its own branch, or its line is searched only for the key.
        if (c.status == 401 || c.status == 403) {
            EXPECT_NE(line.find("চাবিটি (key) গ্রহণ করেনি"), std::string::npos) << c.name << line;
        } else if (c.status == 429) {
            // The 30 given to answerRateLimited must come back as the error's seconds and appear
            // in the line in Bengali digits, ৩০.
            EXPECT_EQ(error.seconds, 30.0) << c.name;
            EXPECT_NE(line.find("৩০ সেকেন্ড পরে আবার চেষ্টা করুন"), std::string::npos)
                << c.name << line;
        } else if (c.status == 500) {
            EXPECT_NE(line.find("সমস্যা হয়েছে (HTTP ৫০০)"), std::string::npos) << c.name << line;
        } else if (c.problem == ServiceProblem::Unexpected) {
            EXPECT_EQ(line, "কথা চেনার সার্ভিসের উত্তর পড়া যায়নি।") << c.name;
        } else if (c.problem == ServiceProblem::TooSlow) {
            EXPECT_NE(line.find("উত্তর দেয়নি"), std::string::npos) << c.name << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, EachProtocol,
                         ::testing::Values(Protocol::Web, Protocol::Cloud, Protocol::OpenAi),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs each to be unique, so serviceKindName must keep to
                             // that.
                             return std::string(serviceKindName(kindOf(param.param)));
                         });

// The answers' readers on their own: what each service sends when it heard something, nothing,
// or something else.
TEST(ProtocolAnswers, EachReaderTakesItsServicesAnswers) {
    struct Row {
        ServiceKind kind;
        const char* body;
        std::optional<Alternatives> transcripts; // none: NotUnderstood
        // Tells the two failures apart: true expects ServiceFailed, false NotUnderstood. It is not
        // read when transcripts are given.
        bool unreadable = false;
    };
    // Pieces are joined with one blank: "দুই যোগ" and "তিন" give "দুই যোগ তিন". A Cloud answer
    // without "results" means nothing was heard, but "results" of the wrong type is unreadable.
    const Row rows[] = {
        {ServiceKind::Cloud, R"({"results":[{"alternatives":[{"transcript":"দুই"}]}]})",
         Alternatives{"দুই"}},
        {ServiceKind::Cloud,
         R"({"results":[{"alternatives":[{"transcript":"দুই যোগ"}]},)"
         R"({"alternatives":[{"transcript":"তিন"}]}]})",
         Alternatives{"দুই যোগ তিন"}},
        // Alternatives of a whole in pieces: the n-th of each, or a piece's best where it has
        // fewer; the same words twice are offered once.
        {ServiceKind::Cloud,
         R"({"results":[{"alternatives":[{"transcript":"দুই জোগ"},{"transcript":"দুই যোগ"},)"
         R"({"transcript":"দুই জোগ"}]},{"alternatives":[{"transcript":"তিন"}]}]})",
         Alternatives{"দুই জোগ তিন", "দুই যোগ তিন"}},
        {ServiceKind::Cloud,
         R"({"results":[{"alternatives":[{"transcript":"পাঁচ বাগ দুই"},{"transcript":""},)"
         R"({"transcript":"পাঁচ ভাগ দুই","confidence":0.4}]}]})",
         Alternatives{"পাঁচ বাগ দুই", "পাঁচ ভাগ দুই"}},
        {ServiceKind::Cloud, R"({"totalBilledTime":"1s"})", std::nullopt},
        {ServiceKind::Cloud, R"({"results":[{"alternatives":[]}]})", std::nullopt},
        {ServiceKind::Cloud, R"({"results":{}})", std::nullopt, true},
        {ServiceKind::Cloud, R"({"results":[{"alternatives":[{"transcript":5}]}]})", std::nullopt,
         true},
        {ServiceKind::OpenAi, R"({"text":" দুই যোগ তিন\n"})", Alternatives{"দুই যোগ তিন"}},
        {ServiceKind::OpenAi, R"({"text":"  "})", std::nullopt},
        {ServiceKind::OpenAi, R"({"error":"model not loaded"})", std::nullopt, true},
        {ServiceKind::OpenAi, "দুই যোগ তিন", std::nullopt, true},
    };
    for (const Row& row : rows) {
        // The body goes straight to the reader, with no service or request, so a failure here lies
        // in the parsing alone.
        const auto text = protocolFor(row.kind).transcripts(row.body);
        if (row.transcripts) {
            ASSERT_TRUE(text.ok()) << row.body;
            EXPECT_EQ(text.value(), *row.transcripts);
            continue;
        }
        ASSERT_FALSE(text.ok()) << row.body;
        EXPECT_EQ(text.error().kind,
                  row.unreadable ? ErrorKind::ServiceFailed : ErrorKind::NotUnderstood)
            << row.body;
    }
}

TEST(Base64, MatchesTheStandardsExamples) {
    // The rows cover each padding length: one byte left over gives "==", two give "=", none gives
    // no padding. The last row needs its explicit length 3, since the string would otherwise end
    // at the zero byte; ff fe 00 splits into 63, 63, 56, 0, which is "//4A".
    const std::pair<std::string, std::string> rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, coded] : rows) {
        // Converting each char to uint8_t keeps its bits, so "\xff" becomes 255 even where char is
        // signed.
        const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(base64(bytes), coded) << coded;
    }
}

} // namespace
} // namespace tarnivo::speech
