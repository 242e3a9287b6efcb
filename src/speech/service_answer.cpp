#include "service_answer.h"

#include <nlohmann/json.hpp>

namespace tarnivo::speech {
namespace {

std::string_view trimmed(std::string_view line) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = line.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}

Error unreadable() {
    return unreadableAnswer();
}

Error notUnderstood() {
    return notUnderstoodAnswer();
}

// The service's best guess decides: without it nothing was understood, and an odd one means an
// answer we cannot read. A later alternative that is odd is only passed over.
Result<Alternatives> alternativesOf(const nlohmann::json& list) {
    if (list.empty()) {
        return notUnderstood();
    }
    const auto& best = list.front();
    if (!best.is_object()) {
        return unreadable();
    }
    const auto transcript = best.find("transcript");
    if (transcript == best.end()) {
        return notUnderstood();
    }
    if (!transcript->is_string()) {
        return unreadable();
    }
    Alternatives heard;
    for (const auto& alternative : list) {
        if (!alternative.is_object()) {
            continue;
        }
        const auto text = alternative.find("transcript");
        if (text == alternative.end() || !text->is_string()) {
            continue;
        }
        // Speech gives a few hundred characters; a longer transcript is no spoken problem,
        // and would only keep the translator busy.
        std::string words = text->get<std::string>();
        if (!words.empty() && words.size() <= kMaxTranscriptBytes) {
            addAlternative(heard, std::move(words));
        } else if (heard.empty()) {
            return notUnderstood();
        }
    }
    return heard;
}

} // namespace

Error unreadableAnswer() {
    return Error{ErrorKind::ServiceFailed,
                 "The speech service sent an answer that Tarnivo cannot read.",
                 ServiceProblem::Unexpected};
}

Error notUnderstoodAnswer() {
    return Error{ErrorKind::NotUnderstood,
                 "The speech could not be understood. Please speak clearly and try again."};
}

Result<Alternatives> parseServiceAnswer(std::string_view body) {
    while (!body.empty()) {
        const auto end = body.find('\n');
        const std::string_view line = trimmed(body.substr(0, end));
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        // The JSON reader would stop quietly at a NUL byte; a text answer never holds one.
        if (line.find('\0') != std::string_view::npos) {
            return unreadable();
        }
        const auto json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (!json.is_object()) {
            return unreadable();
        }
        const auto result = json.find("result");
        if (result == json.end() || !result->is_array()) {
            return unreadable();
        }
        if (result->empty()) {
            continue;
        }
        const auto& first = result->front();
        if (!first.is_object()) {
            return unreadable();
        }
        const auto alternatives = first.find("alternative");
        if (alternatives == first.end()) {
            return notUnderstood();
        }
        if (!alternatives->is_array()) {
            return unreadable();
        }
        return alternativesOf(*alternatives);
    }
    return notUnderstood();
}

} // namespace tarnivo::speech
