// tarnivo-calc --audio and --listen: what is printed, the exit status, and the microphone
// released on every way out.
#include "cli/audio_command.h"
#include "rigs/heard_alternatives.h"
#include "rigs/hostile_texts.h"
#include "rigs/local_speech_service.h"
#include "rigs/scoped_environment.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "settings/key_store.h"
#include "speech/microphone.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <sstream>

namespace tarnivo::cli {
namespace {

namespace fs = std::filesystem;
using rigs::LocalSpeechService;
using rigs::Samples;
using rigs::ScopedEnvironment;

// The speech is synthesised on first use and then shared by all tests of the process, as making it
// takes outside programs. A failed synthesis gives empty samples instead of an error here; the
// fixture's SetUp checks for that, so a test body can rely on the words being there.
const Samples& spokenTwoPlusThree() {
    static const Samples speech = [] {
        auto s = rigs::bengaliSpeech("দুই যোগ তিন");
        return s ? *s : Samples{};
    }();
    return speech;
}

// Room noise (3 s for the calibration and a little more), the words, then silence.
Samples utterance(const Samples& words) {
    // The noise comes first because the command measures the room before it listens: 3.5 s leaves
    // half a second between the 3 s of measuring and the first word. Words without this lead fail
    // as too short, as the "too short" row below shows.
    return rigs::concat({rigs::whiteNoise(3.5, 150), words, rigs::silence(2.0)});
}

// One run of the command as a caller sees it. The two outputs are kept apart, so that a test can
// compare standard output exactly and search standard error for a part of a message.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the command in this process, without a key store of its own; the keyring test calls
// runAudioCommand directly because it has to pass one.
CommandRun run(const Options& options) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runAudioCommand(options, out, err);
    return {status, out.str(), err.str()};
}

// The problem spoken in a WAV file, or into the microphone.
Options fromFile(const fs::path& wav, Options options = {}) {
    // The options come by value, so a test can hand over the same object again, and whatever it
    // set beforehand (JSON, service, previous answer) is kept beside the file.
    options.wavFile = wav.string();
    return options;
}
// The limit is in seconds; nullopt passes none on. The sound comes from whichever microphone rig
// the test has set up, which must therefore live until the run has ended.
Options fromMicrophone(std::optional<double> phraseLimit, Options options = {}) {
    options.listen = true;
    options.phraseLimit = phraseLimit;
    return options;
}

// Gives each test a service of its own, the environment variable that leads the command to it, and
// a folder with a WAV file of the spoken problem. GoogleTest builds a new fixture for every test,
// so request counts start at nothing and no answer set in one test reaches another.
class AudioCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = rigs::makeTemporaryFolder("tarnivo-audio");
        // A fatal failure in SetUp keeps the test body from running, so missing speech programs
        // are reported as such and not as a wrong transcript. TearDown still runs and removes the
        // folder.
        ASSERT_FALSE(spokenTwoPlusThree().empty()) << "espeak-ng or sox is missing";
        wav_ = folder_ / "speech.wav";
        ASSERT_TRUE(rigs::writeWav(wav_, utterance(spokenTwoPlusThree()), rigs::kRigRate));
    }
    // Takes along the extra WAV files that tests write into the folder.
    void TearDown() override { fs::remove_all(folder_); }

    // Must be declared before url_, whose initialiser asks it for its address. Members are
    // destroyed in reverse order, so the variable's holder also goes before the service it points
    // to.
    LocalSpeechService service_;
    ScopedEnvironment url_{"TARNIVO_SPEECH_URL", service_.url()};
    fs::path folder_;
    fs::path wav_;
};

// Standard output holds the transcript and, only when there is a value, the result line. Both
// kinds of failure in the table leave the transcript standing and give status 1.
TEST_F(AudioCommand, PrintsTheTranscriptAndTheResultLine) {
    struct Case {
        const char* transcript;
        bool ascii;
        Number prev;
        const char* out;
        int status;
    };
    // The second row shows that ascii changes the digits of the result line and not the words
    // above it. In the third, the word for the answer stands for prev: 21 × 2 = 42, and the Latin
    // 2 of the transcript is printed as a Bengali digit.
    const Case cases[] = {
        {"দুই যোগ তিন", false, 0, "দুই যোগ তিন\n২+৩=৫\n", 0},
        {"দুই যোগ তিন", true, 0, "দুই যোগ তিন\n2+3=5\n", 0},
        {"উত্তর গুণ 2", false, 21, "উত্তর গুণ ২\n২১×২=৪২\n", 0},
        {"পাঁচ ভাগ শূন্য", false, 0, "পাঁচ ভাগ শূন্য\n", 1}, // no result: only the transcript
        {"½ যোগ এক", false, 0, "½ যোগ এক\n", 1},       // translation failure
    };
    for (const Case& c : cases) {
        service_.answerTranscript(c.transcript);
        Options options;
        options.ascii = c.ascii;
        options.prev = c.prev;
        const CommandRun r = run(fromFile(wav_, options));
        EXPECT_EQ(r.out, c.out) << c.transcript << "\n" << r.err;
        EXPECT_EQ(r.status, c.status) << c.transcript;
    }
    // What went up is what the file holds around the words.
    const auto upload = service_.lastRequest();
    ASSERT_TRUE(upload.has_value());
    EXPECT_TRUE(upload->problems.empty());
    // A missing "lang" makes at() throw, which GoogleTest reports as a failure of this test.
    EXPECT_EQ(upload->query.at("lang"), "bn");
}

// The forms people say, heard through the service, are answered as when they are typed, or
// stop with the word that stopped them; none gives a value without its operation.
TEST_F(AudioCommand, SpokenFormsAreAnsweredOrStopAtTheirWord) {
    // An empty `line` also means status 1 and nothing printed after the transcript. An empty
    // `told` checks nothing, since an empty string is found in any text.
    struct Case {
        const char* transcript;
        const char* line; // the result line, or empty when there is none
        const char* told; // on standard error
    };
    // The result line shows the expression that was worked out, not the words. For the remainder
    // of 15 by 4, ÷÷ is the whole-number division: 15÷÷4 is 3, 3×4 is 12, and 15−12 leaves 3. A
    // value that went through ÷ is written with a decimal part, as 3.0 and 6.0, while 9×6 stays
    // 54.
    const Case cases[] = {
        {"নয়ের তৃতীয়াংশ", "9÷3=3.0", ""},
        {"নয়ের ছয়গুণ", "9×6=54", ""},
        {"পনেরোকে চার দিয়ে ভাগ করলে ভাগশেষ", "15-15÷÷4×4=3", ""},
        {"চার, ছয় ও আটের গড়", "(4+6+8)÷3=6.0", ""},
        {"ছয় সাতে কত", "6×7=42", ""},
        {"তিন ডজন", "36=36", ""},
        {"ঋণ সাত শত", "-700=-700", ""},
        {"দশের চেয়ে তিন বেশি", "10+3=13", ""},
        {"একশোর শতকরা দশ ভাগ", "100×10÷100=10.0", ""},
        {"দুই জোগ তিন", "2+3=5", "\"জোগ\" as \"যোগ\""},
        {"সাত গুণ", "", "ends after গুণ"},
        {"সেক ত্রিশ", "", "not supported: \"সেক\""},
        {"আচ্ছা দুই যোগ তিন কলা", "", "not understood: \"কলা\""},
    };
    for (const Case& c : cases) {
        service_.answerTranscript(c.transcript);
        Options options;
        options.ascii = true;
        const CommandRun r = run(fromFile(wav_, options));
        // The newline belongs to the result line, so it is added only when there is one; otherwise
        // a stop would be expected to print an empty line.
        const std::string line = *c.line != '\0' ? std::string(c.line) + "\n" : std::string();
        EXPECT_EQ(r.out, std::string(c.transcript) + "\n" + line) << c.transcript << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.transcript << ": " << r.err;
        EXPECT_EQ(r.status, *c.line != '\0' ? 0 : 1) << c.transcript;
    }
}

// The whole line is compared, so the order of the members is fixed too. The expression has ASCII
// digits although ascii is not set. A speech failure carries neither transcript nor alternatives,
// as nothing was heard that could be named.
TEST_F(AudioCommand, JsonHoldsTheTranscriptOrTheSpeechFailure) {
    Options json;
    json.json = true;
    service_.answerTranscript("দুই যোগ তিন");
    CommandRun r = run(fromFile(wav_, json));
    EXPECT_EQ(r.out, "{\"transcript\":\"দুই যোগ তিন\",\"alternatives\":[\"দুই যোগ তিন\"],"
                     "\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":\"whole\","
                     "\"skipped\":[]}\n");
    EXPECT_EQ(r.status, 0);

    service_.answerEmptyResult();
    r = run(fromFile(wav_, json));
    EXPECT_EQ(r.out, "{\"outcome\":\"speech-failure\",\"error\":\"not-understood\",\"message\":"
                     "\"The speech could not be understood. Please speak clearly and try "
                     "again.\"}\n");
    EXPECT_EQ(r.status, 1);
}

// What the service sends reaches neither output raw: the transcript and the alternatives are
// shown with stand-ins to a person, and kept whole, as JSON escapes, for a program.
TEST_F(AudioCommand, HostileTranscriptsReachNeitherOutputRaw) {
    for (const auto& hostile : rigs::hostileTexts()) {
        // The second alternative is the hostile text with "plus one" after it, so the array has
        // two different entries. The checks below expect the first to be the transcript and both
        // to be listed.
        service_.answerAlternatives(
            {hostile.text, hostile.text + " \u09AF\u09CB\u0997 \u098F\u0995"});
        const CommandRun plain = run(fromFile(wav_));
        EXPECT_TRUE(rigs::shownSafely(plain.out)) << hostile.name << ": " << plain.out;
        EXPECT_TRUE(rigs::shownSafely(plain.err)) << hostile.name << ": " << plain.err;
        EXPECT_NE(plain.out, "") << hostile.name;
        Options json;
        json.json = true;
        const CommandRun r = run(fromFile(wav_, json));
        EXPECT_TRUE(rigs::shownSafely(r.out)) << hostile.name << ": " << r.out;
        // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
        // object. The next line then fails with the raw output shown, and value() is not called on
        // something that would make it throw.
        const auto answer = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << hostile.name << ": " << r.out;
        EXPECT_EQ(answer.value("transcript", ""), hostile.text) << hostile.name;
        // Has to be fatal: `answer` is const, and operator[] on a const object with a missing key
        // is undefined behaviour.
        ASSERT_TRUE(answer.contains("alternatives")) << hostile.name;
        EXPECT_EQ(answer["alternatives"].size(), 2u) << hostile.name;
        EXPECT_EQ(answer["alternatives"][0], hostile.text) << hostile.name;
    }
}

// A bad address is told in the words of what set it: the option's name for --service-url, the
// variable's only when the variable set it.
TEST_F(AudioCommand, ABadServiceAddressNamesWhatSetIt) {
    // The fixture's variable still names a working service during this run. Failing here therefore
    // also shows that the option wins over the variable and that a bad option does not fall back
    // to it.
    Options option = fromFile(wav_);
    option.serviceUrl = "http://[not an address";
    const CommandRun byOption = run(option);
    EXPECT_EQ(byOption.status, 1);
    EXPECT_NE(byOption.err.find("--service-url"), std::string::npos) << byOption.err;
    EXPECT_EQ(byOption.err.find("TARNIVO_SPEECH_URL"), std::string::npos) << byOption.err;

    // Replaces the fixture's address from here to the end of the test, so it must come after the
    // run that needs the good one.
    const ScopedEnvironment bad("TARNIVO_SPEECH_URL", "http://[not an address");
    const CommandRun byVariable = run(fromFile(wav_));
    EXPECT_EQ(byVariable.status, 1);
    EXPECT_NE(byVariable.err.find("TARNIVO_SPEECH_URL"), std::string::npos) << byVariable.err;
    EXPECT_EQ(byVariable.err.find("--service-url"), std::string::npos) << byVariable.err;
    // Counts for both runs: a fallback to the fixture's address in the first would have shown up
    // as a request.
    EXPECT_EQ(service_.requestCount(), 0u);
}

// A transcript with words left out, and one whose words make any answer a guess. These rest on
// the translator naming such words.
TEST_F(AudioCommand, NamesTheWordsLeftOutAndTheWordsNotUnderstood) {
    struct Case {
        const char* transcript;
        bool json;
        const char* out;
        const char* told; // part of standard error
        int status;
    };
    // Words left out do not spoil the answer, so the first row has a value, status 0 and a note.
    // Words not understood leave no value and give status 1; with JSON they are in the "words"
    // member, and standard error is not checked in that row.
    const Case cases[] = {
        {"দুই যোগ তিন হ্যালো", false, "দুই যোগ তিন হ্যালো\n২+৩=৫\n",
         "tarnivo-calc: note: left out, carrying no arithmetic: \"হ্যালো\"\n", 0},
        {"hello world", false, "hello world\n",
         "tarnivo-calc: not understood: \"hello\", \"world\"", 1},
        {"hello world", true,
         "{\"transcript\":\"hello world\",\"alternatives\":[\"hello world\"],\"outcome\":"
         "\"not-understood\",\"words\":[\"hello\",\"world\"],\"skipped\":[]}\n",
         "", 1},
    };
    for (const Case& c : cases) {
        service_.answerTranscript(c.transcript);
        Options options;
        options.json = c.json;
        const CommandRun r = run(fromFile(wav_, options));
        EXPECT_EQ(r.out, c.out) << c.transcript;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.transcript << ": " << r.err;
        EXPECT_EQ(r.status, c.status) << c.transcript;
    }
}

TEST_F(AudioCommand, SolvesTheFirstAlternativeThatIsUnderstood) {
    // `used` counts from 0 and the note from 1: with used = 1 the search below is for "alternative
    // 2 of". Members that an answer lacks read as empty strings, so a case without a result is
    // compared by the same lines.
    for (const auto& c : rigs::heardAlternativesCases()) {
        service_.answerAlternatives(c.alternatives);
        Options json;
        json.json = true;
        const CommandRun r = run(fromFile(wav_, json));
        const auto answer = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << c.name << ": " << r.out << r.err;
        EXPECT_EQ(answer.value("transcript", ""), c.alternatives[c.used]) << c.name;
        // Compares the order as well: the list stays as the service sent it, even when a later
        // entry was the one solved.
        EXPECT_EQ(answer.value("alternatives", std::vector<std::string>{}), c.alternatives)
            << c.name;
        EXPECT_EQ(answer.value("outcome", ""), c.outcome) << c.name;
        EXPECT_EQ(answer.value("exp", ""), c.exp) << c.name;
        EXPECT_EQ(answer.value("value", ""), c.value) << c.name;
        // The note names the place of the one used, and only when it is not the first.
        const bool noted =
            r.err.find("alternative " + std::to_string(c.used + 1) + " of") != std::string::npos;
        EXPECT_EQ(noted, c.used > 0) << c.name << ": " << r.err;

        // Without --json: the transcript used, then its line.
        const CommandRun plain = run(fromFile(wav_));
        EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), c.alternatives[c.used]) << c.name;
    }
}

TEST_F(AudioCommand, EachFailureIsExplainedOnStandardError) {
    // `answer` prepares the service and `file` gives the sound to read, written into the test's
    // folder where the row needs its own. Rows with an empty `answer` leave the service as the row
    // before set it, since their message is about the sound and not about a reply.
    struct Case {
        const char* name;
        std::function<void(LocalSpeechService&)> answer;
        std::function<fs::path(const fs::path&)> file;
        const char* message; // part of what standard error says
    };
    const auto asIs = [this](const fs::path&) { return wav_; };
    const std::vector<Case> cases = {
        {"not understood", [](auto& s) { s.answerEmptyResult(); }, asIs, "could not be understood"},
        {"service error", [](auto& s) { s.answerHttpError(503); }, asIs, "HTTP 503"},
        {"garbage", [](auto& s) { s.answerMalformed(); }, asIs, "cannot read"},
        {"nobody spoke", [](auto&) {},
         [](const fs::path& folder) {
             // 15 s outlasts the 3 s of measuring and the 10 s of waiting for a phrase together,
             // so it is the waiting that ends the run and not the end of the file.
             rigs::writeWav(folder / "quiet.wav", rigs::whiteNoise(15, 150), rigs::kRigRate);
             return folder / "quiet.wav";
         },
         "within 10 seconds"},
        {"too short", [](auto&) {},
         [](const fs::path& folder) {
             // Only the words, without the noise that utterance() puts before them, so there is
             // not enough sound to measure the room.
             rigs::writeWav(folder / "short.wav", spokenTwoPlusThree(), rigs::kRigRate);
             return folder / "short.wav";
         },
         "3 seconds of background sound"},
        {"not a wav", [](auto&) {}, [](const fs::path&) { return fs::path("/etc/hostname"); },
         "not a WAV file"},
    };
    for (const Case& c : cases) {
        c.answer(service_);
        const CommandRun r = run(fromFile(c.file(folder_)));
        EXPECT_EQ(r.status, 1) << c.name;
        // Not even an empty transcript line may be printed, or a script would take it for
        // something heard.
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

// A muted or noise-gated microphone after the room: the command fails as nobody having spoken,
// and sends nothing.
TEST_F(AudioCommand, NearSilenceFailsWithNoPhraseAndSendsNothing) {
    const fs::path quiet = folder_ / "near-silence.wav";
    ASSERT_TRUE(rigs::writeWav(
        quiet, rigs::concat({rigs::whiteNoise(3, 150), rigs::nearSilence(40, 1, 1500)}),
        rigs::kRigRate));
    Options json;
    json.json = true;
    const CommandRun r = run(fromFile(quiet, json));
    EXPECT_EQ(r.status, 1);
    // The explanation goes to standard error with --json too, while the object on standard output
    // names the same failure by its short code.
    EXPECT_NE(r.err.find("no phrase started within 10 seconds"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"error\":\"no-phrase\""), std::string::npos) << r.out;
    EXPECT_EQ(service_.requestCount(), 0u);
}

TEST_F(AudioCommand, ARemotePlainHttpServiceIsRefusedBeforeRecording) {
    ScopedEnvironment remote("TARNIVO_SPEECH_URL", "http://speech.example.com/recognize");
    // A microphone with a good utterance is in place, so the refusal cannot be mistaken for a
    // failure to record. That standard error has no "listening" is the sign that it came before
    // the recording.
    rigs::VirtualMicrophone mic(utterance(spokenTwoPlusThree()));
    const CommandRun r = run(fromMicrophone(std::nullopt));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("https://"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("listening"), std::string::npos) << r.err;
}

// Status 2 is for options that do not go together, 1 for a problem that could not be answered. A
// missing microphone gives 1, so 2 in the second check shows that the options were refused and not
// the device.
TEST_F(AudioCommand, OptionsForTextProblemsDoNotMixWithSound) {
    Options withText;
    withText.texts = {"দুই"};
    EXPECT_EQ(run(fromFile(wav_, withText)).status, 2);
    Options expression;
    expression.expression = true;
    EXPECT_EQ(run(fromMicrophone(std::nullopt, expression)).status, 2);
    Options typed;
    typed.typed = true;
    EXPECT_EQ(run(fromFile(wav_, typed)).status, 2);
    EXPECT_EQ(service_.requestCount(), 0u);
}

TEST_F(AudioCommand, TheMicrophoneIsReleasedOnEveryWayOut) {
    struct Case {
        const char* name;
        Samples sound;
        std::function<void(LocalSpeechService&)> answer;
        int status;
    };
    const std::vector<Case> cases = {
        {"result", utterance(spokenTwoPlusThree()),
         [](auto& s) { s.answerTranscript("দুই যোগ তিন"); }, 0},
        {"no result", utterance(spokenTwoPlusThree()),
         [](auto& s) { s.answerTranscript("এক ভাগ শূন্য"); }, 1},
        {"not understood", utterance(spokenTwoPlusThree()), [](auto& s) { s.answerEmptyResult(); },
         1},
        {"service failed", utterance(spokenTwoPlusThree()), [](auto& s) { s.answerHttpError(500); },
         1},
        {"nobody spoke", rigs::whiteNoise(3, 150), [](auto&) {}, 1},
    };
    for (const Case& c : cases) {
        // The rig is still alive when the open microphones are counted at the end of the round, so
        // a count of 0 comes from the command closing its own and not from the rig going away.
        rigs::VirtualMicrophone mic(c.sound);
        c.answer(service_);
        const CommandRun r = run(fromMicrophone(2.0));
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_EQ(speech::openMicrophoneCount(), 0) << c.name;
    }
    // Here opening itself fails; a count raised before the attempt and not taken back would show
    // below.
    rigs::NoMicrophone none;
    const CommandRun r = run(fromMicrophone(std::nullopt));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(speech::openMicrophoneCount(), 0);
}

TEST_F(AudioCommand, ThePhraseLimitCutsWhatIsSent) {
    // Ten seconds of a steady sound: cut at 2 s (plus the half second before it began).
    rigs::VirtualMicrophone mic(
        rigs::concat({rigs::whiteNoise(3.5, 150), rigs::tone(10, 250, 6000)}));
    // No answer is set for the service, so status 0 rests on the one it gives by default, which
    // can be solved.
    const CommandRun r = run(fromMicrophone(2.0));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto upload = service_.lastRequest();
    ASSERT_TRUE(upload.has_value());
    // The upload has 16000 samples a second: 2 s and the half second before make 40000 samples,
    // and 0.1 s allows 1600 either way. Without the limit the tone would give about 10 s.
    EXPECT_NEAR(static_cast<double>(upload->samples.size()) / 16000, 2.5, 0.1);
}

// The program itself, end to end: espeak-ng's "দুই যোগ তিন" through the real FLAC upload.
// The same spoken problem through each protocol, the key from the environment and nowhere in
// what is printed.
TEST_F(AudioCommand, EachServiceAnswersThroughItsOwnProtocol) {
    using Protocol = LocalSpeechService::Protocol;
    const std::pair<Protocol, const char*> services[] = {
        {Protocol::Web, "web"}, {Protocol::Cloud, "cloud"}, {Protocol::OpenAi, "openai"}};
    ScopedEnvironment key("TARNIVO_SPEECH_KEY", "cli-key-90d2");
    for (const auto& [protocol, name] : services) {
        // Each protocol gets a fresh service, reached through serviceUrl and not through the
        // fixture's variable, so the count of exactly one request below belongs to this round
        // alone.
        LocalSpeechService service(protocol);
        service.requireKey("cli-key-90d2");
        service.answerTranscript("তিন গুণ চার");
        Options options;
        options.service = name;
        options.serviceUrl = service.url();
        options.json = true;
        const CommandRun r = run(fromFile(wav_, options));
        EXPECT_EQ(r.status, 0) << name << ": " << r.out << r.err;
        EXPECT_NE(r.out.find("\"transcript\":\"তিন গুণ চার\""), std::string::npos) << name;
        // Both outputs are searched at once. This run succeeds; the refused one at the end covers
        // the error message, where a service's reply might bring the key back.
        EXPECT_EQ((r.out + r.err).find("cli-key-90d2"), std::string::npos) << name;
        // Fatal, because the next line reads through the optional last request, which needs a
        // request to have arrived.
        ASSERT_EQ(service.requestCount(), 1u) << name;
        EXPECT_TRUE(service.lastRequest()->problems.empty()) << name;
    }
    // A refused key reaches standard error without the key.
    LocalSpeechService refusing(Protocol::OpenAi);
    refusing.requireKey("another");
    Options options;
    options.service = "openai";
    options.serviceUrl = refusing.url();
    const CommandRun r = run(fromFile(wav_, options));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("401"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cli-key-90d2"), std::string::npos);
}

// The key the settings dialog put into the desktop's keyring is the one sent, under the chosen
// kind's name; TARNIVO_SPEECH_KEY wins over it; a keyring that fails leaves the kind's default.
TEST_F(AudioCommand, TheKeyComesFromTheEnvironmentOrTheKeyring) {
    using Protocol = LocalSpeechService::Protocol;
    // `environment` without a value stands for the variable not being set, and an empty `sent` for
    // a request that carries no key.
    struct Row {
        const char* name;
        bool keyringWorks;
        std::optional<std::string> environment;
        std::string sent;
    };
    const Row rows[] = {
        {"the keyring's", true, std::nullopt, "keyring-key-4b1d"},
        {"the environment's over the keyring's", true, "env-key-4b1d", "env-key-4b1d"},
        {"no keyring, no key", false, std::nullopt, ""},
        {"no keyring, the environment's", false, "env-key-4b1d", "env-key-4b1d"},
    };
    for (const Row& row : rows) {
        MemoryKeyStore keys(row.keyringWorks);
        keys.store("openai", "keyring-key-4b1d");
        // A key under another kind's name, so that a lookup that ignored the chosen service could
        // be noticed by what was sent.
        keys.store("cloud", "the-other-kinds-key");
        ScopedEnvironment key("TARNIVO_SPEECH_KEY", row.environment);
        LocalSpeechService service(Protocol::OpenAi);
        Options options;
        options.service = "openai";
        options.serviceUrl = service.url();
        std::ostringstream out;
        std::ostringstream err;
        // Status 0 is expected even in the row without a key: this service was not told to require
        // one, so the request goes through and shows what was sent.
        EXPECT_EQ(runAudioCommand(fromFile(wav_, options), out, err, keys), 0)
            << row.name << ": " << err.str();
        ASSERT_EQ(service.requestCount(), 1u) << row.name;
        EXPECT_EQ(service.lastRequest()->key, row.sent) << row.name;
        // Searches for the ending that both possible keys share, so one check covers either
        // source.
        EXPECT_EQ((out.str() + err.str()).find("key-4b1d"), std::string::npos) << row.name;
    }
}

TEST_F(AudioCommand, TarnivoCalcAnswersASpokenWavFile) {
    // The program inherits the environment, so TARNIVO_SPEECH_URL leads it back to the service in
    // this process. The quotes keep paths with spaces whole for the shell, and standard error is
    // dropped because only the printed answer is compared.
    const std::string command =
        std::string("'") + TARNIVO_CALC + "' --audio '" + wav_.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buffer{};
    // fgets gives at most 255 bytes at a time, so a longer line arrives in pieces. Appending them
    // restores it, even where a Bengali letter was split between two.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    // Waits for the program to end and gives its wait status, not the plain exit code; 0 means in
    // both that it ended normally with 0. The upload is looked at only after this, when the
    // request is sure to be over.
    const int status = ::pclose(pipe);
    EXPECT_EQ(out, "দুই যোগ তিন\n২+৩=৫\n");
    EXPECT_EQ(status, 0);
    const auto upload = service_.lastRequest();
    ASSERT_TRUE(upload.has_value());
    EXPECT_TRUE(upload->problems.empty());
    EXPECT_GT(upload->samples.size(), spokenTwoPlusThree().size());
}

} // namespace
} // namespace tarnivo::cli
