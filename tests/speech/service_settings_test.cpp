// The service's settings: defaults, the environment's overrides, and which addresses we use.
#include "rigs/scoped_environment.h"
#include "speech/http_post.h"
#include "speech/service_settings.h"

#include <gtest/gtest.h>

namespace tarnivo::speech {
namespace {

using rigs::ScopedEnvironment;

// Follows a service address through two steps: settings are read from the environment, or laid
// over a settings file's values, and serviceUrl then turns the endpoint into a request address or
// refuses it. The first test holds both variables unset for its whole length, and its inner blocks
// override them in turn. The other two call serviceUrl directly, so they depend on no environment.
TEST(ServiceSettings, DefaultsToGooglesServiceAndTheEnvironmentOverridesIt) {
    // Unset explicitly, because a test program may start with TARNIVO_SPEECH_URL already pointed
    // at loopback, and the defaults would then not show.
    ScopedEnvironment url("TARNIVO_SPEECH_URL", std::nullopt);
    ScopedEnvironment key("TARNIVO_SPEECH_KEY", std::nullopt);
    const ServiceSettings defaults = ServiceSettings::fromEnvironment();
    EXPECT_EQ(defaults.endpoint, "https://www.google.com/speech-api/v2/recognize");
    // The key's value is left open here; it is the expected result again below, where an empty
    // variable must give the same key.
    EXPECT_FALSE(defaults.key.empty());
    EXPECT_EQ(defaults.totalTimeout, std::chrono::seconds(15));

    {
        ScopedEnvironment u("TARNIVO_SPEECH_URL", "http://127.0.0.1:4242/x");
        ScopedEnvironment k("TARNIVO_SPEECH_KEY", "my-own-key");
        const ServiceSettings s = ServiceSettings::fromEnvironment();
        EXPECT_EQ(s.endpoint, "http://127.0.0.1:4242/x");
        EXPECT_EQ(s.key, "my-own-key");
    }
#ifndef _WIN32
    {
        // An empty address is no address at all, never the public service's (nor a settings
        // file's, below); an empty key is as good as unset. POSIX only: a Windows program
        // cannot set a variable to "" (_putenv_s removes it).
        ScopedEnvironment u("TARNIVO_SPEECH_URL", "");
        ScopedEnvironment k("TARNIVO_SPEECH_KEY", "");
        const ServiceSettings s = ServiceSettings::fromEnvironment();
        EXPECT_EQ(s.endpoint, "");
        EXPECT_EQ(s.key, defaults.key);
        // For the address, set but empty differs from unset: it replaces the file's endpoint with
        // nothing instead of leaving it.
        ServiceSettings fromFile;
        fromFile.endpoint = "https://speech.example.org/recognize";
        EXPECT_EQ(ServiceSettings::withEnvironment(fromFile).endpoint, "");
    }
#endif
    {
        // A settings file's values stay unless the environment overrides them.
        ServiceSettings fromFile;
        fromFile.endpoint = "https://speech.example.org/recognize";
        fromFile.key = "file-key";
        // Only the key is set, while the URL is still unset from the top of the test: each
        // variable replaces its own field and leaves the other alone.
        ScopedEnvironment k("TARNIVO_SPEECH_KEY", "env-key");
        const ServiceSettings s = ServiceSettings::withEnvironment(fromFile);
        EXPECT_EQ(s.endpoint, "https://speech.example.org/recognize");
        EXPECT_EQ(s.key, "env-key");
    }
}

TEST(ServiceUrl, PlainHttpOnlyToThisComputer) {
    struct Case {
        const char* endpoint;
        bool allowed;
    };
    const Case cases[] = {
        {"https://www.google.com/speech-api/v2/recognize", true},
        {"https://speech.example.net:8443/recognize", true},
        {"http://127.0.0.1:9/speech-api/v2/recognize", true},
        {"http://127.255.3.4/r", true},
        {"http://[::1]:8080/r", true},
        {"http://localhost:8080/r", true},
        {"HTTP://127.0.0.1/r", true},
        {"http://speech.invalid/speech-api/v2/recognize", false},
        {"http://128.0.0.1/r", false},
        {"http://speech.example.net/r", false},
        {"http://127.0.0.1.nip.io/r", false},
        {"http://localhost.example.com/r", false},
        {"http://[::2]/r", false},
        {"ftp://127.0.0.1/r", false},
        {"file:///etc/passwd", false},
        {"speech.invalid/speech-api", false},
        {"", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        auto url = serviceUrl(c.endpoint, {{"lang", "bn"}});
        EXPECT_EQ(url.ok(), c.allowed) << c.endpoint;
        if (!url.ok()) {
            EXPECT_EQ(url.error().kind, ErrorKind::ServiceFailed);
        }
    }
}

TEST(ServiceUrl, AppendsTheQueryEncoded) {
    // The endpoint already has a query, so the parameters must be joined with & and not with a
    // second question mark.
    auto url = serviceUrl("https://h.example/recognize?x=1",
                          {{"client", "chromium"}, {"lang", "bn"}, {"key", "a&b=c d"}});
    ASSERT_TRUE(url.ok());
    // In the key, & becomes %26, = becomes %3d and the space becomes +. Unencoded, a&b=c d would
    // arrive as the key "a" and a separate parameter b.
    EXPECT_EQ(url.value(),
              "https://h.example/recognize?x=1&client=chromium&lang=bn&key=a%26b%3dc+d");
}

} // namespace
} // namespace tarnivo::speech
