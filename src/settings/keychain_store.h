// The desktop's keyring through QtKeychain: built into the module libtarnivo-keyring (and into
// the tests of its insides), never into the program itself.
#pragma once

#include "settings/key_store.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tarnivo {

// The desktop's keyring through QtKeychain. Each call runs QtKeychain's job in a local event
// loop (a Qt application of its own is made for the call where the process has none) and gives
// up after `timeout`: a missing or hanging D-Bus service answers as no keyring. Before the first
// job, a session bus that accepts connections but never answers is found out within `timeout`
// as well (Qt's D-Bus would wait on it with the thread blocked). What was read
// is remembered for the life of the process, so a request does not ask the keyring again; after
// a call that timed out, the keyring counts as absent for the rest of the process.
class QtKeychainStore : public KeyStore {
public:
    explicit QtKeychainStore(std::chrono::milliseconds timeout = std::chrono::seconds(3))
        : timeout_(timeout) {}

    bool store(const std::string& account, const std::string& key) override;
    std::optional<std::string> load(const std::string& account) override;
    bool remove(const std::string& account) override;

private:
    // False once the keyring has shown itself absent; the first call also checks that the
    // session bus answers at all.
    bool usable();

    std::mutex mutex_;
    std::chrono::milliseconds timeout_;
    bool busChecked_ = false;
    bool unavailable_ = false;
    std::map<std::string, std::optional<std::string>> read_; // account -> key, or none there
};

// The module's one exported function: a new store that its caller owns.
inline constexpr const char* kKeyringEntryPoint = "tarnivo_keyring_store";

} // namespace tarnivo
