// Setting an environment variable for the length of a test.
#pragma once

#include <optional>
#include <string>

namespace tarnivo::rigs {

// Sets (or, with nullopt, removes) a variable and puts the old state back when destroyed.
// Like setenv itself, not safe while other threads read the environment. On Windows an empty
// value throws std::invalid_argument: the C runtime there cannot hold an empty variable.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace tarnivo::rigs
