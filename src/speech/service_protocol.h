// How each kind of recognition service is asked and how its answer is read. Recording, FLAC,
// limits, time-outs and stopping are shared (transcriber.cpp); only these two steps differ.
#pragma once

#include "alternatives.h"
#include "result.h"
#include "service_settings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnivo::speech {

// One request before it goes out: serviceUrl() joins the address and the query.
struct ServiceRequest {
    std::string address;
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::string> headers;
    std::vector<std::uint8_t> body;
};

class ServiceProtocol {
public:
    virtual ~ServiceProtocol() = default;
    // The request for a FLAC recording at `sampleRate` in `language` ("bn").
    virtual ServiceRequest request(std::span<const std::uint8_t> flac, int sampleRate,
                                   std::string_view language,
                                   const ServiceSettings& settings) const = 0;
    // The transcripts of a 2xx answer, best first; NotUnderstood when the service heard no
    // words, ServiceFailed (Unexpected) when the body is not what the service sends.
    virtual Result<Alternatives> transcripts(std::string_view body) const = 0;
};

const ServiceProtocol& protocolFor(ServiceKind kind);

// Standard base64 with padding.
std::string base64(std::span<const std::uint8_t> bytes);

} // namespace tarnivo::speech
