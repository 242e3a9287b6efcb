/*
 * Holds the in-memory store, a store that forwards to the keyring module, and the choice between
 * them. defaultKeyStore() chooses once per process. With the module store, each call goes through
 * opened(), which loads the module on demand and returns the store it made. A module that cannot
 * be opened looks to callers like a keyring that refused: false or nullopt.
 */
#include "settings/key_store.h"

#include "platform/module_file.h"
#include "settings/keychain_store.h"

#include <cstdlib>
#include <cstring>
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
    // Erasing an account that is not there still gives true: the result tells whether the store
    // works, not whether a key was found.
    if (works_) {
        keys_.erase(account);
    }
    return works_;
}

std::map<std::string, std::string> MemoryKeyStore::keys() const {
    const std::lock_guard lock(mutex_);
    return keys_;
}

std::optional<std::string> keptKey(KeyStore& keys, const std::string& account) {
    // Checked before load(), since that call may open the keyring module and wait for an answer.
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

// The keyring module's store, opened at the first call by the rule of every module
// (platform/module_file.h): while it cannot be opened there is no keyring and the key stays in
// the settings file; a later call tries again.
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
    // The raw pointer stays valid after the local `keys` is gone, because keys_ holds its own
    // shared_ptr once opening succeeds. The failure text is dropped here, so callers see only
    // null.
    KeyStore* opened() {
        using Opened = OpenedOnFirstUse<std::shared_ptr<KeyStore>>::Opened;
        const Opened keys = keys_.get([]() -> Opened {
            // Installed below the program's folder, else the build tree's module.
            const std::string file =
                moduleFile(TARNIVO_KEYRING_MODULE_INSTALLED, TARNIVO_KEYRING_MODULE_BUILT);
            auto symbol = moduleSymbol(file, kKeyringEntryPoint);
            if (auto* why = std::get_if<std::string>(&symbol)) {
                return std::move(*why);
            }
            using Entry = KeyStore* (*)();
            // The cast must match the entry point's real signature, as nothing checks it. The
            // shared_ptr takes ownership of the returned store.
            std::shared_ptr<KeyStore> store(reinterpret_cast<Entry>(std::get<void*>(symbol))());
            // Turned into a text, a null store counts as a failure, so get() does not keep it and
            // the next call tries again.
            if (!store) {
                return file + " gave no store";
            }
            return store;
        });
        const auto* store = std::get_if<std::shared_ptr<KeyStore>>(&keys);
        return store != nullptr ? store->get() : nullptr;
    }

    OpenedOnFirstUse<std::shared_ptr<KeyStore>> keys_;
};

} // namespace

std::shared_ptr<KeyStore> defaultKeyStore() {
    // The static is initialised once even when threads race here, so the variable is read at the
    // first call and later changes to it have no effect.
    static const std::shared_ptr<KeyStore> store = []() -> std::shared_ptr<KeyStore> {
        const char* choice = std::getenv(kKeyringVariable);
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
