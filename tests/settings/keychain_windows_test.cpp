// The key in Windows' Credential Manager through QtKeychain: kept, read back, replaced and
// taken away, in the store the settings dialog and the workers use, opened on first use from
// the keyring module as on Linux. Run under wine, whose prefix holds the credentials.
#include "settings/key_store.h"
#include "settings/keychain_store.h"

#include "rigs/scoped_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tarnivo {
namespace {

using namespace std::chrono_literals;

// An account of its own for each run, so that a run that stopped half-way leaves nothing that
// the next one reads.
std::string account(const char* name) {
    return std::string("test-") + name + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

TEST(WindowsCredentials, AKeyIsKeptReadReplacedAndTakenAway) {
    QtKeychainStore keys(10s);
    const std::string who = account("store");
    ASSERT_TRUE(keys.store(who, "first-key"));
    EXPECT_EQ(keys.load(who), "first-key");
    ASSERT_TRUE(keys.store(who, "second-key"));
    EXPECT_EQ(keys.load(who), "second-key");
    // A new store reads it from the Credential Manager, not from what the first remembers.
    QtKeychainStore again(10s);
    EXPECT_EQ(again.load(who), "second-key");
    EXPECT_TRUE(again.remove(who));
    EXPECT_EQ(again.load(who), std::nullopt);
    QtKeychainStore third(10s);
    EXPECT_EQ(third.load(who), std::nullopt);
}

// The program's own store: TARNIVO_KEYRING unset, the module opened at the first call.
TEST(WindowsCredentials, TheProgramsStoreOpensTheModuleAtFirstUse) {
    rigs::ScopedEnvironment keyring("TARNIVO_KEYRING", std::nullopt);
    rigs::ScopedEnvironment speechKey("TARNIVO_SPEECH_KEY", std::nullopt);
    KeyStore& keys = *defaultKeyStore();
    const std::string who = account("module");
    ASSERT_TRUE(keys.store(who, "module-key"));
    EXPECT_EQ(keptKey(keys, who), "module-key");
    EXPECT_TRUE(keys.remove(who));
    EXPECT_EQ(keys.load(who), std::nullopt);
}

} // namespace
} // namespace tarnivo
