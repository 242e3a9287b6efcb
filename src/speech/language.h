// The language the recognition service is asked for: Bengali, by its code. Every request says
// it through this one constant, the settings dialog's trial included.
#pragma once

#include <string_view>

namespace tarnivo::speech {

inline constexpr std::string_view kLanguage = "bn";

} // namespace tarnivo::speech
