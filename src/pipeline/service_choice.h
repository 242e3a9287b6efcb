// The recognition service a request uses, from the settings and the environment: the same for
// the worker and the settings dialog's trial.
#pragma once

#include "settings/key_store.h"
#include "settings/settings.h"
#include "speech/service_settings.h"

namespace tarnivo {

// The chosen kind's defaults (the web service when none or an unknown one is chosen), with the
// file's address and key (where the file has no key, the one `keys` keeps under the kind's
// name, when `keys` is given), then the environment's TARNIVO_SPEECH_URL and TARNIVO_SPEECH_KEY.
// The keyring is not asked when TARNIVO_SPEECH_KEY is set.
speech::ServiceSettings serviceOf(const Settings& settings, KeyStore* keys = nullptr);

} // namespace tarnivo
