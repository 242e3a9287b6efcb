// Where the user's own key for the recognition service is kept when the desktop has a keyring:
// the Secret Service (or KWallet, or the platform's own keychain) through QtKeychain. Where
// there is none, the settings dialog keeps the key in the settings file instead, as before.
// The key is never printed, logged or put into an error message.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tarnivo {

// The service name the keys are kept under; the account is the service kind's name ("web",
// "cloud", "openai").
inline constexpr char kKeyringService[] = "tarnivo";

// TARNIVO_KEYRING=none: no keyring at all (the tests set it, so that no test reaches a desktop's
// real keyring; a user may set it to keep the key in the settings file).
inline constexpr char kKeyringVariable[] = "TARNIVO_KEYRING";

class KeyStore {
public:
    virtual ~KeyStore() = default;

    // Keeps `key` under `account`; false when there is no keyring or it refused, and the caller
    // keeps the key elsewhere.
    virtual bool store(const std::string& account, const std::string& key) = 0;
    // The key kept under `account`; nullopt when there is none or no keyring.
    virtual std::optional<std::string> load(const std::string& account) = 0;
    // Takes the key under `account` away; true when none is left there.
    virtual bool remove(const std::string& account) = 0;
};

// A keyring in memory, for tests: one that works, or one that fails every call as a desktop
// without a keyring does.
class MemoryKeyStore : public KeyStore {
public:
    explicit MemoryKeyStore(bool works = true) : works_(works) {}

    bool store(const std::string& account, const std::string& key) override;
    std::optional<std::string> load(const std::string& account) override;
    bool remove(const std::string& account) override;

    // What it holds, for the tests' checks.
    std::map<std::string, std::string> keys() const;

private:
    mutable std::mutex mutex_;
    bool works_;
    std::map<std::string, std::string> keys_;
};

// The key `keys` keeps under `account`, unless TARNIVO_SPEECH_KEY is set and not empty (it wins
// anyway, and the keyring is not asked then); nullopt for none or an empty one.
std::optional<std::string> keptKey(KeyStore& keys, const std::string& account);

// The program's store: the desktop's keyring, or none when TARNIVO_KEYRING is "none". One per
// process; the settings dialog, the workers and tarnivo-calc share it. QtKeychain and Qt's
// D-Bus live in the module libtarnivo-keyring, opened at the first call that needs the
// keyring, so the window starts without mapping them; without the module there is no keyring.
std::shared_ptr<KeyStore> defaultKeyStore();

} // namespace tarnivo
