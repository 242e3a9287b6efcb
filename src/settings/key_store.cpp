/*
 * Chooses the process's key store and puts a module that is opened late behind it.
 * defaultKeyStore() makes one shared store at its first call: a memory store that refuses
 * everything when the keyring is switched off or not built in, otherwise a ModuleKeyStore that
 * forwards to the store the module creates. keptKey() stands in front of a store and decides
 * whether it is asked at all.
 */
#include "settings/key_store.h"

#include "platform/module_file.h"
#include "settings/keychain_store.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace tarnivo {

bool MemoryKeyStore::store(const std::string& account, const std::string& key) {
    const std::lock_guard lock(mutex_);
    if (works_) {
        keys_[account] = key;
    }
    return works_;
}

std::optional<std::string> MemoryKeyStore::load(const std::string& account) {
    const std::lock_guard lock(mutex_);
    const auto it = keys_.find(account);
    if (!works_ || it == keys_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryKeyStore::remove(const std::string& account) {
    const std::lock_guard lock(mutex_);
    if (works_) {
        keys_.erase(account);
    }
    // Erasing an account that is not there still succeeds: the result tells whether the store
    // works, not whether a key was found.
    return works_;
}

std::map<std::string, std::string> MemoryKeyStore::keys() const {
    const std::lock_guard lock(mutex_);
    return keys_;
}

std::optional<std::string> keptKey(KeyStore& keys, const std::string& account) {
    if (const char* key = std::getenv("TARNIVO_SPEECH_KEY"); key != nullptr && *key != '\0') {
        return std::nullopt;
    }
    auto kept = keys.load(account);
    if (kept && kept->empty()) {
        return std::nullopt;
    }
    return kept;
}

#ifndef TARNIVO_NO_KEYRING
namespace {

// The keyring module's store, opened at the first call. A module that cannot be opened is no
// keyring, for the life of the process: the key stays in the settings file.
class ModuleKeyStore final : public KeyStore {
public:
    bool store(const std::string& account, const std::string& key) override {
        KeyStore* keys = opened();
        return keys != nullptr && keys->store(account, key);
    }
    std::optional<std::string> load(const std::string& account) override {
        KeyStore* keys = opened();
        return keys != nullptr ? keys->load(account) : std::nullopt;
    }
    bool remove(const std::string& account) override {
        KeyStore* keys = opened();
        return keys != nullptr && keys->remove(account);
    }

private:
    KeyStore* opened() {
        // Threads that make the first call together wait here for one opening. Nothing changes
        // keys_ afterwards, so it can be read below without a lock.
        std::call_once(once_, [this] {
            // Installed below the program's folder, else the build tree's module.
            const std::string installed = programFolder() + TARNIVO_KEYRING_MODULE_INSTALLED;
            // With an error code, exists() answers false on a failed look-up instead of throwing,
            // and the build tree's path is taken.
            std::error_code error;
            const std::string file = std::filesystem::exists(installed, error)
                                         ? installed
                                         : TARNIVO_KEYRING_MODULE_BUILT;
            auto symbol = moduleSymbol(file, kKeyringEntryPoint);
            // Without an entry point keys_ stays null, which the three methods above turn into
            // false or nullopt.
            if (auto* entry = std::get_if<void*>(&symbol)) {
                using Entry = KeyStore* (*)();
                keys_.reset(reinterpret_cast<Entry>(*entry)());
            }
        });
        return keys_.get();
    }

    std::once_flag once_;
    std::unique_ptr<KeyStore> keys_;
};

} // namespace

std::shared_ptr<KeyStore> defaultKeyStore() {
    static const std::shared_ptr<KeyStore> store = []() -> std::shared_ptr<KeyStore> {
        const char* choice = std::getenv(kKeyringVariable);
        // Only the exact word switches the keyring off: "None" or an empty value still gives the
        // module's store. The variable is read once, so a later change has no effect.
        if (choice != nullptr && std::strcmp(choice, "none") == 0) {
            return std::make_shared<MemoryKeyStore>(false);
        }
        return std::make_shared<ModuleKeyStore>();
    }();
    return store;
}
#else
// Built without QtKeychain: no keyring, and the key stays in the settings file.
std::shared_ptr<KeyStore> defaultKeyStore() {
    static const std::shared_ptr<KeyStore> store = std::make_shared<MemoryKeyStore>(false);
    return store;
}
#endif

} // namespace tarnivo
