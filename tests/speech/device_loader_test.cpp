// The speech libraries are opened on first use; when they cannot be, every call that needs them
// says so, in the kind its caller already handles, and nothing else is hurt. A program of its
// own: once the libraries are loaded in a process they stay.
#include "rigs/scoped_environment.h"
#include "speech/microphone.h"
#include "speech/transcriber.h"
#include "speech/voice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace tarnivo::speech {
namespace {

// A path where no library is expected. The message of each failed call must contain it, so that
// the user learns which file was tried.
constexpr const char* kMissing = "/nonexistent/libtarnivo-speech.so";

struct Call {
    const char* name;
    // Some of these lambdas hold service and stop by reference, so they must be called while the
    // test's locals live.
    std::function<std::string()> kindAndMessage; // "kind: message", or "" when it worked
};

std::string told(const char* kind, const std::string& message) {
    return std::string(kind) + ": " + message;
}

TEST(DeviceLoader, MissingLibrariesAreToldByEveryCallThatNeedsThem) {
    rigs::ScopedEnvironment module("TARNIVO_SPEECH_MODULE", kMissing);
    const ServiceSettings service = ServiceSettings::fromEnvironment();
    const std::atomic<bool> stop{false};
    const Call calls[] = {
        {"openDefaultMicrophone",
         [] {
             auto mic = openDefaultMicrophone();
             // Another kind of error becomes "?", which matches no entry of kinds; the check then
             // fails and the message is still printed.
             return mic ? std::string()
                        : told(mic.error().kind == ErrorKind::NoMicrophone ? "NoMicrophone" : "?",
                               mic.error().message);
         }},
        {"transcribe",
         [&] {
             auto text = transcribe(Recording{16000, {1, 2, 3}}, "bn", service);
             return text ? std::string()
                         : told(text.error().kind == ErrorKind::ServiceFailed ? "ServiceFailed"
                                                                              : "?",
                                text.error().message);
         }},
        {"checkEndpoint",
         [&] {
             auto usable = checkEndpoint(service);
             return usable ? std::string()
                           : told(usable.error().kind == ErrorKind::ServiceFailed ? "ServiceFailed"
                                                                                  : "?",
                                  usable.error().message);
         }},
        {"voiceProblem",
         [] {
             // The other way round from the calls above: a value here is the problem, and an empty
             // result means that the voice works.
             auto problem = voiceProblem();
             return !problem ? std::string()
                             : told(problem->problem == VoiceProblem::NoVoice ? "NoVoice" : "?",
                                    problem->message);
         }},
        {"say",
         [&] {
             auto heard = say("\u09A6\u09C1\u0987", stop);
             // get_if gives null when the variant holds something other than a VoiceError, which
             // counts as having worked.
             const auto* error = std::get_if<VoiceError>(&heard);
             return !error ? std::string()
                           : told(error->problem == VoiceProblem::NoVoice ? "NoVoice" : "?",
                                  error->message);
         }},
    };
    // Matched to calls by position. The loop runs over calls, so a call added there needs its kind
    // at the same place here, or the index goes past the end.
    const char* kinds[] = {"NoMicrophone", "ServiceFailed", "ServiceFailed", "NoVoice", "NoVoice"};
    for (std::size_t k = 0; k < std::size(calls); ++k) {
        const std::string result = calls[k].kindAndMessage();
        // "NoVoice: text" is cut to "NoVoice". A call that worked gives "", where find returns
        // npos and substr the whole empty string, so it matches no kind and fails.
        EXPECT_EQ(result.substr(0, result.find(':')), kinds[k]) << calls[k].name;
        EXPECT_NE(result.find("speech libraries could not be loaded"), std::string::npos)
            << calls[k].name << ": " << result;
        EXPECT_NE(result.find(kMissing), std::string::npos) << calls[k].name << ": " << result;
    }
    // Counting open microphones loads nothing and finds none.
    EXPECT_EQ(openMicrophoneCount(), 0);
}

// Has to run after the test above: this one loads the libraries, and in a process that already has
// them a missing path would no longer make a call fail.
TEST(DeviceLoader, AFailureIsNotKeptSoTheNextUseLoads) {
    {
        // The inner block ends this setting before the next one begins, and the failure inside it
        // is what the later call must not remember.
        rigs::ScopedEnvironment module("TARNIVO_SPEECH_MODULE", kMissing);
        ASSERT_TRUE(voiceProblem().has_value());
    }
    rigs::ScopedEnvironment module("TARNIVO_SPEECH_MODULE", std::nullopt);
    const ServiceSettings service{"http://127.0.0.1:9/speech-api/v2/recognize"};
    // The streamed part is evaluated only when the check has failed, so error() is asked of a
    // second call and not of a good result.
    EXPECT_TRUE(checkEndpoint(service)) << checkEndpoint(service).error().message;
}

} // namespace
} // namespace tarnivo::speech
