/*
 * Picks the path of a module file, opens it and looks up one symbol, with one implementation for
 * Windows and one for systems with dlopen(). moduleFile() builds on programFolder() to choose a
 * path, which a caller can then hand to moduleSymbol(). Failures come back as values: a text in
 * the variant, or an empty folder.
 */
#include "platform/module_file.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <system_error>
#include <vector>

namespace tarnivo {

// The error_code overload of exists() reports no exception, so a path that cannot be examined
// counts as absent. `built` is returned unchecked.
std::string moduleFile(const std::string& installed, const std::string& built) {
    const std::string there = programFolder() + installed;
    std::error_code error;
    return std::filesystem::exists(there, error) ? there : built;
}

#if defined(_WIN32)

std::variant<void*, std::string> moduleSymbol(const std::string& file, const char* symbol) {
    HMODULE module = LoadLibraryA(file.c_str());
    if (module == nullptr) {
        return file + " could not be loaded (error " + std::to_string(GetLastError()) + ")";
    }
    if (auto address = GetProcAddress(module, symbol)) {
        return reinterpret_cast<void*>(address);
    }
    return file + " has no " + symbol;
}

std::string programFolder() {
    std::vector<char> path(MAX_PATH);
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    const std::string full(path.data(), length);
    const auto slash = full.find_last_of("\\/");
    // The + 1 keeps the separator: C:\app\x.exe gives C:\app\.
    return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

#else

std::variant<void*, std::string> moduleSymbol(const std::string& file, const char* symbol) {
    // RTLD_NOW: a library the module needs that is missing is told here, not at a later call.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // dlerror() clears its message once read, so it is called once and kept.
        const char* why = dlerror();
        return std::string(why != nullptr ? why : file + " could not be loaded");
    }
    if (void* address = dlsym(module, symbol)) {
        return address;
    }
    return file + " has no " + symbol;
}

std::string programFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink() cuts a long path without saying so, so a full buffer counts as unknown.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    const std::string full(path.data(), static_cast<std::size_t>(length));
    return full.substr(0, full.find_last_of('/') + 1);
}

#endif

} // namespace tarnivo
