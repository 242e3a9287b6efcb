#include "service_settings.h"

#include <cstdlib>

namespace tarnivo::speech {
namespace {

// The generic public key that web speech clients ship; its owner may revoke it at any time,
// which is why it is only the default of a setting.
constexpr const char* kPublicKey = "AIzaSyBOti4mM-6x9WDnZIjIeyEU21OpBXqWBgw";
constexpr const char* kEndpoint = "https://www.google.com/speech-api/v2/recognize";
constexpr const char* kCloudBase = "https://speech.googleapis.com";
// whisper.cpp's server listens here unless told otherwise.
constexpr const char* kLocalBase = "http://127.0.0.1:8080";

void applyOverride(std::string& value, const char* variable) {
    const char* text = std::getenv(variable);
    if (text != nullptr && *text != '\0') {
        value = text;
    }
}

} // namespace

std::string ServiceSettings::defaultEndpoint() {
    return kEndpoint;
}
std::string ServiceSettings::defaultKey() {
    return kPublicKey;
}

std::string_view serviceKindName(ServiceKind kind) {
    switch (kind) {
    case ServiceKind::Cloud:
        return "cloud";
    case ServiceKind::OpenAi:
        return "openai";
    case ServiceKind::Web:
        break;
    }
    return "web";
}

std::optional<ServiceKind> serviceKindNamed(std::string_view name) {
    for (const ServiceKind kind : {ServiceKind::Web, ServiceKind::Cloud, ServiceKind::OpenAi}) {
        if (serviceKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

ServiceSettings ServiceSettings::defaultsFor(ServiceKind kind) {
    ServiceSettings settings;
    settings.kind = kind;
    if (kind == ServiceKind::Cloud) {
        settings.endpoint = kCloudBase;
        settings.key.clear();
    } else if (kind == ServiceKind::OpenAi) {
        settings.endpoint = kLocalBase;
        settings.key.clear();
    }
    return settings;
}

ServiceSettings ServiceSettings::withEnvironment(ServiceSettings base) {
    // An address that is set but empty is a mistake (a script that forgot to fill it in), not
    // a wish for the public service: the endpoint is left empty, which nothing will send to.
    if (const char* url = std::getenv("TARNIVO_SPEECH_URL"); url != nullptr) {
        base.endpointSetBy = "TARNIVO_SPEECH_URL";
        if (*url == '\0') {
            base.endpoint.clear();
        }
    }
    applyOverride(base.endpoint, "TARNIVO_SPEECH_URL");
    applyOverride(base.key, "TARNIVO_SPEECH_KEY");
    return base;
}

} // namespace tarnivo::speech
