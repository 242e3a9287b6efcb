/*
 * Turns a recording into a request in the service's own format, posts it and reads the reply,
 * returning at the first step that fails. The ServiceProtocol picked by the settings both builds
 * the request and parses the answer; encoding, address check and transport stay outside it.
 * serviceUrl() judges the address for transcribe() and checkEndpoint() alike.
 */
#include "device_api.h"

#include "flac_encoder.h"
#include "http_post.h"
#include "service_protocol.h"

#include <string>
#include <utility>

namespace tarnivo::speech {

Result<Alternatives> device::transcribe(const Recording& recording, std::string_view language,
                                        const ServiceSettings& settings, std::stop_token stop) {
    // Checked before encoding, so that an empty recording is reported as NotUnderstood and not as
    // an unusable sample rate.
    if (recording.samples.empty()) {
        return Error{ErrorKind::NotUnderstood, "There was no sound to recognise."};
    }
    const auto flac = encodeFlac(recording);
    if (!flac) {
        return Error{ErrorKind::ServiceFailed,
                     "The recording could not be prepared for the speech service (its sample "
                     "rate of " +
                         std::to_string(recording.sampleRate) + " Hz is not usable)."};
    }
    const ServiceProtocol& protocol = protocolFor(settings.kind);
    const ServiceRequest request =
        protocol.request(*flac, recording.sampleRate, language, settings);
    auto url = serviceUrl(request.address, request.query, settings.endpointSetBy);
    if (!url) {
        return url.error();
    }
    auto answer = httpPost(url.value(), request.headers, request.body, settings, std::move(stop));
    if (!answer) {
        return answer.error();
    }
    const long status = answer.value().status;
    if (status < 200 || status > 299) {
        // A busy service may say when to come back (HTTP 429 with Retry-After).
        const long wait = answer.value().retryAfter;
        // The message and the numeric fields carry the same facts: status 429 with a wait of 30
        // gives "(HTTP 429); it asks to try again in 30 seconds.", while a wait of 0 ends the
        // sentence after the status.
        return Error{
            ErrorKind::ServiceFailed,
            "The speech service answered with an error (HTTP " + std::to_string(status) + ")" +
                (wait > 0 ? "; it asks to try again in " + std::to_string(wait) + " seconds."
                          : "."),
            ServiceProblem::HttpStatus, status, static_cast<double>(wait)};
    }
    return protocol.transcripts(answer.value().body);
}

// Builds the URL with an empty query and drops it: only whether serviceUrl() accepts the endpoint
// counts here.
Status device::checkEndpoint(const ServiceSettings& settings) {
    auto url = serviceUrl(settings.endpoint, {}, settings.endpointSetBy);
    if (!url) {
        return url.error();
    }
    return {};
}

} // namespace tarnivo::speech
