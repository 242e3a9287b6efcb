// Runs the local recognition service until interrupted, for trying tarnivo-calc --audio and
// the application by hand:
//   tarnivo-local-speech-service ["TRANSCRIPT"] &
//   TARNIVO_SPEECH_URL=<the printed URL> tarnivo-calc --audio speech.wav
// Each request is described on standard error; the checks' complaints too.
#include "rigs/local_speech_service.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) {
    stop = 1;
}
} // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    tarnivo::rigs::LocalSpeechService service;
    if (argc > 1) {
        service.answerTranscript(argv[1]);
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
                      << " Hz, lang=" << (r.query.count("lang") ? r.query.at("lang") : "") << "\n";
            for (const auto& problem : r.problems) {
                std::cerr << "  problem: " << problem << "\n";
            }
        }
    }
    return 0;
}
