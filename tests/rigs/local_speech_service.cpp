#include "rigs/local_speech_service.h"

#include "rigs/flac_decoder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace tarnivo::rigs {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;
constexpr int kPollMs = 20;

enum class Mode { Transcript, EmptyResult, HttpError, Malformed, Nothing, Huge, HugeHeader, Raw };

struct Answer {
    Mode mode = Mode::Transcript;
    std::string transcript = "দুই যোগ তিন";
    int status = 200;
    std::string body;
    std::size_t hugeBytes = 0;
    bool declareLength = true;
};

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> parseQuery(std::string_view query) {
    std::map<std::string, std::string> out;
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto pair = query.substr(0, end);
        const auto eq = pair.find('=');
        out[percentDecoded(pair.substr(0, eq))] =
            eq == std::string_view::npos ? "" : percentDecoded(pair.substr(eq + 1));
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    }
    return out;
}

std::string reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

struct LocalSpeechService::State {
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    mutable std::mutex mutex;
    Answer answer;
    std::string language = "bn";
    std::vector<Request> requests;

    void run();
    void serve(int connection);
    bool readRequest(int connection, Request& request);
    void check(Request& request, const std::string& expected) const;
    void sendAll(int connection, std::string_view data) const;
    // Waits until the socket can be read (or written); false when stopping or on an error.
    bool wait(int fd, short events) const;
};

bool LocalSpeechService::State::wait(int fd, short events) const {
    while (!stopping) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, kPollMs);
        if (n > 0) {
            return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        }
        if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return false;
}

void LocalSpeechService::State::sendAll(int connection, std::string_view data) const {
    while (!data.empty() && wait(connection, POLLOUT)) {
        const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return; // the client went away (it may have stopped reading a huge answer)
        }
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
}

bool LocalSpeechService::State::readRequest(int connection, Request& request) {
    std::string buffer;
    std::size_t headerEnd = std::string::npos;
    char chunk[16384];
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeaderBytes || !wait(connection, POLLIN)) {
            return false;
        }
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
    const std::string_view head(buffer.data(), headerEnd);
    const auto lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const auto space1 = requestLine.find(' ');
    const auto space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string_view::npos || space2 == std::string_view::npos) {
        return false;
    }
    request.method = requestLine.substr(0, space1);
    const std::string_view target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    const auto question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string_view::npos) {
        request.query = parseQuery(target.substr(question + 1));
    }
    std::size_t contentLength = 0;
    std::string_view rest = lineEnd == std::string_view::npos ? "" : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string name = lowered(line.substr(0, colon));
        const std::string value = trimmed(line.substr(colon + 1));
        if (name == "content-length") {
            const auto [stop, ec] =
                std::from_chars(value.data(), value.data() + value.size(), contentLength);
            if (ec != std::errc{} || stop != value.data() + value.size()) {
                return false;
            }
        } else if (name == "content-type") {
            request.contentType = value;
        }
    }
    if (contentLength > kMaxBodyBytes) {
        return false;
    }
    std::string body = buffer.substr(headerEnd + 4);
    while (body.size() < contentLength) {
        if (!wait(connection, POLLIN)) {
            return false;
        }
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) {
            return false;
        }
        body.append(chunk, static_cast<std::size_t>(got));
    }
    request.received = std::chrono::steady_clock::now();
    request.body.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(contentLength));
    return true;
}

void LocalSpeechService::State::check(Request& request, const std::string& expected) const {
    if (request.method != "POST") {
        request.problems.push_back("method is " + request.method + ", not POST");
    }
    const auto lang = request.query.find("lang");
    if (lang == request.query.end() || lang->second != expected) {
        request.problems.push_back("lang is not " + expected);
    }
    std::string why;
    const auto decoded = decodeFlac(request.body, &why);
    if (!decoded) {
        request.problems.push_back("the body is not FLAC: " + why);
    } else {
        request.decoded = true;
        request.flacRate = decoded->sampleRate;
        request.flacChannels = decoded->channels;
        request.flacBits = decoded->bitsPerSample;
        request.samples = decoded->samples;
        if (decoded->channels != 1 || decoded->bitsPerSample != 16) {
            request.problems.push_back("the FLAC is not 16-bit mono");
        }
        if (decoded->declaredSamples != decoded->samples.size()) {
            request.problems.push_back("the FLAC header's sample count is wrong");
        }
    }
    const std::string expectedType =
        "audio/x-flac; rate=" + std::to_string(decoded ? decoded->sampleRate : 0);
    if (request.contentType != expectedType) {
        request.problems.push_back("content type \"" + request.contentType + "\", expected \"" +
                                   expectedType + "\"");
    }
}

void LocalSpeechService::State::serve(int connection) {
    Request request;
    if (!readRequest(connection, request)) {
        return;
    }
    Answer answerNow;
    std::string languageNow;
    {
        std::lock_guard lock(mutex);
        answerNow = answer;
        languageNow = language;
    }
    check(request, languageNow);
    const bool problems = !request.problems.empty();
    std::string problemText;
    for (const auto& p : request.problems) {
        problemText += p + "\n";
    }
    {
        std::lock_guard lock(mutex);
        requests.push_back(std::move(request));
    }

    const auto respond = [&](int status, const std::string& body) {
        sendAll(connection, "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                                "\r\nContent-Type: application/json; charset=utf-8"
                                "\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                body);
    };
    if (problems) {
        respond(400, problemText);
        return;
    }
    switch (answerNow.mode) {
    case Mode::Transcript:
        respond(200, "{\"result\":[]}\n{\"result\":[{\"alternative\":[{\"transcript\":" +
                         jsonString(answerNow.transcript) +
                         ",\"confidence\":0.93},{\"transcript\":\"২ যোগ ৩\"}],"
                         "\"final\":true}],\"result_index\":0}\n");
        break;
    case Mode::EmptyResult:
        respond(200, "{\"result\":[]}\n");
        break;
    case Mode::HttpError:
        respond(answerNow.status, "error\n");
        break;
    case Mode::Malformed:
        respond(200, "<html><body>Sorry, something went wrong.</body></html>\n");
        break;
    case Mode::Raw:
        respond(answerNow.status, answerNow.body);
        break;
    case Mode::Nothing:
        // Hold the connection open, silent, until the client hangs up or the rig stops.
        while (wait(connection, POLLIN)) {
            char c;
            if (::recv(connection, &c, 1, 0) <= 0) {
                break;
            }
        }
        break;
    case Mode::HugeHeader:
        sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Padding: " +
                                std::string(answerNow.hugeBytes, 'a') +
                                "\r\nContent-Length: 14\r\nConnection: close\r\n\r\n"
                                "{\"result\":[]}\n");
        break;
    case Mode::Huge: {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        if (answerNow.declareLength) {
            head += "Content-Length: " + std::to_string(answerNow.hugeBytes) + "\r\n";
        }
        sendAll(connection, head + "Connection: close\r\n\r\n");
        const std::string block(64 * 1024, '[');
        for (std::size_t sent = 0; sent < answerNow.hugeBytes && !stopping; sent += block.size()) {
            const std::size_t n = std::min(block.size(), answerNow.hugeBytes - sent);
            const ssize_t ok = ::send(connection, block.data(), n, MSG_NOSIGNAL);
            if (ok <= 0) {
                break;
            }
            if (static_cast<std::size_t>(ok) < n) {
                sendAll(connection,
                        std::string_view(block.data() + ok, n - static_cast<std::size_t>(ok)));
            }
        }
        break;
    }
    }
}

void LocalSpeechService::State::run() {
    while (!stopping) {
        if (!wait(listener, POLLIN)) {
            continue;
        }
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        serve(connection);
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }
}

LocalSpeechService::LocalSpeechService() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s.listener < 0) {
        throw std::runtime_error("socket() failed");
    }
    const int yes = 1;
    ::setsockopt(s.listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s.listener, 16) != 0 ||
        ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(s.listener);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    s.port = ntohs(address.sin_port);
    s.thread = std::thread([&s] { s.run(); });
}

LocalSpeechService::~LocalSpeechService() {
    state_->stopping = true;
    state_->thread.join();
    ::close(state_->listener);
}

int LocalSpeechService::port() const {
    return state_->port;
}

std::string LocalSpeechService::url() const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + "/speech-api/v2/recognize";
}

void LocalSpeechService::expectLanguage(std::string language) {
    std::lock_guard lock(state_->mutex);
    state_->language = std::move(language);
}

void LocalSpeechService::answerTranscript(std::string transcript) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.transcript = std::move(transcript);
}

void LocalSpeechService::answerEmptyResult() {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::EmptyResult;
}

void LocalSpeechService::answerHttpError(int status) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::HttpError;
    state_->answer.status = status;
}

void LocalSpeechService::answerMalformed() {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::Malformed;
}

void LocalSpeechService::answerNothing() {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::Nothing;
}

void LocalSpeechService::answerHuge(std::size_t bytes, bool declareLength) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::Huge;
    state_->answer.hugeBytes = bytes;
    state_->answer.declareLength = declareLength;
}

void LocalSpeechService::answerHugeHeader(std::size_t bytes) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::HugeHeader;
    state_->answer.hugeBytes = bytes;
}

void LocalSpeechService::answerRaw(int status, std::string body) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::Raw;
    state_->answer.status = status;
    state_->answer.body = std::move(body);
}

std::size_t LocalSpeechService::requestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

std::vector<LocalSpeechService::Request> LocalSpeechService::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::optional<LocalSpeechService::Request> LocalSpeechService::lastRequest() const {
    std::lock_guard lock(state_->mutex);
    if (state_->requests.empty()) {
        return std::nullopt;
    }
    return state_->requests.back();
}

} // namespace tarnivo::rigs
