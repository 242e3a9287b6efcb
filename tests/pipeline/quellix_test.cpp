// The recognition worker in a real QThread, with the virtual microphone, the local recognition
// service and a loopback target for the connectivity probe. Notifications are recorded the way
// the main window receives them: queued, on this (the GUI) thread, in one log.
#include "core/failure_text.h"
#include "pipeline/error_kinds.h"
#include "pipeline/quellix.h"
#include "speech/error_report.h"

#include "core/speech_to_exp.h"
#include "rigs/heard_alternatives.h"
#include "rigs/local_speech_service.h"
#include "rigs/loopback_listener.h"
#include "rigs/paced_source.h"
#include "rigs/scoped_environment.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "settings/settings_writer.h"
#include "speech/microphone.h"
#include "speech/service_settings.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarnivo {
namespace {

using rigs::Samples;
using rigs::ScopedEnvironment;

// One notification: its name and its payload as text ("" for finished).
using Note = std::pair<std::string, std::string>;
using Log = std::vector<Note>;

Note status(const char* text) {
    return {"status", text};
}
Note progress(int value) {
    return {"progress", std::to_string(value)};
}
Note error(std::string_view kind) {
    return {"errorSignal", std::string(kind)};
}
const Note kStartSpeech{"startSpeech", "বলুন"};
const Note kFinished{"finished", ""};

Log operator+(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Log kOpening = {status("preparing"), progress(10), status("Checking Internet Connection"),
                      progress(20)};
const Log kListeningRun = {status("Connection Success"),
                           progress(30),
                           status("Adjusting mic for noise cancellation"),
                           progress(40),
                           status("Listening"),
                           kStartSpeech,
                           status("Listening Done"),
                           progress(50),
                           status("Sending audio for recognition")};
const Log kRecognised = {status("Recognization complete"), progress(60)};
const Log kCalculating = {status("Calculation on the way"), progress(80)};
const Log kProcessFinished = {status("Process finished"), progress(100), kFinished};

Note transcript(const std::string& text) {
    return {"finishedListen", text};
}
Note calculation(const std::string& exp) {
    return {"finishedCalculation", exp};
}

// Every notification of a request that was heard and answered, in order.
Log answeredLog(const std::string& heard, const std::string& exp) {
    return kOpening + kListeningRun + kRecognised + Log{transcript(heard)} + kCalculating +
           Log{calculation(exp)} + kProcessFinished;
}

// The report beside the seven notifications, by what the window draws from it: how the request
// ended, the words not understood and left out (joined by "|"), why there is no value, the speech
// client's problem (the device's problem and name, or the service's problem and status), and
// the box.
struct Told {
    RequestEnd end;
    QStringList unclear = {};
    QStringList leftOut = {};
    std::optional<FailureReason> why = {};
    std::optional<speech::Error> speech = {};
    std::optional<ErrorKind> box = {};
};
std::string speechText(const SpeechErrorReport& e) {
    return std::to_string(static_cast<int>(e.device)) + " " + e.deviceName + " " +
           std::to_string(static_cast<int>(e.service)) + " " + std::to_string(e.httpStatus);
}
Note reportNote(RequestEnd end, const QStringList& unclear, const QStringList& leftOut,
                std::optional<FailureReason> why, const std::optional<SpeechErrorReport>& speech,
                std::optional<ErrorKind> box) {
    return {"reported", std::to_string(static_cast<int>(end)) +
                            " unclear=" + unclear.join(QLatin1Char('|')).toStdString() +
                            " leftOut=" + leftOut.join(QLatin1Char('|')).toStdString() +
                            " why=" + (why ? std::string(failureText(*why).code) : "") +
                            " speech=" + (speech ? speechText(*speech) : "") +
                            " box=" + (box ? std::string(errorKindName(*box)) : "")};
}
Note told(const Told& t) {
    return reportNote(t.end, t.unclear, t.leftOut, t.why,
                      t.speech ? std::optional(speech::errorReport(*t.speech)) : std::nullopt,
                      t.box);
}
Note toldOf(const RequestReport& r) {
    return reportNote(r.end, qtWords(r.notUnderstood), qtWords(r.leftOut), r.reason, r.speechError,
                      r.box);
}
Note alternatives(const QStringList& all, int used) {
    return {"heardAlternatives",
            all.join(QLatin1Char('|')).toStdString() + " " + std::to_string(used)};
}

// The last notes of a log, as many as `tail` has.
Log lastOf(const Log& log, const Log& tail) {
    return Log(log.end() - static_cast<std::ptrdiff_t>(std::min(log.size(), tail.size())),
               log.end());
}

// Room noise for the calibration, a moment of it more, then what was said, then silence.
Samples utterance(const Samples& speech) {
    return rigs::concat({rigs::whiteNoise(3.0, 150, rigs::kRigRate, 11),
                         rigs::whiteNoise(1.0, 150, rigs::kRigRate, 12), speech,
                         rigs::silence(2.0)});
}

Samples shortPhrase() {
    return rigs::tone(1.2, 440.0, 6000.0);
}

// What one request sent, and what the worker and the microphone left behind.
struct Outcome {
    Log log;
    // The seven notifications and the report beside them, in the order they came.
    Log full;
    std::vector<RequestReport> reports;     // as the window gets them
    std::vector<CalculationResult> results; // as the spy on finishedCalculation saw them
    int finishedCount = 0;                  // as the spy on finished saw it
    int microphonesOpenAfter = -1;
    bool threadFinished = false;
    // From the first stop request (if any) to the end of the thread.
    std::optional<std::chrono::steady_clock::duration> stopToEnd;
};

// Called with every notification as it arrives, and once with an empty note just before the
// thread starts; may ask the request to stop through `stop`.
using NoteHook = std::function<void(const Note&, std::stop_source& stop)>;

// A fake microphone: silence, or a device that breaks down at a given read; counts releases.
class FailingSource final : public speech::AudioSource {
public:
    FailingSource(int failFromRead, int& released)
        : failFromRead_(failFromRead), released_(released) {}
    ~FailingSource() override { ++released_; }
    int sampleRate() const override { return 16000; }
    speech::Result<std::size_t> read(std::span<std::int16_t> out) override {
        if (reads_++ >= failFromRead_) {
            return speech::Error{speech::ErrorKind::DeviceFailed, "The test device broke down."};
        }
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return out.size();
    }

private:
    int failFromRead_;
    int reads_ = 0;
    int& released_;
};

class QuellixTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        shared_.settings_file = folder_.filePath("settings.json");
        writeSettingsFile(R"({"limit": null, "bangla": true})");
        // Count openings of the real (virtual) microphone.
        shared_.openMicrophone = [this] {
            ++microphoneOpenings_;
            return speech::openDefaultMicrophone();
        };
    }

    void writeSettingsFile(const QByteArray& bytes) {
        QFile file(shared_.settings_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Runs one request as the main window does: a new thread, a new worker moved into it with
    // what the user was told about the settings file, the seven notifications connected queued
    // to this thread; returns when the thread has finished.
    Outcome run(Number previous = Number(0), const NoteHook& onNote = {}) {
        Outcome outcome;
        auto* thread = new QThread;
        auto* worker = new Quellix(std::move(previous), shared_, told_);
        worker->moveToThread(thread);
        std::stop_source stop = worker->stopSource();
        std::optional<std::chrono::steady_clock::time_point> stopAt;
        std::stop_callback markStop(stop.get_token(), [&] {
            stopAt = std::chrono::steady_clock::now(); // on this thread: the hooks run here
        });

        QObject receiver;
        auto note = [&](std::string name, const QString& payload) {
            outcome.full.emplace_back(name, payload.toStdString());
            outcome.log.emplace_back(std::move(name), payload.toStdString());
            if (onNote) {
                onNote(outcome.log.back(), stop);
            }
        };
        QObject::connect(worker, &Quellix::startSpeech, &receiver,
                         [&](const QString& p) { note("startSpeech", p); });
        QObject::connect(worker, &Quellix::progress, &receiver,
                         [&](int p) { note("progress", QString::number(p)); });
        QObject::connect(worker, &Quellix::status, &receiver,
                         [&](const QString& p) { note("status", p); });
        QObject::connect(worker, &Quellix::errorSignal, &receiver,
                         [&](const QString& p) { note("errorSignal", p); });
        QObject::connect(worker, &Quellix::finishedListen, &receiver,
                         [&](const QString& p) { note("finishedListen", p); });
        QObject::connect(worker, &Quellix::finishedCalculation, &receiver,
                         [&](const CalculationResult& r) {
                             note("finishedCalculation", QString::fromStdString(r.exp));
                         });
        QObject::connect(worker, &Quellix::finished, &receiver, [&] { note("finished", {}); });
        QObject::connect(worker, &Quellix::reported, &receiver, [&](const RequestReport& r) {
            outcome.full.push_back(toldOf(r));
            outcome.reports.push_back(r);
        });
        QObject::connect(worker, &Quellix::heardAlternatives, &receiver,
                         [&](const QStringList& all, int used) {
                             outcome.full.push_back(alternatives(all, used));
                         });
        // Kept between requests, as the main window keeps it.
        QObject::connect(worker, &Quellix::settingsRead, &receiver,
                         [&](const SettingsNoticeMemory& told) { told_ = told; });

        QSignalSpy finishedSpy(worker, &Quellix::finished);
        QSignalSpy calculationSpy(worker, &Quellix::finishedCalculation);

        QObject::connect(thread, &QThread::started, worker, &Quellix::speech);
        QObject::connect(worker, &Quellix::finished, thread, &QThread::quit);
        QObject::connect(worker, &Quellix::finished, worker, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);

        QEventLoop loop;
        QObject::connect(thread, &QThread::finished, &loop, [&] {
            if (stopAt) {
                outcome.stopToEnd = std::chrono::steady_clock::now() - *stopAt;
            }
            outcome.threadFinished = true;
            loop.quit();
        });
        // A bound so that a worker that never sends finished fails the test instead of hanging
        // it; a request here takes well under a second.
        QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
        if (onNote) {
            onNote(Note{}, stop);
        }
        thread->start();
        loop.exec();
        if (!outcome.threadFinished) {
            ADD_FAILURE() << "the request never ended";
            thread->wait();
        }
        // Runs the deferred deletions of the worker and the thread, as the window's loop does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        outcome.finishedCount = static_cast<int>(finishedSpy.count());
        for (const auto& arguments : calculationSpy) {
            outcome.results.push_back(arguments.at(0).value<CalculationResult>());
        }
        outcome.microphonesOpenAfter = speech::openMicrophoneCount();
        return outcome;
    }

    void probeReachable() {
        probeHost_.emplace("TARNIVO_PROBE_HOST", "127.0.0.1");
        probePort_.emplace("TARNIVO_PROBE_PORT", std::to_string(listener_.port()));
    }
    void probeRefused() {
        probeHost_.emplace("TARNIVO_PROBE_HOST", "127.0.0.1");
        probePort_.emplace("TARNIVO_PROBE_PORT", std::to_string(testing::closedLoopbackPort()));
    }

    QTemporaryDir folder_;
    QuellixShared shared_;
    SettingsNoticeMemory told_;
    int microphoneOpenings_ = 0;
    rigs::LocalSpeechService service_;
    ScopedEnvironment serviceUrl_{"TARNIVO_SPEECH_URL", service_.url()};
    testing::LoopbackListener listener_;
    std::optional<ScopedEnvironment> probeHost_;
    std::optional<ScopedEnvironment> probePort_;
};

// The five endings: exactly the notifications of each, finished once and last, and the
// microphone released by the time the thread has finished.
TEST_F(QuellixTest, TheFiveEndings) {
    ASSERT_TRUE(std::holds_alternative<TranslationFailure>(SpeechToExp("½", Number(0))));
    ASSERT_TRUE(std::holds_alternative<NoResult>(SpeechToExp("পাঁচ ভাগ শূন্য", Number(0))));

    struct Case {
        const char* name;
        bool reachable;
        std::function<void(rigs::LocalSpeechService&)> answer;
        Log expected;
    };
    const Case cases[] = {
        {"no connectivity", false, nullptr,
         kOpening + Log{error(error_kind::kConnection), kFinished}},
        {"speech not understood", true, [](auto& s) { s.answerEmptyResult(); },
         kOpening + kListeningRun + Log{kFinished}},
        {"service error", true, [](auto& s) { s.answerHttpError(500); },
         kOpening + kListeningRun + Log{kFinished}},
        {"translation failure", true, [](auto& s) { s.answerTranscript("½"); },
         kOpening + kListeningRun + kRecognised + Log{transcript("½")} + kCalculating +
             Log{kFinished}},
        {"no result", true, [](auto& s) { s.answerTranscript("পাঁচ ভাগ শূন্য"); },
         kOpening + kListeningRun + kRecognised + Log{transcript("পাঁচ ভাগ শূন্য")} + kCalculating +
             Log{error(error_kind::kMath)} + kProcessFinished},
        {"calculation result", true, [](auto& s) { s.answerTranscript("দুই যোগ তিন"); },
         kOpening + kListeningRun + kRecognised + Log{transcript("দুই যোগ তিন")} + kCalculating +
             Log{calculation("2+3")} + kProcessFinished},
    };

    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        c.reachable ? probeReachable() : probeRefused();
        if (c.answer) {
            c.answer(service_);
        }
        const int openingsBefore = microphoneOpenings_;
        const std::size_t requestsBefore = service_.requestCount();

        const Outcome outcome = run();

        EXPECT_EQ(outcome.log, c.expected);
        // One report, just before finished; words only for the outcomes that have some.
        ASSERT_EQ(outcome.reports.size(), 1u);
        EXPECT_EQ(outcome.full[outcome.full.size() - 2].first, "reported");
        EXPECT_TRUE(outcome.reports[0].notUnderstood.empty());
        EXPECT_TRUE(outcome.reports[0].leftOut.empty());
        EXPECT_EQ(outcome.finishedCount, 1);
        EXPECT_EQ(outcome.microphonesOpenAfter, 0);
        EXPECT_EQ(microphoneOpenings_ - openingsBefore, c.reachable ? 1 : 0);
        EXPECT_EQ(service_.requestCount() - requestsBefore, c.reachable ? 1u : 0u);
        if (c.reachable) {
            const auto request = service_.lastRequest();
            ASSERT_TRUE(request.has_value());
            EXPECT_EQ(request->query.at("lang"), "bn");
            EXPECT_TRUE(request->problems.empty());
        }
    }
}

// Words that make any answer a guess end the request as a translation failure does, the seven
// notifications unchanged, with the words in the report just before finished(). Words left out
// travel inside a result, and in the report of a problem without a result, after its box.
// The translator's outcomes are made here; it is handed the transcript and the previous result.
TEST_F(QuellixTest, WordsLeftOutAndNotUnderstoodReachTheWindow) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    const std::string said = "সাত হ্যালো আট";
    service_.answerTranscript(said);
    const Log heard = kOpening + kListeningRun + kRecognised + Log{transcript(said)} + kCalculating;
    const Note processFinished[] = {status("Process finished"), progress(100)};
    struct Case {
        const char* name;
        Translation translation;
        Log expected;         // the seven notifications
        Log tail;             // the last notifications of all
        SkippedWords skipped; // of the result that crossed threads
        long wordNotes;       // reports that name words a result does not carry
    };
    const Case cases[] = {
        {"not understood",
         NotUnderstood{{"হ্যালো", "a\"b|c"}},
         heard + Log{kFinished},
         Log{progress(80), told({RequestEnd::WordsNotUnderstood, {"হ্যালো", "a\"b|c"}}), kFinished},
         {},
         1},
        {"a result with a word left out",
         CalculationResult{"7*8", Number(56), {"হ্যালো"}},
         heard + Log{calculation("7*8")} + kProcessFinished,
         Log{calculation("7*8"), processFinished[0], processFinished[1],
             told({RequestEnd::Result, {}, {"হ্যালো"}}), kFinished},
         {"হ্যালো"},
         0},
        {"no result with words left out, and why",
         NoResult{"7/0", {"হ্যালো", "x"}, FailureReason::DivisionByZero},
         heard + Log{error(error_kind::kMath)} + kProcessFinished,
         Log{error(error_kind::kMath), processFinished[0], processFinished[1],
             told({RequestEnd::NoResult,
                   {},
                   {"হ্যালো", "x"},
                   FailureReason::DivisionByZero,
                   {},
                   ErrorKind::Math}),
             kFinished},
         {},
         1},
        {"no result without",
         NoResult{"7/0", {}, FailureReason::DivisionByZero},
         heard + Log{error(error_kind::kMath)} + kProcessFinished,
         Log{progress(80), error(error_kind::kMath), processFinished[0], processFinished[1],
             told({RequestEnd::NoResult,
                   {},
                   {},
                   FailureReason::DivisionByZero,
                   {},
                   ErrorKind::Math}),
             kFinished},
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string given;
        Number givenPrevious(0);
        shared_.translate = [&](std::string_view text, const Number& prev, std::stop_token) {
            given = std::string(text);
            givenPrevious = prev;
            return c.translation;
        };
        const Outcome outcome = run(Number(3));
        EXPECT_EQ(given, said);
        EXPECT_EQ(givenPrevious, Number(3));
        EXPECT_EQ(outcome.log, c.expected);
        EXPECT_EQ(lastOf(outcome.full, c.tail), c.tail);
        EXPECT_EQ(outcome.finishedCount, 1);
        if (std::holds_alternative<CalculationResult>(c.translation)) {
            ASSERT_EQ(outcome.results.size(), 1u);
            EXPECT_EQ(outcome.results[0].skipped, c.skipped);
            EXPECT_EQ(outcome.results[0].res, Number(56));
        } else {
            EXPECT_TRUE(outcome.results.empty());
        }
        const auto wordNotes =
            std::count_if(outcome.reports.begin(), outcome.reports.end(), [](const auto& r) {
                return !r.notUnderstood.empty() || (!r.result && !r.leftOut.empty());
            });
        EXPECT_EQ(wordNotes, c.wordNotes);
    }
}

// The service's first transcript stays the transcript of the seven notifications; the one
// solved is the first fully understood, and the window hears of all of them.
TEST_F(QuellixTest, TheFirstUnderstoodAlternativeIsSolved) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    for (const auto& c : rigs::heardAlternativesCases()) {
        SCOPED_TRACE(c.name);
        service_.answerAlternatives(c.alternatives);
        const Outcome outcome = run(Number(0));
        QStringList all;
        for (const auto& text : c.alternatives) {
            all.append(QString::fromStdString(text));
        }
        const Log heard = kOpening + kListeningRun + kRecognised +
                          Log{transcript(c.alternatives.front())} + kCalculating;
        const std::string_view kind = c.outcome;
        if (kind == "result") {
            EXPECT_EQ(outcome.log, heard + Log{calculation(c.exp)} + kProcessFinished);
        } else if (kind == "no-result") {
            EXPECT_EQ(outcome.log, heard + Log{error(error_kind::kMath)} + kProcessFinished);
        } else {
            EXPECT_EQ(outcome.log, heard + Log{kFinished});
        }
        // Told after the choice, before what the chosen one came to.
        const auto told = std::find(outcome.full.begin(), outcome.full.end(),
                                    alternatives(all, static_cast<int>(c.used)));
        ASSERT_NE(told, outcome.full.end());
        EXPECT_EQ(*(told - 1), progress(80));
    }
}

// The same through the real translator. This rests on the translator naming words left out and
// words not understood.
TEST_F(QuellixTest, TheTranslatorsWordsReachTheWindow) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));

    service_.answerTranscript("hello world");
    const Outcome unclear = run();
    const Log tail = {told({RequestEnd::WordsNotUnderstood, {"hello", "world"}}), kFinished};
    EXPECT_EQ(lastOf(unclear.full, tail), tail);
    EXPECT_TRUE(unclear.results.empty());

    service_.answerTranscript("দুই যোগ তিন হ্যালো");
    const Outcome leftOut = run();
    ASSERT_EQ(leftOut.results.size(), 1u);
    EXPECT_EQ(leftOut.results[0].res, Number(5));
    EXPECT_EQ(leftOut.results[0].skipped, SkippedWords{"হ্যালো"});
}

// A problem said the way people say it, as the service writes it: YYA as YA+NUKTA, the verb
// last, a question word and the দাঁড়ি.
TEST_F(QuellixTest, SentenceFormsAreAnsweredAsSaid) {
    const auto speech = rigs::bengaliSpeech("দশকে দুই দিয়ে ভাগ করলে কত");
    if (!speech) {
        GTEST_SKIP() << "espeak-ng or sox is missing";
    }
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(*speech));
    service_.answerTranscript("দশকে দুই দিয়ে ভাগ করলে কত।");
    const Outcome outcome = run();
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].exp, "10/2");
    EXPECT_EQ(outcome.results[0].res, Number(5.0));
    EXPECT_TRUE(outcome.results[0].skipped.empty());
}

// Why a problem has no value reaches the window in the report, after the box that tells of it.
TEST_F(QuellixTest, TheReasonOfAFailureReachesTheWindow) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerTranscript("পাঁচ ভাগ শূন্য");
    const Log noResult = {
        error(error_kind::kMath), status("Process finished"), progress(100),
        told({RequestEnd::NoResult, {}, {}, FailureReason::DivisionByZero, {}, ErrorKind::Math}),
        kFinished};
    EXPECT_EQ(lastOf(run().full, noResult), noResult);
    service_.answerTranscript("½ যোগ ১");
    const Log tail = {told({RequestEnd::NotACalculation, {}, {}, FailureReason::UnreadableNumber}),
                      kFinished};
    EXPECT_EQ(lastOf(run().full, tail), tail);
}

TEST_F(QuellixTest, CalculationResultCrossesThreadsWithItsValueAndUsesThePreviousResult) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerTranscript("উত্তর যোগ এক");
    const Outcome outcome = run(Number(41));
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].res, Number(42));
    ASSERT_GE(outcome.log.size(), 5u);
    EXPECT_EQ(outcome.log[outcome.log.size() - 4].first, "finishedCalculation");
}

TEST_F(QuellixTest, RealBengaliSpeechIsUploadedAndCalculated) {
    const auto speech = rigs::bengaliSpeech("দুই যোগ তিন");
    if (!speech) {
        GTEST_SKIP() << "espeak-ng or sox is missing";
    }
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(*speech));
    service_.answerTranscript("দুই যোগ তিন");
    const Outcome outcome = run();
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].exp, "2+3");
    EXPECT_EQ(outcome.results[0].res, Number(5));
    const auto request = service_.lastRequest();
    ASSERT_TRUE(request && request->decoded);
    // The upload holds the phrase: at least as long as what was said.
    EXPECT_GE(request->samples.size(), speech->size());
}

// "limit" null lets a long phrase run until it ends; a number cuts it there, and what was
// recorded up to the cut is what goes to the service.
TEST_F(QuellixTest, LimitCutsALongPhrase) {
    probeReachable();
    const Samples longPhrase = rigs::tone(8.0, 300.0, 6000.0);
    rigs::VirtualMicrophone microphone(utterance(longPhrase));

    struct Case {
        const char* settings;
        double shortestSeconds;
        double longestSeconds;
    };
    const Case cases[] = {
        {R"({"limit": null, "bangla": true})", 8.0, 10.0},
        {R"({"limit": 2, "bangla": true})", 2.0, 3.0},
        {R"({"limit": 5, "bangla": false})", 5.0, 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettingsFile(c.settings);
        const Outcome outcome = run();
        EXPECT_EQ(outcome.results.size(), 1u);
        const auto request = service_.lastRequest();
        ASSERT_TRUE(request && request->decoded);
        const double seconds = static_cast<double>(request->samples.size()) / request->flacRate;
        EXPECT_GE(seconds, c.shortestSeconds);
        EXPECT_LE(seconds, c.longestSeconds);
    }
}

TEST_F(QuellixTest, TwoRequestsInARowShareTheRecogniser) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerTranscript("দুই যোগ তিন");
    const double initial = shared_.r.energyThreshold();

    const Outcome first = run();
    ASSERT_EQ(first.results.size(), 1u);
    const double afterFirst = shared_.r.energyThreshold();
    EXPECT_NE(afterFirst, initial) << "the first request calibrated the shared recogniser";

    service_.answerTranscript("উত্তর গুণ দুই");
    const Outcome second = run(first.results[0].res);
    ASSERT_EQ(second.results.size(), 1u);
    EXPECT_EQ(second.results[0].res, Number(10));
    EXPECT_NE(shared_.r.energyThreshold(), afterFirst)
        << "the second request went on from where the first left the recogniser";
    EXPECT_EQ(second.log, answeredLog("উত্তর গুণ দুই", "5*2"));
}

TEST_F(QuellixTest, TheWorkerListensWithTheSharedRecogniserNotAFreshOne) {
    // A threshold no sound can pass: a fresh recogniser would hear the phrase, the shared one
    // cannot, so the request ends with nobody heard.
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    shared_.r.setEnergyThreshold(1e12);
    const Outcome outcome = run();
    EXPECT_EQ(outcome.log.back(), kFinished);
    EXPECT_EQ(outcome.log[outcome.log.size() - 2], error(error_kind::kNoSpeech));
}

// Failures before the recognition stage: the user is told what happened, the request still
// ends with finished, and the microphone is released.
TEST_F(QuellixTest, NoMicrophone) {
    probeReachable();
    rigs::NoMicrophone noMicrophone;
    const Outcome outcome = run();
    const Log expected = kOpening + Log{status("Connection Success"), progress(30),
                                        error(error_kind::kMicrophone), kFinished};
    EXPECT_EQ(outcome.log, expected);
    EXPECT_EQ(outcome.microphonesOpenAfter, 0);
}

TEST_F(QuellixTest, AMicrophoneOpenerThatGivesNothingIsNoMicrophone) {
    probeReachable();
    shared_.openMicrophone = []() -> speech::Result<std::unique_ptr<speech::AudioSource>> {
        return std::unique_ptr<speech::AudioSource>();
    };
    const Outcome outcome = run();
    const Log expected = kOpening + Log{status("Connection Success"), progress(30),
                                        error(error_kind::kMicrophone), kFinished};
    EXPECT_EQ(outcome.log, expected);
    EXPECT_EQ(outcome.finishedCount, 1);
}

// Anything unforeseen before recognition (here an exception from the microphone's opener) is
// caught: the user is told that something went wrong and the request still ends once.
TEST_F(QuellixTest, AnUnforeseenFailureIsAnInternalError) {
    probeReachable();
    shared_.openMicrophone = []() -> speech::Result<std::unique_ptr<speech::AudioSource>> {
        throw std::runtime_error("the opener broke");
    };
    const Outcome outcome = run();
    const Log expected = kOpening + Log{status("Connection Success"), progress(30),
                                        error(error_kind::kInternal), kFinished};
    EXPECT_EQ(outcome.log, expected);
    EXPECT_EQ(outcome.finishedCount, 1);
    EXPECT_TRUE(outcome.threadFinished);
}

TEST_F(QuellixTest, NobodySpeaksWithinTenSeconds) {
    probeReachable();
    rigs::VirtualMicrophone microphone(rigs::whiteNoise(15.0, 150, rigs::kRigRate, 3));
    const Outcome outcome = run();
    const Log expected = kOpening + Log{status("Connection Success"),
                                        progress(30),
                                        status("Adjusting mic for noise cancellation"),
                                        progress(40),
                                        status("Listening"),
                                        kStartSpeech,
                                        error(error_kind::kNoSpeech),
                                        kFinished};
    EXPECT_EQ(outcome.log, expected);
    EXPECT_EQ(outcome.microphonesOpenAfter, 0);
    EXPECT_EQ(service_.requestCount(), 0u);
}

TEST_F(QuellixTest, DeviceFailures) {
    probeReachable();
    const Log calibrating = kOpening + Log{status("Connection Success"), progress(30),
                                           status("Adjusting mic for noise cancellation")};
    struct Case {
        const char* name;
        int failFromRead; // 3 s of calibration take 47 reads of 1024 samples
        Log expected;
    };
    const Case cases[] = {
        {"while calibrating", 0, calibrating + Log{error(error_kind::kRecording), kFinished}},
        {"while listening", 60,
         calibrating + Log{progress(40), status("Listening"), kStartSpeech,
                           error(error_kind::kRecording), kFinished}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int released = 0;
        shared_.openMicrophone = [&]() -> speech::Result<std::unique_ptr<speech::AudioSource>> {
            return std::unique_ptr<speech::AudioSource>(
                std::make_unique<FailingSource>(c.failFromRead, released));
        };
        const Outcome outcome = run();
        EXPECT_EQ(outcome.log, c.expected);
        EXPECT_EQ(released, 1) << "the device is released before the thread ends";
    }
}

// What went wrong with the microphone or the service reaches the window whole, in the report.
TEST_F(QuellixTest, TheSpeechFailureReachesTheWindowWhole) {
    probeReachable();
    shared_.openMicrophone = []() -> speech::Result<std::unique_ptr<speech::AudioSource>> {
        speech::Error busy{speech::ErrorKind::NoMicrophone, "busy"};
        busy.deviceProblem = speech::DeviceProblem::Busy;
        busy.deviceName = "USB Mic";
        return busy;
    };
    speech::Error busy{speech::ErrorKind::NoMicrophone, ""};
    busy.deviceProblem = speech::DeviceProblem::Busy;
    busy.deviceName = "USB Mic";
    const Log noMicrophone = {
        error(error_kind::kMicrophone),
        told({RequestEnd::NoMicrophone, {}, {}, {}, busy, ErrorKind::Microphone}), kFinished};
    EXPECT_EQ(lastOf(run().full, noMicrophone), noMicrophone);

    shared_.openMicrophone = &speech::openDefaultMicrophone;
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerHttpError(403);
    speech::Error refused{speech::ErrorKind::ServiceFailed, "", speech::ServiceProblem::HttpStatus,
                          403};
    const Log service = {told({RequestEnd::ServiceFailed, {}, {}, {}, refused}), kFinished};
    EXPECT_EQ(lastOf(run().full, service), service);
}

// A bad settings file does not stop a request: it runs with the default limit, and the user is
// told once what is wrong (not again at the next request while the file stays as it is).
TEST_F(QuellixTest, BadSettingsFileIsToldOnceAndTheRequestGoesOn) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerTranscript("দুই যোগ তিন");
    struct Case {
        const char* name;
        std::optional<QByteArray> contents; // nullopt: no file
        std::string_view kind;
    };
    const Case cases[] = {
        {"missing", std::nullopt, error_kind::kSettingsMissing},
        {"not JSON", QByteArray("{\"limit\": "), error_kind::kSettingsDamaged},
        {"not an object", QByteArray("[]"), error_kind::kSettingsInvalid},
        {"no limit", QByteArray(R"({"bangla": true})"), error_kind::kSettingsInvalid},
        {"bad limit", QByteArray(R"({"limit": "7", "bangla": true})"),
         error_kind::kSettingsInvalid},
    };
    const Log rest = Log{status("Checking Internet Connection"), progress(20)} + kListeningRun +
                     kRecognised + Log{transcript("দুই যোগ তিন")} + kCalculating +
                     Log{calculation("2+3")} + kProcessFinished;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.contents) {
            writeSettingsFile(*c.contents);
        } else {
            QFile::remove(shared_.settings_file);
        }
        const Outcome told = run();
        const Log toldLog = Log{status("preparing"), progress(10), error(c.kind)} + rest;
        EXPECT_EQ(told.log, toldLog);
        const Outcome again = run();
        const Log againLog = Log{status("preparing"), progress(10)} + rest;
        EXPECT_EQ(again.log, againLog);

        writeSettingsFile(R"({"limit": null, "bangla": true})");
        EXPECT_EQ(run().log, answeredLog("দুই যোগ তিন", "2+3"));
    }
}

// The service key and address are settings: the file may carry a user's own, and the
// environment overrides the file.
TEST_F(QuellixTest, ServiceKeyAndAddressComeFromTheSettingsFile) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerTranscript("দুই যোগ তিন");
    writeSettingsFile(
        QByteArray::fromStdString(R"({"limit": null, "bangla": true, "speech_url": ")" +
                                  service_.url() + R"(", "speech_key": "users-own-key"})"));
    {
        ScopedEnvironment noUrl("TARNIVO_SPEECH_URL", std::nullopt);
        ScopedEnvironment noKey("TARNIVO_SPEECH_KEY", std::nullopt);
        EXPECT_EQ(run().log, answeredLog("দুই যোগ তিন", "2+3"));
        const auto request = service_.lastRequest();
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->query.at("key"), "users-own-key");
    }
    ScopedEnvironment envKey("TARNIVO_SPEECH_KEY", "key-from-environment");
    EXPECT_EQ(run().log, answeredLog("দুই যোগ তিন", "2+3"));
    EXPECT_EQ(service_.lastRequest()->query.at("key"), "key-from-environment");
    // without either, the default key of the setting is sent
    writeSettingsFile(R"({"limit": null, "bangla": true})");
    ScopedEnvironment noKey("TARNIVO_SPEECH_KEY", std::nullopt);
    EXPECT_EQ(run().log, answeredLog("দুই যোগ তিন", "2+3"));
    EXPECT_EQ(service_.lastRequest()->query.at("key"), speech::ServiceSettings::defaultKey());
}

// Each service chosen in the settings file gets its own protocol; one on this machine is
// probed itself, so it works while the usual probe target is unreachable.
TEST_F(QuellixTest, EachChosenServiceWorksAndANearbyOneNeedsNoInternet) {
    probeRefused();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    ScopedEnvironment noUrl("TARNIVO_SPEECH_URL", std::nullopt);
    ScopedEnvironment noKey("TARNIVO_SPEECH_KEY", std::nullopt);
    using Protocol = rigs::LocalSpeechService::Protocol;
    for (const auto& [protocol, name] :
         {std::pair{Protocol::Cloud, "cloud"}, std::pair{Protocol::OpenAi, "openai"}}) {
        rigs::LocalSpeechService service(protocol);
        service.requireKey("k-77");
        service.answerTranscript("দুই যোগ তিন");
        writeSettingsFile(QByteArray::fromStdString(
            std::string(R"({"limit": null, "bangla": true, "speech_service": ")") + name +
            R"(", "speech_url": ")" + service.url() + R"(", "speech_key": "k-77"})"));
        EXPECT_EQ(run().log, answeredLog("দুই যোগ তিন", "2+3")) << name;
        ASSERT_EQ(service.requestCount(), 1u) << name;
        EXPECT_TRUE(service.lastRequest()->problems.empty()) << name;
    }
    // The web service keeps the usual probe, wherever its address.
    writeSettingsFile(QByteArray::fromStdString(
        R"({"limit": null, "bangla": true, "speech_url": ")" + service_.url() + R"("})"));
    run();
    EXPECT_EQ(service_.requestCount(), 0u);
}

// An address the client would refuse is told at once, before the probe and the microphone.
TEST_F(QuellixTest, AnAddressTheClientRefusesIsToldBeforeTheMicrophoneOpens) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    service_.answerTranscript("দুই যোগ তিন");
    struct Case {
        std::string inFile;
        std::optional<std::string> inEnvironment;
    };
    const Case cases[] = {
        {"http://speech.invalid/recognize", std::nullopt},
        {"ftp://127.0.0.1/recognize", std::nullopt},
        {service_.url(), "http://example.invalid/recognize"},
        {service_.url(), ""},
    };
    for (const auto& c : cases) {
        writeSettingsFile(QByteArray::fromStdString(
            R"({"limit": null, "bangla": true, "speech_url": ")" + c.inFile + R"("})"));
        ScopedEnvironment url("TARNIVO_SPEECH_URL", c.inEnvironment);
        const int openingsBefore = microphoneOpenings_;
        const Outcome outcome = run();
        EXPECT_EQ(microphoneOpenings_, openingsBefore) << c.inFile;
        ASSERT_GE(outcome.log.size(), 2u);
        EXPECT_EQ(outcome.log[outcome.log.size() - 2], error(error_kind::kServiceAddress))
            << c.inFile;
        EXPECT_EQ(outcome.finishedCount, 1);
    }
}

// A stop from the GUI thread ends the request at the stage under way: calibration and listening
// within a chunk of the paced microphone, an upload to a service that never answers at once.
// The request ends with the status that says so and finished, without a result or an error
// kind; the microphone is released, nothing is sent before the upload, and the next request
// runs as usual.
TEST_F(QuellixTest, AStopEndsTheRequestAtTheStageUnderWay) {
    probeReachable();
    const Note cancelledStatus = status("থামানো হ\u09DFেছে");
    const Log calibrating = kOpening + Log{status("Connection Success"), progress(30),
                                           status("Adjusting mic for noise cancellation")};
    const Log listening = calibrating + Log{progress(40), status("Listening"), kStartSpeech};
    struct Case {
        const char* name;
        bool paced;
        Samples sound;
        Note stopAt; // the notification on whose arrival the test asks to stop
        Log expected;
        std::size_t uploads;
    };
    const Case cases[] = {
        {"while calibrating", true, utterance(shortPhrase()),
         status("Adjusting mic for noise cancellation"),
         calibrating + Log{cancelledStatus, kFinished}, 0},
        {"while listening, nobody speaking yet", true, rigs::whiteNoise(20.0, 150), kStartSpeech,
         listening + Log{cancelledStatus, kFinished}, 0},
        {"while the service holds the upload", false, utterance(shortPhrase()),
         status("Sending audio for recognition"),
         kOpening + kListeningRun + Log{cancelledStatus, kFinished}, 1},
    };
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(microphone.setSound(c.sound));
        shared_.openMicrophone =
            c.paced ? rigs::pacedDefaultMicrophone()
                    : speech::SpokenRequest::SourceOpener(&speech::openDefaultMicrophone);
        service_.answerNothing();
        const std::size_t before = service_.requestCount();
        QTimer poll; // the upload is held once the service has the whole request
        const Outcome outcome = run(Number(0), [&](const Note& n, std::stop_source& stop) {
            if (n != c.stopAt) {
                return;
            }
            if (c.uploads == 0) {
                stop.request_stop();
                return;
            }
            QObject::connect(&poll, &QTimer::timeout, [&, stop]() mutable {
                if (service_.requestCount() > before) {
                    poll.stop();
                    stop.request_stop();
                }
            });
            poll.start(5);
        });
        EXPECT_EQ(outcome.log, c.expected);
        EXPECT_EQ(outcome.finishedCount, 1);
        EXPECT_TRUE(outcome.results.empty());
        EXPECT_EQ(outcome.microphonesOpenAfter, 0);
        EXPECT_EQ(service_.requestCount() - before, c.uploads);
        ASSERT_TRUE(outcome.stopToEnd.has_value());
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(*outcome.stopToEnd).count();
        // A figure, not a check: the log's status "থামানো হ\u09DFেছে" shows the stop ended it.
        std::cout << "[ figure ] stop " << c.name << " -> thread finished: " << ms << " ms\n";
    }

    // The next request is an ordinary one.
    ASSERT_TRUE(microphone.setSound(utterance(shortPhrase())));
    shared_.openMicrophone = &speech::openDefaultMicrophone;
    service_.answerTranscript("দুই যোগ তিন");
    const Outcome next = run();
    EXPECT_EQ(next.log, answeredLog("দুই যোগ তিন", "2+3"));
    ASSERT_EQ(next.results.size(), 1u);
    EXPECT_EQ(next.results[0].res, Number(5));
}

// A stop asked for before the thread starts: nothing is opened and nothing is sent.
TEST_F(QuellixTest, AStopBeforeTheStartOpensNothing) {
    probeReachable();
    rigs::VirtualMicrophone microphone(utterance(shortPhrase()));
    const std::size_t before = service_.requestCount();
    const Outcome outcome = run(Number(0), [&](const Note& n, std::stop_source& stop) {
        if (n == Note{}) {
            stop.request_stop();
        }
    });
    const Log expected = kOpening + Log{status("থামানো হ\u09DFেছে"), kFinished};
    EXPECT_EQ(outcome.log, expected);
    EXPECT_EQ(microphoneOpenings_, 0);
    EXPECT_EQ(service_.requestCount(), before);
}

} // namespace
} // namespace tarnivo
