// The build settings that the application context receives before anything else at start-up;
// the program and the test programs that start the whole window use the same ones.
#pragma once

#include "tarnivo_version.h"
#include "ui/app_context.h"

namespace tarnivo {

inline BuildSettings tarnivoBuildSettings() {
    return {{"app_name", "Tarnivo"},
            {"author", "The Tarnivo team"},
            {"version", TARNIVO_VERSION},
            {"environment", "local"}};
}

} // namespace tarnivo
