/*
 * Checks a service address, builds the request URL from it and carries out one POST through
 * libcurl within fixed limits. Both public functions pass their address through parseEndpoint
 * first, so the scheme and host rules hold for building and for sending. httpPost then sets up one
 * easy handle, and perform drives it while curl calls back into collect for the answer and
 * stopWhenAsked for the stop request. A failed transfer ends in transferError, which weighs curl's
 * code against what had been collected and how far the connection had come. The handles and lists
 * curl allocates are held by unique_ptr, so early returns release them.
 */
#include "http_post.h"

#include "seconds_text.h"

#include "tarnivo_version.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>

namespace tarnivo::speech {
namespace {

// Builds a ServiceFailed error. The HTTP status is fixed at 0, because these failures leave no
// answer to hand on; `seconds` is filled only for time-outs.
Error failed(std::string message, ServiceProblem problem = ServiceProblem::Other,
             double seconds = 0) {
    return Error{ErrorKind::ServiceFailed, std::move(message), problem, 0, seconds};
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
// Text that curl_url_get hands out was allocated by curl and has to go back through curl_free, not
// delete or free.
struct CurlText {
    void operator()(char* text) const { curl_free(text); }
};
using UrlPart = std::unique_ptr<char, CurlText>;

// Null when the URL lacks the part or curl cannot give it, so callers test the pointer before
// reading the text.
UrlPart urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) {
        return nullptr;
    }
    return UrlPart(text);
}

// 127.0.0.0/8 written as four decimal parts, ::1, or localhost (which curl never looks up).
bool isLoopbackHost(std::string_view host) {
    // curl gives an IPv6 host with its brackets, hence "[::1]" and not "::1".
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    int parts = 0;
    int first = -1;
    while (!host.empty()) {
        int value = 0;
        const auto [end, ec] = std::from_chars(host.data(), host.data() + host.size(), value);
        if (ec != std::errc{} || end == host.data() || value > 255) {
            return false;
        }
        first = parts == 0 ? value : first;
        ++parts;
        host.remove_prefix(static_cast<std::size_t>(end - host.data()));
        if (!host.empty()) {
            if (host.front() != '.' || host.size() == 1) {
                return false;
            }
            host.remove_prefix(1);
        }
    }
    return parts == 4 && first == 127;
}

// An accepted address with the two facts later steps need: `loopback` turns the proxy off, and
// `tls` decides whether a connection counts as made only after the handshake. serviceUrl goes on
// to extend `url` itself.
struct Parsed {
    std::unique_ptr<CURLU, UrlDeleter> url;
    bool loopback = false;
    bool tls = false;
};

Result<Parsed> parseEndpoint(const std::string& endpoint, std::string_view setBy) {
    // Named as the user set it: an option's name for an option, the variable's for the variable.
    const std::string check = setBy.empty() ? "" : " (check " + std::string(setBy) + ")";
    if (endpoint.empty()) {
        if (setBy == "TARNIVO_SPEECH_URL") {
            return failed("TARNIVO_SPEECH_URL is set but empty, so there is no speech service "
                          "address to send to. Set it to the service's address, or unset it to "
                          "use the default service.");
        }
        return failed("There is no speech service address to send to" + check + ".");
    }
    Parsed parsed{std::unique_ptr<CURLU, UrlDeleter>(curl_url()), false, false};
    // No flags are passed, so curl does not guess a missing scheme: "example.org" alone is refused
    // here.
    if (!parsed.url ||
        curl_url_set(parsed.url.get(), CURLUPART_URL, endpoint.c_str(), 0) != CURLUE_OK) {
        return failed("The speech service address is not a valid web address" + check + ".");
    }
    const UrlPart scheme = urlPart(parsed.url.get(), CURLUPART_SCHEME);
    const UrlPart host = urlPart(parsed.url.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return failed("The speech service address is not a valid web address" + check + ".");
    }
    const std::string_view schemeText = scheme.get();
    parsed.loopback = isLoopbackHost(host.get());
    parsed.tls = schemeText == "https";
    // Plain http passes only together with a loopback host. Any other scheme is refused, even for
    // this computer.
    if (schemeText == "https" || (schemeText == "http" && parsed.loopback)) {
        return parsed;
    }
    return failed("The speech service address must start with https:// so that the recording "
                  "travels encrypted; plain http:// is allowed only for this computer "
                  "(127.0.0.1, ::1 or localhost).");
}

// Shared between collect, which fills it during the transfer, and httpPost, which takes the body
// out afterwards.
struct Collector {
    std::string body;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t items, void* user) {
    auto& collector = *static_cast<Collector*>(user);
    const std::size_t count = size * items;
    // Checked before appending, so the body never grows past the limit. With a limit of 1000 and
    // 900 bytes held, a piece of 100 still fits and one of 101 ends the transfer.
    if (collector.body.size() + count > collector.limit) {
        collector.overflowed = true;
        return 0; // makes curl stop with a write error
    }
    collector.body.append(data, count);
    return count;
}

// libcurl's progress callback: a non-zero answer makes it abandon the transfer.
int stopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

Error cancelled() {
    return Error{ErrorKind::Cancelled, "The exchange with the speech service was stopped."};
}

// A time-out in seconds, cut to tenths: 1500 ms is "1.5", 15000 ms "15".
std::string timeoutText(std::chrono::milliseconds time) {
    // The whole-number division drops what is below a tenth: 1590 ms becomes 15, then 1.5.
    return secondsText(static_cast<double>(time.count() / 100) / 10);
}

// What curl knew when the transfer failed, beyond its error code.
struct Progress {
    bool connected = false; // the connection (with TLS, for https) had been made
    bool answered = false;  // a status line had come back
};

Error transferError(CURLcode code, const Collector& collector, const Progress& progress,
                    const ServiceSettings& limits) {
    // Only curl's general text for the code goes into the message, so nothing of the URL or its
    // query can slip in.
    const std::string detail = std::string(" (") + curl_easy_strerror(code) + ").";
    // Must come before the switch: when collect refuses data, curl reports just a write error,
    // which would end in the default case.
    if (collector.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        return failed("The speech service sent an answer larger than " +
                          std::to_string(limits.maxAnswerBytes / 1024) +
                          " KB; it is not the service Tarnivo expects.",
                      ServiceProblem::Unexpected);
    }
    // curl gives "out of memory" when a header of the answer is longer than it takes; once an
    // answer has begun, that is what it means.
    if (code == CURLE_OUT_OF_MEMORY && progress.answered) {
        return failed("The speech service sent an answer with a header too large to read; it is "
                      "not the service Tarnivo expects.",
                      ServiceProblem::Unexpected);
    }
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        // curl has one code for both time-outs. With 10 s to connect and 30 s in all, a transfer
        // that never connected is reported with 10 s. If the connect limit is not the shorter one,
        // the total limit is named instead.
        if (!progress.connected && limits.connectTimeout < limits.totalTimeout) {
            return failed("No connection to the speech service could be made within " +
                              timeoutText(limits.connectTimeout) +
                              " seconds. Check the internet connection" + detail,
                          ServiceProblem::NoConnectionInTime,
                          std::chrono::duration<double>(limits.connectTimeout).count());
        }
        return failed("The speech service did not answer within " +
                          timeoutText(limits.totalTimeout) + " seconds" + detail,
                      ServiceProblem::TooSlow,
                      std::chrono::duration<double>(limits.totalTimeout).count());
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return failed("The speech service could not be found. Check the internet connection" +
                          detail,
                      ServiceProblem::NotFound);
    case CURLE_COULDNT_CONNECT:
        return failed("The speech service could not be reached. Check the internet connection" +
                          detail,
                      ServiceProblem::Refused);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return failed("The connection to the speech service broke off before it answered" + detail,
                      ServiceProblem::BrokeOff);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return failed("A secure connection to the speech service could not be made" + detail,
                      ServiceProblem::Insecure);
    default:
        return failed("The exchange with the speech service failed" + detail);
    }
}

} // namespace

Result<std::string> serviceUrl(const std::string& endpoint,
                               const std::vector<std::pair<std::string, std::string>>& query,
                               std::string_view setBy) {
    auto parsed = parseEndpoint(endpoint, setBy);
    if (!parsed) {
        return parsed.error();
    }
    CURLU* url = parsed.value().url.get();
    for (const auto& [name, value] : query) {
        // curl leaves the first "=" as the separator and encodes the rest: the pair q and "a&b"
        // becomes "q=a%26b". Appending keeps a query the endpoint already has.
        const std::string pair = name + "=" + value;
        if (curl_url_set(url, CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE) !=
            CURLUE_OK) {
            return failed("The speech service address could not be completed.");
        }
    }
    const UrlPart whole = urlPart(url, CURLUPART_URL);
    if (!whole) {
        return failed("The speech service address could not be completed.");
    }
    return std::string(whole.get());
}

namespace {

using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

Error notPrepared() {
    return failed("The connection to the speech service could not be prepared.");
}

// The request's headers, with "Expect:" added: without it curl would wait for a 100 Continue
// before sending large bodies. Null when curl could not build the list.
HeaderList headerList(const std::vector<std::string>& headers) {
    HeaderList list;
    std::vector<std::string> all = headers;
    all.emplace_back("Expect:");
    for (const std::string& header : all) {
        // curl copies the header text, so the local vector may go once the list is built. On
        // failure the old list is untouched, and `list` frees it on return.
        curl_slist* longer = curl_slist_append(list.get(), header.c_str());
        if (longer == nullptr) {
            return nullptr;
        }
        // From the second header on, `longer` is the same head pointer that `list` holds. Without
        // the release, reset would free the very list it is about to keep.
        list.release();
        list.reset(longer);
    }
    return list;
}

// Everything curl is told about one POST: where, what, the limits, and how to stop it.
struct Transfer {
    const std::string& url;
    const Parsed& parsed;
    curl_slist* headers;
    std::span<const std::uint8_t> body;
    const ServiceSettings& limits;
    Collector& collector;
    const std::stop_token& stop;
};

// curl copies the URL and the user agent but keeps only pointers to the body, the header list, the
// collector and the stop token. Those must outlive the transfer; the Transfer struct itself need
// not, as it only refers to them.
void setOptions(CURL* c, const Transfer& t) {
    curl_easy_setopt(c, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // parseEndpoint has checked this address alone, and a redirect could lead to one it would
    // refuse.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its time-outs, which does not go well with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, t.body.data());
    // The size is given because the body is binary; otherwise curl would measure it up to the
    // first zero byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Tarnivo/" TARNIVO_VERSION);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(t.limits.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(t.limits.totalTimeout.count()));
    // Stops an answer whose announced length is too large; collect catches those that announce
    // none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(t.limits.maxAnswerBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t.collector);
    if (t.parsed.loopback) {
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // this computer is never reached through a proxy
    }
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t.stop);
    // curl leaves the progress callback uncalled unless this is switched off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
}

// Runs the transfer to its end and gives curl's code for it, or the error that ended it first.
// The multi interface instead of curl_easy_perform, whose waits for a silent service last up to
// a second before curl looks at the progress callback again: here a stop request wakes the wait
// at once, and the transfer is abandoned before curl waits again.
Result<CURLcode> perform(CURL* c, const std::stop_token& stop) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
        return notPrepared();
    }
    // Declared after `multi`, so it is destroyed first: its destructor waits for a callback
    // running on another thread, and no wake-up can reach a freed handle.
    const std::stop_callback wake(stop, [m = multi.get()] { curl_multi_wakeup(m); });
    int running = 1;
    while (running > 0) {
        CURLMcode step = curl_multi_perform(multi.get(), &running);
        if (step == CURLM_OK && running > 0) {
            if (stop.stop_requested()) {
                curl_multi_remove_handle(multi.get(), c);
                return cancelled();
            }
            // A wake-up that comes between the check above and this call is not lost, since curl
            // then lets the next poll return at once.
            step = curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
        if (step != CURLM_OK) {
            curl_multi_remove_handle(multi.get(), c);
            return failed(std::string("The exchange with the speech service failed (") +
                          curl_multi_strerror(step) + ").");
        }
    }
    CURLcode code = CURLE_FAILED_INIT; // stays so only if curl never reported the transfer done
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == c) {
            code = message->data.result;
        }
    }
    // Only after the messages are read, because removing the handle invalidates them; the result
    // has been copied out by then.
    curl_multi_remove_handle(multi.get(), c);
    return code;
}

} // namespace

Result<HttpAnswer> httpPost(const std::string& url, const std::vector<std::string>& headers,
                            std::span<const std::uint8_t> body, const ServiceSettings& limits,
                            std::stop_token stop) {
    auto parsed = parseEndpoint(url, limits.endpointSetBy);
    if (!parsed) {
        return parsed.error();
    }
    if (stop.stop_requested()) {
        return cancelled();
    }
    // Shared by all calls in the process; a second thread arriving meanwhile waits until the
    // initialisation is finished.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const HeaderList list = headerList(headers);
    if (!easy || !list) {
        return notPrepared();
    }
    Collector collector;
    collector.limit = limits.maxAnswerBytes;
    CURL* c = easy.get();
    setOptions(c, {url, parsed.value(), list.get(), body, limits, collector, stop});
    const auto performed = perform(c, stop);
    if (!performed) {
        return performed.error();
    }
    const CURLcode code = performed.value();
    // A failure that coincides with a stop request counts as the stop, whatever curl's code. A
    // transfer that finished successfully keeps its answer even if the request came late.
    if (code == CURLE_ABORTED_BY_CALLBACK || (code != CURLE_OK && stop.stop_requested())) {
        return cancelled();
    }
    HttpAnswer answer;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    if (code != CURLE_OK) {
        // The connect time, and for TLS the handshake's, stay 0 until that step is done.
        curl_off_t connectTime = 0;
        curl_off_t handshakeTime = 0;
        curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connectTime);
        curl_easy_getinfo(c, CURLINFO_APPCONNECT_TIME_T, &handshakeTime);
        // An https connection that stalls in the handshake has a connect time but a handshake time
        // of 0, so it counts as not connected.
        const Progress progress{connectTime > 0 && (!parsed.value().tls || handshakeTime > 0),
                                answer.status != 0};
        return transferError(code, collector, progress, limits);
    }
    // An HTTP error status such as 500 also arrives here as a success; the caller has to look at
    // `status`.
    answer.body = std::move(collector.body);
    curl_off_t retryAfter = 0;
    if (curl_easy_getinfo(c, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0) {
        // Capped at 86400 seconds, one day: a wait of 100000 is handed on as 86400.
        answer.retryAfter = static_cast<long>(std::min<curl_off_t>(retryAfter, 86400));
    }
    return answer;
}

} // namespace tarnivo::speech
