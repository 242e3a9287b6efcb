/*
 * Builds the speech service settings in layers, each overriding the one before: the kind's
 * defaults, the user's settings, then the environment.
 */
#include "pipeline/service_choice.h"

namespace tarnivo {

speech::ServiceSettings serviceOf(const Settings& settings, KeyStore* keys) {
    auto service = speech::ServiceSettings::defaultsFor(
        speech::serviceKindNamed(settings.speech_service.value_or(""))
            .value_or(speech::ServiceKind::Web));
    if (settings.speech_url) {
        service.endpoint = *settings.speech_url;
        service.endpointSetBy = "the service address in the settings";
    }
    // A key in the settings, even an empty one, keeps the key store from being asked.
    if (settings.speech_key) {
        service.key = *settings.speech_key;
    } else if (keys != nullptr) {
        if (auto kept = keptKey(*keys, std::string(speech::serviceKindName(service.kind)))) {
            service.key = std::move(*kept);
        }
    }
    return speech::ServiceSettings::withEnvironment(std::move(service));
}

} // namespace tarnivo
