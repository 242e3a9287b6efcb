// The entry point of libtarnivo-keyring: a store of the desktop's keyring.
#include "platform/module_file.h"
#include "settings/keychain_store.h"

TARNIVO_MODULE_EXPORT tarnivo::KeyStore* tarnivo_keyring_store() {
    return new tarnivo::QtKeychainStore();
}
