// Opening a shared module and finding a function in it: the one platform-specific piece of
// loading libraries on first use (the speech libraries, the desktop's keyring).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <variant>

// Marks a module's entry point: the one name it exports.
#if defined(_WIN32)
#define TARNIVO_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define TARNIVO_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace tarnivo {

// The address of `symbol` in the module `file`, or why it could not be had (the loader's
// own words, which name a missing library). A module that opens stays open until the process
// ends. A file name without a folder is looked for where the system looks for libraries.
std::variant<void*, std::string> moduleSymbol(const std::string& file, const char* symbol);

// The folder of the running program, with a trailing separator; empty when unknown.
std::string programFolder();

// Where a module is looked for: its installed place (`installed`, relative to the program's
// folder) when that file is there, else the build tree's (`built`). Full paths, not the run
// path: under AddressSanitizer dlopen searches as the sanitizer's library.
std::string moduleFile(const std::string& installed, const std::string& built);

// What a module gives on first use (its entry point's table or object), by the one rule of
// every module: what opened is kept until the process ends; a failure is not kept, so that the
// next use tries again and a library installed since is found without a restart.
template <class T> class OpenedOnFirstUse {
public:
    using Opened = std::variant<T, std::string>; // or why it could not be opened

    // Opens it with `open` unless that has succeeded already. Safe from any thread.
    template <class Open> Opened get(Open&& open) {
        std::lock_guard lock(mutex_);
        if (value_) {
            return *value_;
        }
        Opened opened = open();
        if (const T* value = std::get_if<T>(&opened)) {
            value_ = *value;
        }
        return opened;
    }

    // What opened, without trying to open it.
    std::optional<T> ifOpened() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<T> value_;
};

} // namespace tarnivo
