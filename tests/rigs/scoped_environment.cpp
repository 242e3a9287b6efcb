/*
 * Saves a variable's state before changing it and restores it through the same helper, where
 * nullopt means unset.
 */
#include "rigs/scoped_environment.h"

#include <cstdlib>

namespace tarnivo::rigs {
namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // Copied before put runs, because changing the environment may invalidate getenv's pointer.
    if (const char* old = std::getenv(name_.c_str())) {
        old_ = old;
    }
    put(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    put(name_, old_);
}

} // namespace tarnivo::rigs
