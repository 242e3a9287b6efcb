/*
 * Runs a small HTTP server on one background thread and lets a test steer it from another. The
 * public methods set the next answer, the expected language or the required key under a mutex. For
 * each connection the thread reads one request, copies those settings, checks the request by
 * protocol, records it and only then replies, after which the connection is closed. Failed checks
 * decide the reply first, then a wrong key, and the chosen answer comes last. Every wait on a
 * socket is cut into short polls that look at the stop flag, so the destructor can join the
 * thread.
 */
#include "rigs/local_speech_service.h"

#include "rigs/flac_decoder.h"
#include "rigs/sockets.h"

#include <nlohmann/json.hpp>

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

// Tested before each receive, so the buffer can pass this limit by one chunk of 16384 bytes: at
// most 65536 + 16384 = 81920 bytes are held before the request is dropped.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Compared with the declared Content-Length before the rest of the body is read, so an oversized
// request is dropped without collecting it.
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;
// The length of one poll in wait(), and so roughly how long a stop can go unnoticed by a waiting
// thread.
constexpr int kPollMs = 20;

using Protocol = LocalSpeechService::Protocol;

// Selects the branch at the end of serve(), which is reached only when the request passed its
// checks and the key matched. HttpError and Raw both use Answer::status, but HttpError builds the
// body from the protocol while Raw sends Answer::body as it is.
enum class Mode { Transcript, EmptyResult, HttpError, Malformed, Nothing, Huge, HugeHeader, Raw };

// The default values form the normal answer, so each setter starts from Answer{} and changes just
// what its mode needs. hugeBytes counts the body bytes for Huge and the padding bytes in the
// header line for HugeHeader.
struct Answer {
    Mode mode = Mode::Transcript;
    std::vector<std::string> transcripts = {"দুই যোগ তিন"};
    int status = 200;
    std::string body;
    std::size_t hugeBytes = 0;
    bool declareLength = true;
    int retryAfter = 0; // seconds; no Retry-After header when 0
};

// Quotes the text as a JSON string. Bytes of 0x80 and above pass unchanged, so UTF-8 text stays
// UTF-8; the cast to unsigned keeps those bytes from comparing as negative and being escaped as
// control characters.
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

// A 200 answer with the transcripts, best first, as each service writes them. An OpenAI-style
// server has one text.
std::string transcriptsBody(Protocol protocol, const std::vector<std::string>& transcripts) {
    std::string list;
    for (std::size_t k = 0; k < transcripts.size(); ++k) {
        // Only the first entry carries a confidence. Transcripts a and b give
        // {"transcript":"a","confidence":0.93},{"transcript":"b"}; an empty vector gives an empty
        // list.
        list += (k > 0 ? ",{\"transcript\":" : "{\"transcript\":") + jsonString(transcripts[k]) +
                (k == 0 ? ",\"confidence\":0.93}" : "}");
    }
    const std::string first = transcripts.empty() ? std::string() : transcripts.front();
    switch (protocol) {
    case Protocol::Cloud:
        return "{\"results\":[{\"alternatives\":[" + list +
               "],\"resultEndTime\":\"2.100s\",\"languageCode\":\"bn-bd\"}],"
               "\"totalBilledTime\":\"3s\"}\n";
    case Protocol::OpenAi:
        // whisper.cpp's server puts a space before the words.
        return "{\"text\":" + jsonString(" " + first) + "}\n";
    case Protocol::Web:
        break;
    }
    // The web protocol answers with two JSON documents, one per line, the first with an empty
    // result. A client must read past the first line to find the words.
    return "{\"result\":[]}\n{\"result\":[{\"alternative\":[" + list +
           "],\"final\":true}],\"result_index\":0}\n";
}

// Changes ASCII letters only, so the length and all byte offsets stay the same. formParts() relies
// on this when it searches the lowered text and cuts from the original.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Strips spaces and tabs at both ends. For " a b " the first kept index is 1 and the last is 3, so
// 3 - 1 + 1 = 3 characters are returned; a blank text gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The rig's own base64 reader, so that the client's writer is checked against another.
std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text) {
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Unpadded input is refused, as are line breaks further down, since they are not among the
    // digits. An empty text passes and gives an empty vector, not nullopt.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    unsigned bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=') {
            // Padding may begin only at one of the last two characters; an earlier '=' makes the
            // text invalid.
            if (i + 2 < text.size()) {
                return std::nullopt;
            }
            break;
        }
        const auto digit = kDigits.find(text[i]);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        // Each digit adds six bits, and a byte is taken from the top as soon as eight are waiting.
        // "QUI=" starts with 16 and 20: bits is 1044, count 12 falls to 4, and 1044 >> 4 is 65,
        // 'A'. The next digit, 8, yields 66, 'B'. Older bits that shift out of the unsigned value
        // have already been written.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xff));
        }
    }
    return out;
}

// One part of a multipart form.
struct FormPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string value;
};

// Splits a multipart body at its boundary and returns the parts in order, or nullopt when the type
// is not multipart/form-data or the framing is broken. The boundary is everything after
// "boundary=" to the end of the header value, with its letter case kept.
std::optional<std::vector<FormPart>> formParts(std::string_view body, std::string_view type) {
    const auto at = type.find("boundary=");
    if (type.substr(0, 19) != "multipart/form-data" || at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + std::string(type.substr(at + 9));
    std::vector<FormPart> parts;
    auto start = body.find(delimiter);
    while (start != std::string_view::npos) {
        start += delimiter.size();
        // Two dashes right after the delimiter mark the closing one, the only place where the
        // parts are returned.
        if (body.substr(start, 2) == "--") {
            return parts;
        }
        if (body.substr(start, 2) != "\r\n") {
            return std::nullopt;
        }
        const auto headEnd = body.find("\r\n\r\n", start);
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the value. Binary audio therefore comes through byte
        // for byte, even when it holds line breaks itself.
        const auto next = body.find("\r\n" + delimiter, start);
        if (headEnd == std::string_view::npos || next == std::string_view::npos || next < headEnd) {
            return std::nullopt;
        }
        FormPart part;
        const std::string head = lowered(body.substr(start, headEnd - start));
        const std::string_view original = body.substr(start, headEnd - start);
        // Finds the parameter in the lowered head but cuts its value from the original, so names
        // match in any letter case while the value keeps its own. A parameter that is absent gives
        // an empty string.
        const auto quoted = [&](std::string_view name) {
            const auto k = head.find(std::string(name) + "=\"");
            if (k == std::string::npos) {
                return std::string();
            }
            const auto from = k + name.size() + 2;
            return std::string(original.substr(from, original.find('"', from) - from));
        };
        // The leading "; " keeps the search from matching the end of filename=" when that
        // parameter comes first.
        part.name = quoted("; name");
        part.filename = quoted("filename");
        if (const auto k = head.find("content-type:"); k != std::string::npos) {
            // When this is the last header, no line break follows in head; the search gives npos,
            // and the resulting huge count is cut by substr to the end. The type is returned in
            // lower case, which checkOpenAi() depends on.
            part.contentType = trimmed(head.substr(k + 13, head.find("\r\n", k) - k - 13));
        }
        part.value = std::string(body.substr(headEnd + 4, next - headEnd - 4));
        parts.push_back(std::move(part));
        // Skips the line break only, so that start is on the dashes again and the top of the loop
        // can step over the delimiter.
        start = next + 2;
    }
    // Reached only when the delimiter does not occur in the body at all; once inside the loop, the
    // function leaves by one of the returns there.
    return std::nullopt;
}

// The value of one hex digit in either case, or -1, which percentDecoded() uses to tell a real
// escape from a stray percent sign.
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

// Decodes form-style text: '+' becomes a space and "%41" becomes 4 * 16 + 1 = 65, 'A'. An
// incomplete or invalid escape such as "%4" or "%zz" is kept literally rather than refused.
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

// Splits at '&' and '=' before decoding, so an encoded separator stays inside its value:
// "lang=bn&key=a%26b" gives lang "bn" and key "a&b". A name without '=' gets an empty value, and a
// repeated name keeps its last one.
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

// The phrase for the status line. A test may ask for any status, so numbers not listed here get a
// neutral word.
std::string reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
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

// Shared between the test's thread and the serving thread. The mutex guards answer, language,
// requiredKey and requests. The listener, port and protocol are set in the constructor before the
// thread starts and not changed while it runs, so they are read without the lock; stopping is
// atomic because every wait polls it.
struct LocalSpeechService::State {
    Socket listener = kNoSocket;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    mutable std::mutex mutex;
    Protocol protocol = Protocol::Web;
    Answer answer;
    std::string language = "bn";
    std::optional<std::string> requiredKey;
    std::vector<Request> requests;

    void run();
    void serve(Socket connection);
    bool readRequest(Socket connection, Request& request);
    void check(Request& request, const std::string& expected) const;
    void checkAudio(Request& request, const std::vector<std::uint8_t>& flac) const;
    void checkWeb(Request& request, const std::string& expected) const;
    void checkCloud(Request& request, const std::string& expected) const;
    void checkOpenAi(Request& request, const std::string& expected) const;
    void sendAll(Socket connection, std::string_view data) const;
    // Waits until the socket can be read (or written); false when stopping or on an error.
    bool wait(Socket s, Direction direction) const;
};

// A result of 0 from waitFor means that the poll ran out, so the loop looks at stopping and tries
// again. There is no overall time limit: a silent client holds the thread until it acts or the rig
// stops.
bool LocalSpeechService::State::wait(Socket s, Direction direction) const {
    while (!stopping) {
        const int ready = waitFor(s, direction, kPollMs);
        if (ready != 0) {
            return ready > 0;
        }
    }
    return false;
}

// Sends may be partial, so the view is advanced by what was taken until it is empty. Failure is
// not reported; callers carry on, and the connection is closed after serve() returns.
void LocalSpeechService::State::sendAll(Socket connection, std::string_view data) const {
    while (!data.empty() && wait(connection, Direction::Out)) {
        const long long sent = sendSome(connection, data.data(), data.size());
        if (sent <= 0) {
            return; // the client went away (it may have stopped reading a huge answer)
        }
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Fills the request from one connection. It returns false on a closed connection, a stop, a bad
// request line, a bad Content-Length or a size over the limits, and serve() then closes without
// replying or recording anything.
bool LocalSpeechService::State::readRequest(Socket connection, Request& request) {
    std::string buffer;
    std::size_t headerEnd = std::string::npos;
    char chunk[16384];
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeaderBytes || !wait(connection, Direction::In)) {
            return false;
        }
        const long long got = receiveSome(connection, chunk, sizeof chunk);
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
    // Without a '?' the path above is the whole target, since substr accepts npos as its length,
    // and the query map stays empty.
    if (question != std::string_view::npos) {
        request.query = parseQuery(target.substr(question + 1));
    }
    // Stays 0 when the header is absent, so such a request is taken to have an empty body.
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
        // Names are stored in lower case, which the lookups of "authorization" and the like need.
        // A repeated header keeps its last value.
        request.headers[name] = value;
        if (name == "content-length") {
            const auto [stop, ec] =
                std::from_chars(value.data(), value.data() + value.size(), contentLength);
            // The whole value must be a number: "12x", an empty value and one too large for size_t
            // are all refused.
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
    // The receive that completed the headers may have brought the start of the body too, so those
    // bytes are taken over before more are read.
    std::string body = buffer.substr(headerEnd + 4);
    while (body.size() < contentLength) {
        if (!wait(connection, Direction::In)) {
            return false;
        }
        const long long got = receiveSome(connection, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        body.append(chunk, static_cast<std::size_t>(got));
    }
    // Taken before the checks, so the time spent decoding the audio is not included.
    request.received = std::chrono::steady_clock::now();
    // Bytes beyond the declared length are dropped; the connection serves a single request, so
    // they are not read as a second one.
    request.body.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(contentLength));
    return true;
}

// Shared by all three protocols once they have extracted the FLAC bytes. Undecodable audio leaves
// decoded false and flacRate 0, while a wrong format is only noted as a problem and the samples
// are still stored for the test to look at.
void LocalSpeechService::State::checkAudio(Request& request,
                                           const std::vector<std::uint8_t>& flac) const {
    std::string why;
    const auto decoded = decodeFlac(flac, &why);
    if (!decoded) {
        request.problems.push_back("the audio is not FLAC: " + why);
        return;
    }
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

void LocalSpeechService::State::checkWeb(Request& request, const std::string& expected) const {
    const auto lang = request.query.find("lang");
    if (lang != request.query.end()) {
        request.language = lang->second;
    }
    if (const auto key = request.query.find("key"); key != request.query.end()) {
        request.key = key->second;
    }
    if (request.language != expected) {
        request.problems.push_back("lang is not " + expected);
    }
    // Must run before the type is compared, because the expected rate comes from the decoded
    // audio. A 16000 Hz recording needs exactly "audio/x-flac; rate=16000"; if decoding failed,
    // rate=0 is expected, so a type problem is usually listed as well.
    checkAudio(request, request.body);
    const std::string expectedType =
        "audio/x-flac; rate=" + std::to_string(request.decoded ? request.flacRate : 0);
    if (request.contentType != expectedType) {
        request.problems.push_back("content type \"" + request.contentType + "\", expected \"" +
                                   expectedType + "\"");
    }
}

// Problems are collected rather than stopping at the first, so one reply can name several. It
// returns early only where the later checks have nothing to work on: no usable JSON or no decoded
// base64.
void LocalSpeechService::State::checkCloud(Request& request, const std::string& expected) const {
    if (request.path != "/v1/speech:recognize") {
        request.problems.push_back("path is " + request.path);
    }
    if (const auto key = request.query.find("key"); key != request.query.end()) {
        request.key = key->second;
    }
    // Compares the beginning only, so a charset parameter after the type is accepted.
    if (request.contentType.rfind("application/json", 0) != 0) {
        request.problems.push_back("content type \"" + request.contentType + "\", not JSON");
    }
    // With exceptions turned off, a parse error gives a discarded value that is not an object, and
    // the test below reports it as a problem.
    const auto json = nlohmann::json::parse(request.body, nullptr, false);
    // Returns an empty string when the value is not an object, the member is missing or it is not
    // a string. Badly shaped JSON thus ends up as a listed problem instead of an exception on the
    // serving thread.
    const auto text = [&](const nlohmann::json& object, const char* name) {
        const auto it = object.is_object() ? object.find(name) : object.end();
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (!json.is_object() || !json.contains("config") || !json.contains("audio")) {
        request.problems.push_back("the body is not JSON with config and audio");
        return;
    }
    const auto& config = json["config"];
    request.language = text(config, "languageCode");
    if (request.language != expected) {
        request.problems.push_back("languageCode is not " + expected);
    }
    if (text(config, "encoding") != "FLAC") {
        request.problems.push_back("encoding is not FLAC");
    }
    const auto audio = base64Decoded(text(json["audio"], "content"));
    if (!audio) {
        request.problems.push_back("audio.content is not base64");
        return;
    }
    checkAudio(request, *audio);
    // Follows checkAudio() because it compares against flacRate. The rate must be a JSON integer;
    // the string "16000" counts as a problem.
    const auto rate = config.is_object() ? config.find("sampleRateHertz") : config.end();
    if (rate == config.end() || !rate->is_number_integer() ||
        rate->get<long>() != static_cast<long>(request.flacRate)) {
        request.problems.push_back("sampleRateHertz is not the FLAC's rate");
    }
}

void LocalSpeechService::State::checkOpenAi(Request& request, const std::string& expected) const {
    if (request.path != "/v1/audio/transcriptions") {
        request.problems.push_back("path is " + request.path);
    }
    if (const auto auth = request.headers.find("authorization"); auth != request.headers.end()) {
        if (auth->second.rfind("Bearer ", 0) != 0) {
            request.problems.push_back("authorization is not a Bearer token");
        } else {
            // Skips the seven characters of "Bearer ". A missing header is not a problem here: the
            // key stays empty, and serve() compares it if one is required.
            request.key = auth->second.substr(7);
        }
    }
    const std::string_view body(reinterpret_cast<const char*>(request.body.data()),
                                request.body.size());
    const auto parts = formParts(body, request.contentType);
    if (!parts) {
        request.problems.push_back("the body is not a multipart form");
        return;
    }
    // Points into parts, which lives until the end of the function. If several parts are named
    // file, the last one is used.
    const FormPart* file = nullptr;
    for (const FormPart& part : *parts) {
        if (part.name == "file") {
            file = &part;
        } else {
            request.form[part.name] = part.value;
        }
    }
    // The subscript adds an empty entry when the field is missing, so after a parsed form the
    // recorded map holds both language and model, whether or not the client sent them.
    request.language = request.form["language"];
    if (request.language != expected) {
        request.problems.push_back("language is not " + expected);
    }
    if (request.form["model"].empty()) {
        request.problems.push_back("no model");
    }
    if (file == nullptr || file->contentType != "audio/flac" || file->filename.empty()) {
        request.problems.push_back("no file part of type audio/flac with a file name");
        return;
    }
    checkAudio(request, std::vector<std::uint8_t>(file->value.begin(), file->value.end()));
}

void LocalSpeechService::State::check(Request& request, const std::string& expected) const {
    if (request.method != "POST") {
        request.problems.push_back("method is " + request.method + ", not POST");
    }
    switch (protocol) {
    case Protocol::Web:
        checkWeb(request, expected);
        break;
    case Protocol::Cloud:
        checkCloud(request, expected);
        break;
    case Protocol::OpenAi:
        checkOpenAi(request, expected);
        break;
    }
}

// Handles one connection from reading to reply. The caller closes the socket afterwards, whichever
// way this returns.
void LocalSpeechService::State::serve(Socket connection) {
    Request request;
    if (!readRequest(connection, request)) {
        return;
    }
    Answer answerNow;
    std::string languageNow;
    std::optional<std::string> keyNow;
    {
        // The settings are copied so that the checks, including the audio decoding, run without
        // the lock. A setter called after this point affects the next request, not this one.
        std::lock_guard lock(mutex);
        answerNow = answer;
        languageNow = language;
        keyNow = requiredKey;
    }
    check(request, languageNow);
    // The key and the problem text are taken here because the request is moved away below.
    const bool wrongKey = keyNow && request.key != *keyNow;
    const bool problems = !request.problems.empty();
    std::string problemText;
    for (const auto& p : request.problems) {
        problemText += p + "\n";
    }
    {
        // Recorded before anything is sent, so a test that has received its answer will find the
        // request in requests().
        std::lock_guard lock(mutex);
        requests.push_back(std::move(request));
    }

    const auto respond = [&](int status, const std::string& body) {
        // Retry-After is sent only with a 429 and a positive delay, so a plain
        // answerHttpError(429) has no such header.
        const std::string retry = status == 429 && answerNow.retryAfter > 0
                                      ? "\r\nRetry-After: " + std::to_string(answerNow.retryAfter)
                                      : "";
        sendAll(connection, "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                                "\r\nContent-Type: application/json; charset=utf-8" + retry +
                                "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body);
    };
    // Each service's error body: text from the web service, JSON from the others.
    const auto respondError = [&](int status) {
        if (protocol == Protocol::Cloud) {
            respond(status, "{\"error\":{\"code\":" + std::to_string(status) +
                                ",\"message\":\"refused\",\"status\":\"" +
                                (status == 429 ? "RESOURCE_EXHAUSTED" : "PERMISSION_DENIED") +
                                "\"}}\n");
        } else if (protocol == Protocol::OpenAi) {
            respond(status, "{\"error\":{\"message\":\"refused\",\"type\":\"" +
                                std::string(status == 401 ? "invalid_api_key" : "server_error") +
                                "\"}}\n");
        } else {
            respond(status, "error\n");
        }
    };
    // A malformed request gets 400 even if its key is wrong too, and the body lists the failed
    // checks one per line.
    if (problems) {
        respond(400, problemText);
        return;
    }
    if (wrongKey) {
        respondError(protocol == Protocol::OpenAi ? 401 : 403);
        return;
    }
    switch (answerNow.mode) {
    case Mode::Transcript:
        respond(200, transcriptsBody(protocol, answerNow.transcripts));
        break;
    case Mode::EmptyResult:
        respond(200, protocol == Protocol::Cloud    ? "{\"totalBilledTime\":\"2s\"}\n"
                     : protocol == Protocol::OpenAi ? "{\"text\":\"\"}\n"
                                                    : "{\"result\":[]}\n");
        break;
    case Mode::HttpError:
        respondError(answerNow.status);
        break;
    case Mode::Malformed:
        respond(200, "<html><body>Sorry, something went wrong.</body></html>\n");
        break;
    case Mode::Raw:
        respond(answerNow.status, answerNow.body);
        break;
    case Mode::Nothing:
        // Hold the connection open, silent, until the client hangs up or the rig stops.
        while (wait(connection, Direction::In)) {
            char c;
            if (receiveSome(connection, &c, 1) <= 0) {
                break;
            }
        }
        break;
    case Mode::HugeHeader:
        // The Content-Length of 14 counts the body {"result":[]}, 13 characters, and its line
        // break. It must be changed along with that text.
        sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Padding: " +
                                std::string(answerNow.hugeBytes, 'a') +
                                "\r\nContent-Length: 14\r\nConnection: close\r\n\r\n"
                                "{\"result\":[]}\n");
        break;
    case Mode::Huge: {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        // Without a length, the client can recognise the end of the body only by the connection
        // closing.
        if (answerNow.declareLength) {
            head += "Content-Length: " + std::to_string(answerNow.hugeBytes) + "\r\n";
        }
        sendAll(connection, head + "Connection: close\r\n\r\n");
        const std::string block(64 * 1024, '[');
        // Sends the body in blocks of 65536 bytes, the last one shorter: 100000 bytes go out as
        // 65536 and 34464. The step is always a full block, so the total is right only because the
        // remainder of a partial send is completed below.
        for (std::size_t sent = 0; sent < answerNow.hugeBytes && !stopping; sent += block.size()) {
            const std::size_t n = std::min(block.size(), answerNow.hugeBytes - sent);
            const long long ok = sendSome(connection, block.data(), n);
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

// A failed accept is skipped, so one lost connection does not end the service. The next client is
// accepted only after the current one has been served and closed.
void LocalSpeechService::State::run() {
    while (!stopping) {
        if (!wait(listener, Direction::In)) {
            continue;
        }
        const Socket connection = acceptOne(listener);
        if (connection == kNoSocket) {
            continue;
        }
        serve(connection);
        shutdownBoth(connection);
        closeSocket(connection);
    }
}

// The socket is listening before the thread starts, so a client may connect as soon as the
// constructor returns. State lives on the heap, which keeps the reference held by the thread
// valid.
LocalSpeechService::LocalSpeechService(Protocol protocol) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.protocol = protocol;
    if (protocol == Protocol::Cloud) {
        s.language = "bn-BD";
    }
    s.listener = openSocket(SocketKind::Stream);
    if (s.listener == kNoSocket) {
        throw std::runtime_error("socket() failed");
    }
    allowQuickReuse(s.listener);
    if (bindToLoopback(s.listener) && listenOn(s.listener, 16)) {
        s.port = boundPort(s.listener);
    }
    if (s.port == 0) {
        // The destructor does not run when a constructor throws, so the listener has to be closed
        // by hand here.
        closeSocket(s.listener);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    s.thread = std::thread([&s] { s.run(); });
}

// The order matters: the flag ends the waits, the join ensures that nobody uses the state any
// more, and only then is the listener closed. Destroying a thread that is still joinable would
// terminate the program.
LocalSpeechService::~LocalSpeechService() {
    state_->stopping = true;
    state_->thread.join();
    closeSocket(state_->listener);
}

int LocalSpeechService::port() const {
    return state_->port;
}

std::string LocalSpeechService::url() const {
    if (state_->protocol != Protocol::Web) {
        return "http://127.0.0.1:" + std::to_string(state_->port);
    }
    return "http://127.0.0.1:" + std::to_string(state_->port) + "/speech-api/v2/recognize";
}

void LocalSpeechService::expectLanguage(std::string language) {
    std::lock_guard lock(state_->mutex);
    state_->language = std::move(language);
}

void LocalSpeechService::requireKey(std::string key) {
    std::lock_guard lock(state_->mutex);
    state_->requiredKey = std::move(key);
}

// Replaces the whole answer, as the other setters do, so nothing is left from an earlier mode.
// After answerRateLimited(5), answerHttpError(429) is back to retryAfter 0 and sends no
// Retry-After.
void LocalSpeechService::answerRateLimited(int retryAfterSeconds) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.mode = Mode::HttpError;
    state_->answer.status = 429;
    state_->answer.retryAfter = retryAfterSeconds;
}

// Takes no lock itself: answerAlternatives() does, and locking a std::mutex twice on one thread is
// undefined behaviour.
void LocalSpeechService::answerTranscript(std::string transcript) {
    answerAlternatives({std::move(transcript)});
}

void LocalSpeechService::answerAlternatives(std::vector<std::string> transcripts) {
    std::lock_guard lock(state_->mutex);
    state_->answer = Answer{};
    state_->answer.transcripts = std::move(transcripts);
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

// Returns a copy made under the lock, so the test can go through it while the thread adds more
// requests. The copy includes the bodies and samples.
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
