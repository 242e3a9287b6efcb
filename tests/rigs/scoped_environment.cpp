#include "rigs/scoped_environment.h"

#include <cstdlib>
#include <stdexcept>

namespace tarnivo::rigs {
namespace {

void put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value ? value->c_str() : ""); // "" removes it
#else
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
#endif
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
#ifdef _WIN32
    // The C runtime keeps no empty variable: "" removes it, so a test of one would quietly test
    // an unset one instead.
    if (value && value->empty()) {
        throw std::invalid_argument(name_ + " cannot be set to an empty value on Windows");
    }
#endif
    if (const char* old = std::getenv(name_.c_str())) {
        old_ = old;
    }
    put(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    put(name_, old_);
}

} // namespace tarnivo::rigs
