// The recognition service a request uses, from the settings and the environment: the same for
// the worker and the settings dialog's trial.
#pragma once

#include "settings/settings.h"
#include "speech/service_settings.h"

namespace tarnivo {

// The chosen kind's defaults (the web service when none or an unknown one is chosen), with the
// file's address and key, then the environment's TARNIVO_SPEECH_URL and TARNIVO_SPEECH_KEY.
speech::ServiceSettings serviceOf(const Settings& settings);

} // namespace tarnivo
