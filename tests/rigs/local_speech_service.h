// A local stand-in for the recognition service on 127.0.0.1 (a random free port).
//
// It speaks the service's protocol: a POST with lang, key and the FLAC body typed
// "audio/x-flac; rate=N". It checks the language, the content type and that the body decodes
// as FLAC at the stated rate (failed checks are kept in Request::problems and answered with
// HTTP 400), keeps every request, and answers as the test chose. Requests are served one at a
// time on a background thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnivo::rigs {

class LocalSpeechService {
public:
    struct Request {
        std::string method;
        std::string path;                         // without the query
        std::map<std::string, std::string> query; // decoded names and values
        std::string contentType;
        std::vector<std::uint8_t> body;
        // The FLAC body decoded: its rate and the samples of its first channel.
        bool decoded = false;
        unsigned flacRate = 0;
        unsigned flacChannels = 0;
        unsigned flacBits = 0;
        std::vector<std::int16_t> samples;
        std::vector<std::string> problems; // failed protocol checks; empty when all is well
        std::chrono::steady_clock::time_point received; // when the whole body had arrived
    };

    LocalSpeechService(); // listening when constructed
    ~LocalSpeechService();
    LocalSpeechService(const LocalSpeechService&) = delete;
    LocalSpeechService& operator=(const LocalSpeechService&) = delete;

    int port() const;
    // http://127.0.0.1:PORT/speech-api/v2/recognize, for TARNIVO_SPEECH_URL.
    std::string url() const;

    // The language code the checks expect; "bn" unless changed.
    void expectLanguage(std::string language);

    // How the following requests are answered (a transcript of "দুই যোগ তিন" until changed):
    void answerTranscript(std::string transcript); // an empty first line, then the transcript
    void answerEmptyResult();                      // {"result":[]}: nothing understood
    void answerHttpError(int status);              // that status with a short text body
    void answerMalformed();                        // 200 with a body that is not JSON
    void answerNothing(); // reads the request and stays silent until the client gives up
    // 200 with `bytes` bytes of JSON-looking text; with or without a Content-Length header.
    void answerHuge(std::size_t bytes, bool declareLength);
    // 200 with a header line of `bytes` bytes, then a short body.
    void answerHugeHeader(std::size_t bytes);
    void answerRaw(int status, std::string body); // exactly this status and body

    std::size_t requestCount() const;
    std::vector<Request> requests() const;
    std::optional<Request> lastRequest() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tarnivo::rigs
