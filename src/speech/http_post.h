// One bounded HTTP(S) POST for the transcription (internal to src/speech).
#pragma once

#include "result.h"
#include "service_settings.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::speech {

struct HttpAnswer {
    long status = 0;
    std::string body;
    long retryAfter = 0; // seconds, from a Retry-After header in seconds; 0 when none
};

// A URL made of the endpoint and the query parameters (each value URL-encoded). Refuses, as a
// ServiceFailed, an endpoint that is not https:// or http:// to a loopback host; the message
// names `setBy`, what set the endpoint (ServiceSettings::endpointSetBy), where there is one.
Result<std::string> serviceUrl(const std::string& endpoint,
                               const std::vector<std::pair<std::string, std::string>>& query,
                               std::string_view setBy = {});

// Posts `body` and reads the whole answer within the time-outs and answer size of `limits`. Every
// failure to get an answer (no connection, time-out, answer too large) is a ServiceFailed with a
// message that holds no part of the URL's query. Redirects are not followed. A stop request
// abandons the exchange at once, wherever it is (connecting, sending, waiting), as a Cancelled;
// requested before the call, nothing is sent.
Result<HttpAnswer> httpPost(const std::string& url, const std::vector<std::string>& headers,
                            std::span<const std::uint8_t> body, const ServiceSettings& limits,
                            std::stop_token stop = {});

} // namespace tarnivo::speech
