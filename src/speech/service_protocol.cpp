#include "service_protocol.h"

#include "language.h"
#include "service_answer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace tarnivo::speech {
namespace {

// Speech gives a few hundred characters; a longer transcript is no spoken problem.
std::optional<std::string> spoken(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || text.size() > kMaxTranscriptBytes) {
        return std::nullopt;
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// A base address with the protocol's path; a trailing slash of the base is not doubled.
std::string joined(std::string base, std::string_view path) {
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + std::string(path);
}

nlohmann::json parsed(std::string_view body) {
    // The reader would stop quietly at a NUL byte; a JSON answer never holds one.
    if (body.find('\0') != std::string_view::npos) {
        return nullptr;
    }
    return nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
}

// One piece of a Cloud answer: its transcripts, best first, or nullopt when it is not what
// Cloud sends. A piece without alternatives (silence between words) has none.
std::optional<std::vector<std::string>> pieceGuesses(const nlohmann::json& result) {
    if (!result.is_object()) {
        return std::nullopt;
    }
    std::vector<std::string> guesses;
    const auto alternatives = result.find("alternatives");
    if (alternatives == result.end() || !alternatives->is_array()) {
        return guesses;
    }
    for (const auto& alternative : *alternatives) {
        if (!alternative.is_object()) {
            continue;
        }
        const auto text = alternative.find("transcript");
        if (text == alternative.end()) {
            continue;
        }
        if (!text->is_string()) {
            // Cloud's best guess that is no text is no answer of Cloud's; a later one is
            // passed over.
            if (guesses.empty()) {
                return std::nullopt;
            }
            continue;
        }
        guesses.push_back(text->get<std::string>());
    }
    return guesses;
}

Result<Alternatives> joinedPieces(const std::vector<std::vector<std::string>>& pieces) {
    std::size_t count = 0;
    for (const auto& piece : pieces) {
        count = std::max(count, piece.size());
    }
    Alternatives heard;
    for (std::size_t n = 0; n < count; ++n) {
        std::string text;
        for (const auto& piece : pieces) {
            text += (text.empty() ? "" : " ") + (n < piece.size() ? piece[n] : piece.front());
        }
        auto words = spoken(text);
        if (words) {
            addAlternative(heard, std::move(*words));
        } else if (n == 0) {
            return notUnderstoodAnswer();
        }
    }
    if (heard.empty()) {
        return notUnderstoodAnswer();
    }
    return heard;
}

class WebProtocol final : public ServiceProtocol {
public:
    ServiceRequest request(std::span<const std::uint8_t> flac, int sampleRate,
                           std::string_view language,
                           const ServiceSettings& settings) const override {
        return {settings.endpoint,
                {{"client", "chromium"},
                 {"lang", std::string(language)},
                 {"key", settings.key},
                 {"pFilter", "0"}},
                {"Content-Type: audio/x-flac; rate=" + std::to_string(sampleRate)},
                {flac.begin(), flac.end()}};
    }
    Result<Alternatives> transcripts(std::string_view body) const override {
        return parseServiceAnswer(body);
    }
};

// Google Cloud Speech-to-Text, v1 synchronous recognition.
class CloudProtocol final : public ServiceProtocol {
public:
    ServiceRequest request(std::span<const std::uint8_t> flac, int sampleRate,
                           std::string_view language,
                           const ServiceSettings& settings) const override {
        // Cloud wants a region with the language; Bangladesh's is the one we speak.
        const std::string code = language == kLanguage ? "bn-BD" : std::string(language);
        const nlohmann::ordered_json json = {
            {"config",
             {{"encoding", "FLAC"}, {"sampleRateHertz", sampleRate}, {"languageCode", code}}},
            {"audio", {{"content", base64(flac)}}}};
        const std::string text = json.dump();
        ServiceRequest out{joined(settings.endpoint, "/v1/speech:recognize"),
                           {},
                           {"Content-Type: application/json; charset=utf-8"},
                           {text.begin(), text.end()}};
        if (!settings.key.empty()) {
            out.query.emplace_back("key", settings.key);
        }
        return out;
    }
    Result<Alternatives> transcripts(std::string_view body) const override {
        const auto json = parsed(body);
        if (!json.is_object()) {
            return unreadableAnswer();
        }
        // Cloud leaves "results" out when it heard no words.
        const auto results = json.find("results");
        if (results == json.end()) {
            return notUnderstoodAnswer();
        }
        if (!results->is_array()) {
            return unreadableAnswer();
        }
        // A longer recording comes back in consecutive pieces, each with its guesses, best
        // first. The n-th alternative of the whole joins the pieces' n-th, or their best where
        // a piece has fewer.
        std::vector<std::vector<std::string>> pieces;
        for (const auto& result : *results) {
            auto guesses = pieceGuesses(result);
            if (!guesses) {
                return unreadableAnswer();
            }
            if (!guesses->empty()) {
                pieces.push_back(std::move(*guesses));
            }
        }
        return joinedPieces(pieces);
    }
};

// POST /v1/audio/transcriptions as a multipart form, answered with {"text": ...}.
class OpenAiProtocol final : public ServiceProtocol {
public:
    ServiceRequest request(std::span<const std::uint8_t> flac, int /*sampleRate*/,
                           std::string_view language,
                           const ServiceSettings& settings) const override {
        std::string boundary = "tarnivo-form-7d3c91a4e5f0";
        const std::string_view audio(reinterpret_cast<const char*>(flac.data()), flac.size());
        while (audio.find(boundary) != std::string_view::npos) {
            boundary += 'x';
        }
        const auto field = [&](std::string_view name, std::string_view value) {
            return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                   std::string(name) + "\"\r\n\r\n" + std::string(value) + "\r\n";
        };
        // Servers that load one model ignore the name; OpenAI's own needs one.
        std::string head = field("model", "whisper-1") + field("language", language) +
                           field("response_format", "json") + "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"file\"; "
                           "filename=\"speech.flac\"\r\nContent-Type: audio/flac\r\n\r\n";
        const std::string tail = "\r\n--" + boundary + "--\r\n";
        ServiceRequest out{joined(settings.endpoint, "/v1/audio/transcriptions"),
                           {},
                           {"Content-Type: multipart/form-data; boundary=" + boundary},
                           {}};
        out.body.reserve(head.size() + flac.size() + tail.size());
        out.body.insert(out.body.end(), head.begin(), head.end());
        out.body.insert(out.body.end(), flac.begin(), flac.end());
        out.body.insert(out.body.end(), tail.begin(), tail.end());
        if (!settings.key.empty()) {
            out.headers.push_back("Authorization: Bearer " + settings.key);
        }
        return out;
    }
    Result<Alternatives> transcripts(std::string_view body) const override {
        const auto json = parsed(body);
        if (!json.is_object()) {
            return unreadableAnswer();
        }
        const auto text = json.find("text");
        if (text == json.end() || !text->is_string()) {
            return unreadableAnswer();
        }
        auto words = spoken(text->get<std::string>());
        if (!words) {
            return notUnderstoodAnswer();
        }
        return Alternatives{std::move(*words)};
    }
};

} // namespace

const ServiceProtocol& protocolFor(ServiceKind kind) {
    static const WebProtocol web;
    static const CloudProtocol cloud;
    static const OpenAiProtocol openAi;
    switch (kind) {
    case ServiceKind::Cloud:
        return cloud;
    case ServiceKind::OpenAi:
        return openAi;
    case ServiceKind::Web:
        break;
    }
    return web;
}

std::string base64(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned n = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += two ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace tarnivo::speech
