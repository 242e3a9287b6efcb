// A local stand-in for the recognition service on 127.0.0.1 (a random free port).
//
// It speaks one of three protocols. Web: a POST with lang, key and the FLAC body typed
// "audio/x-flac; rate=N". Cloud: POST /v1/speech:recognize?key=K with JSON naming FLAC, the
// rate and the language, the audio as base64. OpenAI: POST /v1/audio/transcriptions, a
// multipart form with file (audio/flac), model and language, the key as a Bearer token. It
// checks the language, the types and that the audio decodes as FLAC at the stated rate (failed
// checks are kept in Request::problems and answered with HTTP 400), keeps every request, and
// answers as the test chose, in the protocol's own form. Requests are served one at a time on
// a background thread.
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
    enum class Protocol { Web, Cloud, OpenAi };

    struct Request {
        std::string method;
        std::string path;                         // without the query
        std::map<std::string, std::string> query; // decoded names and values
        std::string contentType;
        std::map<std::string, std::string> headers; // lower-case names
        std::vector<std::uint8_t> body;
        std::string language;                    // as the request named it, whatever the protocol
        std::string key;                         // from the query or the Bearer token
        std::map<std::string, std::string> form; // OpenAI: the form's text fields
        // The FLAC body decoded: its rate and the samples of its first channel.
        bool decoded = false;
        unsigned flacRate = 0;
        unsigned flacChannels = 0;
        unsigned flacBits = 0;
        std::vector<std::int16_t> samples;
        std::vector<std::string> problems; // failed protocol checks; empty when all is well
        std::chrono::steady_clock::time_point received; // when the whole body had arrived
    };

    // Listening when constructed.
    explicit LocalSpeechService(Protocol protocol = Protocol::Web);
    ~LocalSpeechService();
    LocalSpeechService(const LocalSpeechService&) = delete;
    LocalSpeechService& operator=(const LocalSpeechService&) = delete;

    int port() const;
    // Web: http://127.0.0.1:PORT/speech-api/v2/recognize, for TARNIVO_SPEECH_URL; the others:
    // http://127.0.0.1:PORT, the base to which the client adds the protocol's path.
    std::string url() const;

    // The language code the checks expect; "bn" unless changed ("bn-BD" for Cloud).
    void expectLanguage(std::string language);
    // Only this key is accepted; another gets the protocol's refusal (403 from Google's
    // services, 401 from OpenAI's). Any key is accepted until this is called.
    void requireKey(std::string key);

    // How the following requests are answered (a transcript of "দুই যোগ তিন" until changed):
    void answerTranscript(std::string transcript); // an empty first line, then the transcript
    // The transcripts as the service's alternatives, best first (an OpenAI-style server: the
    // first only).
    void answerAlternatives(std::vector<std::string> transcripts);
    void answerEmptyResult();                      // {"result":[]}: nothing understood
    void answerHttpError(int status);              // that status with the protocol's error body
    void answerRateLimited(int retryAfterSeconds); // 429 with Retry-After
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
