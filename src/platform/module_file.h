// Opening a shared module and finding a function in it: the one platform-specific piece of
// loading libraries on first use (the speech libraries, the desktop's keyring).
#pragma once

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

} // namespace tarnivo
