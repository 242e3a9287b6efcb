// Where the recognition service is and how long we wait for it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnivo::speech {

// Which recogniser: Google's web speech service (the default), Google Cloud Speech-to-Text
// with the user's own key, or an OpenAI-compatible transcription endpoint (whisper.cpp's
// server and others, often on the user's own machine).
enum class ServiceKind { Web, Cloud, OpenAi };

// The name of a kind in settings files and on the command line ("web", "cloud", "openai"), and
// back; nullopt for an unknown name.
std::string_view serviceKindName(ServiceKind kind);
std::optional<ServiceKind> serviceKindNamed(std::string_view name);

// The service's endpoint and key are settings: defaults for real users, overridden by the
// environment (TARNIVO_SPEECH_URL, the whole endpoint URL; TARNIVO_SPEECH_KEY) for tests and
// deployments. A settings file can fill a ServiceSettings and pass it to withEnvironment().
// The key is never logged, shown or put into an error message.
struct ServiceSettings {
    // For the web service the whole endpoint; for the others the base address, to which the
    // protocol's path is added.
    std::string endpoint = defaultEndpoint(); // https://..., or http:// to a loopback host only
    std::string key = defaultKey();
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000}; // connecting, sending and the whole answer
    std::size_t maxAnswerBytes = 256 * 1024;       // a longer answer is a service failure
    // Last, so that a settings value built member by member keeps its meaning.
    ServiceKind kind = ServiceKind::Web;
    // What set `endpoint`, as messages name it ("TARNIVO_SPEECH_URL", "--service-url"); empty
    // for the kind's own default.
    std::string endpointSetBy{};

    static std::string defaultEndpoint();
    static std::string defaultKey();
    // The address and key a kind starts from: the web service's public ones, Cloud's address
    // with no key, and an OpenAI-compatible server on this machine with no key.
    static ServiceSettings defaultsFor(ServiceKind kind);

    // `base` with TARNIVO_SPEECH_URL and TARNIVO_SPEECH_KEY applied where they are set and
    // not empty. A TARNIVO_SPEECH_URL that is set but empty gives an empty endpoint, which
    // serviceUrl() and httpPost() refuse with a message that names the variable.
    static ServiceSettings withEnvironment(ServiceSettings base);
    // The defaults with the environment applied.
    static ServiceSettings fromEnvironment() { return withEnvironment(ServiceSettings{}); }
};

} // namespace tarnivo::speech
