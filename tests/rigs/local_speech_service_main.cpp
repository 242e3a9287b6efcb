// Runs the local recognition service until interrupted, for trying tarnivo-calc --audio and
// the application by hand:
//   tarnivo-local-speech-service [--protocol web|cloud|openai] [--hang N] ["TRANSCRIPT" ...] &
//   TARNIVO_SPEECH_URL=<the printed URL> tarnivo-calc --audio speech.wav
// (with --protocol cloud or openai, pass the printed base as --service-url with --service).
// With --hang N the first N requests get no answer at all (the connection stays open and
// silent until the client gives up), as a hung service; the later ones get the transcript.
// Several transcripts are the service's readings of one recording, best first.
// Each request is described on standard error; the checks' complaints too.
#include "rigs/local_speech_service.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) {
    stop = 1;
}
} // namespace

int main(int argc, char** argv) {
    std::size_t hang = 0;
    std::vector<std::string> transcripts; // the service's readings, best first
    using Protocol = tarnivo::rigs::LocalSpeechService::Protocol;
    Protocol protocol = Protocol::Web;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--hang" && k + 1 < argc) {
            hang = std::strtoul(argv[++k], nullptr, 10);
        } else if (arg == "--protocol" && k + 1 < argc) {
            const std::string_view name = argv[++k];
            protocol = name == "cloud"    ? Protocol::Cloud
                       : name == "openai" ? Protocol::OpenAi
                                          : Protocol::Web;
        } else {
            transcripts.emplace_back(arg);
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    tarnivo::rigs::LocalSpeechService service(protocol);
    const auto answerWords = [&] {
        if (!transcripts.empty()) {
            service.answerAlternatives(transcripts);
        } else {
            service.answerTranscript("দুই যোগ তিন");
        }
    };
    if (hang > 0) {
        service.answerNothing();
    } else {
        answerWords();
    }
    std::cout << service.url() << std::endl;
    std::size_t seen = 0;
    while (stop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto requests = service.requests();
        for (; seen < requests.size(); ++seen) {
            const auto& r = requests[seen];
            std::cerr << "request " << seen + 1 << ": " << r.body.size() << " bytes of FLAC, "
                      << r.samples.size() << " samples at " << r.flacRate
                      << " Hz, language=" << r.language
                      << (seen < hang ? ", held without an answer" : "") << "\n";
            for (const auto& problem : r.problems) {
                std::cerr << "  problem: " << problem << "\n";
            }
            // The request that used up the hung ones is being held; the next one is answered.
            if (seen + 1 == hang) {
                answerWords();
            }
        }
    }
    return 0;
}
