// The keyring behind the settings: the in-memory one the tests use, TARNIVO_SPEECH_KEY over
// whatever it keeps, and no keyring at all under the tests.
#include "settings/key_store.h"
#include "temp_folder.h"

#include "rigs/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tarnivo {
namespace {

using Variable = rigs::ScopedEnvironment;

TEST(MemoryKeyStore, KeepsKeysPerAccountWhenItWorks) {
    MemoryKeyStore keys;
    EXPECT_FALSE(keys.load("cloud"));
    EXPECT_TRUE(keys.store("cloud", "c-key"));
    EXPECT_TRUE(keys.store("openai", "o-key"));
    EXPECT_EQ(keys.load("cloud"), "c-key");
    EXPECT_EQ(keys.load("openai"), "o-key");
    EXPECT_TRUE(keys.remove("cloud"));
    EXPECT_FALSE(keys.load("cloud"));
    EXPECT_EQ(keys.keys().size(), 1u);
}

TEST(MemoryKeyStore, ThatFailsKeepsNothing) {
    MemoryKeyStore keys(false);
    EXPECT_FALSE(keys.store("cloud", "c-key"));
    EXPECT_FALSE(keys.load("cloud"));
    EXPECT_FALSE(keys.remove("cloud"));
    EXPECT_TRUE(keys.keys().empty());
}

TEST(KeptKey, TheEnvironmentWinsAndTheKeyringIsNotAsked) {
    MemoryKeyStore keys;
    keys.store("cloud", "c-key");
    keys.store("web", "");
    {
        Variable none("TARNIVO_SPEECH_KEY", std::nullopt);
        EXPECT_EQ(keptKey(keys, "cloud"), "c-key");
        EXPECT_FALSE(keptKey(keys, "openai"));
        EXPECT_FALSE(keptKey(keys, "web")); // an empty key is none
    }
#ifndef _WIN32
    { // POSIX only: a Windows program cannot set a variable to "" (_putenv_s removes it).
        Variable empty("TARNIVO_SPEECH_KEY", "");
        EXPECT_EQ(keptKey(keys, "cloud"), "c-key");
    }
#endif
    Variable set("TARNIVO_SPEECH_KEY", "env-key");
    EXPECT_FALSE(keptKey(keys, "cloud"));
}

// The tests' environment has TARNIVO_KEYRING=none: no test reaches the desktop's keyring.
TEST(DefaultKeyStore, IsNoKeyringUnderTheTests) {
    ASSERT_STREQ(std::getenv(kKeyringVariable), "none");
    EXPECT_FALSE(defaultKeyStore()->store("cloud", "never-kept"));
    EXPECT_FALSE(defaultKeyStore()->load("cloud"));
    EXPECT_EQ(defaultKeyStore(), defaultKeyStore());
}

} // namespace
} // namespace tarnivo
