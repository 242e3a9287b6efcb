#include "device_api.h"

#include "flac_encoder.h"
#include "http_post.h"
#include "service_answer.h"

#include <string>
#include <utility>

namespace tarnivo::speech {

Result<std::string> device::transcribe(const Recording& recording, std::string_view language,
                                       const ServiceSettings& settings, std::stop_token stop) {
    if (recording.samples.empty()) {
        return Error{ErrorKind::NotUnderstood, "There was no sound to recognise."};
    }
    auto url = serviceUrl(settings.endpoint, {{"client", "chromium"},
                                              {"lang", std::string(language)},
                                              {"key", settings.key},
                                              {"pFilter", "0"}});
    if (!url) {
        return url.error();
    }
    const auto flac = encodeFlac(recording);
    if (!flac) {
        return Error{ErrorKind::ServiceFailed,
                     "The recording could not be prepared for the speech service (its sample "
                     "rate of " +
                         std::to_string(recording.sampleRate) + " Hz is not usable)."};
    }
    auto answer = httpPost(
        url.value(), {"Content-Type: audio/x-flac; rate=" + std::to_string(recording.sampleRate)},
        *flac, settings, std::move(stop));
    if (!answer) {
        return answer.error();
    }
    const long status = answer.value().status;
    if (status < 200 || status > 299) {
        return Error{ErrorKind::ServiceFailed,
                     "The speech service answered with an error (HTTP " + std::to_string(status) +
                         ").",
                     ServiceProblem::HttpStatus, status};
    }
    return parseServiceAnswer(answer.value().body);
}

Status device::checkEndpoint(const ServiceSettings& settings) {
    auto url = serviceUrl(settings.endpoint, {});
    if (!url) {
        return url.error();
    }
    return {};
}

} // namespace tarnivo::speech
