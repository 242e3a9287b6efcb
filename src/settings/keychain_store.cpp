#include "settings/keychain_store.h"

#include "settings/session_bus.h"

#include <qt5keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <utility>

namespace tarnivo {

namespace {

enum class Answer {
    Done,        // the keyring did it
    NotFound,    // the keyring works, but holds no key under the account
    Refused,     // the keyring is there but said no (the user did not unlock it)
    Unavailable, // no keyring: no backend, no D-Bus session, no answer in time
};

struct JobOutcome {
    Answer answer = Answer::Unavailable;
    QString text; // what a read found
};

Answer answerOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return Answer::Done;
    case QKeychain::EntryNotFound:
        return Answer::NotFound;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return Answer::Refused;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        break;
    }
    return Answer::Unavailable;
}

// Runs one QtKeychain job to its end or for `timeout`, whichever comes first, in an event loop
// of its own that takes no user input (a window waiting here cannot be clicked twice). A job
// that has not finished by then is left to delete itself when it does.
JobOutcome runJob(QKeychain::Job* job, std::chrono::milliseconds timeout) {
    JobOutcome outcome;
    job->setAutoDelete(false);
    // QtKeychain's own plain-text fallback stays off: without a keyring, the settings file
    // (for its owner alone) is the fallback.
    job->setInsecureFallback(false);
    bool finished = false;
    {
        QEventLoop loop;
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
            finished = true;
            outcome.answer = answerOf(done->error());
            if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
                read != nullptr && outcome.answer == Answer::Done) {
                outcome.text = read->textData();
            }
            loop.quit();
        });
        QTimer::singleShot(static_cast<int>(timeout.count()), &loop, [&loop] { loop.quit(); });
        job->start();
        if (!finished) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (finished) {
        delete job;
    } else {
        // Still waiting for an answer that may never come: it deletes itself if one does.
        job->setAutoDelete(true);
        outcome.answer = Answer::Unavailable;
    }
    return outcome;
}

// runJob() in a Qt application: the running one, or one made for the call (tarnivo-calc has
// none of its own).
template <typename Job, typename Prepare>
JobOutcome runKeychainJob(const std::string& account, std::chrono::milliseconds timeout,
                          Prepare prepare) {
    static int argc = 1;
    static char name[] = "tarnivo";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> own;
    if (QCoreApplication::instance() == nullptr) {
        own = std::make_unique<QCoreApplication>(argc, argv);
    }
    auto* job = new Job(QString::fromLatin1(kKeyringService));
    job->setKey(QString::fromStdString(account));
    prepare(*job);
    return runJob(job, timeout);
}

} // namespace

bool QtKeychainStore::usable() {
    if (!busChecked_) {
        busChecked_ = true;
        unavailable_ = !sessionBusAnswers(timeout_);
    }
    return !unavailable_;
}

std::optional<std::string> QtKeychainStore::load(const std::string& account) {
    const std::lock_guard lock(mutex_);
    if (!usable()) {
        return std::nullopt;
    }
    if (const auto it = read_.find(account); it != read_.end()) {
        return it->second;
    }
    const JobOutcome outcome =
        runKeychainJob<QKeychain::ReadPasswordJob>(account, timeout_, [](auto&) {});
    switch (outcome.answer) {
    case Answer::Done:
        read_[account] = outcome.text.toStdString();
        return read_[account];
    case Answer::NotFound:
        read_[account] = std::nullopt;
        return std::nullopt;
    case Answer::Unavailable:
        unavailable_ = true;
        return std::nullopt;
    case Answer::Refused:
        break; // asked again next time: the user may unlock the keyring then
    }
    return std::nullopt;
}

bool QtKeychainStore::store(const std::string& account, const std::string& key) {
    const std::lock_guard lock(mutex_);
    if (!usable()) {
        return false;
    }
    const JobOutcome outcome = runKeychainJob<QKeychain::WritePasswordJob>(
        account, timeout_,
        [&key](QKeychain::WritePasswordJob& job) { job.setTextData(QString::fromStdString(key)); });
    if (outcome.answer == Answer::Done) {
        read_[account] = key;
        return true;
    }
    if (outcome.answer == Answer::Unavailable) {
        unavailable_ = true;
    }
    return false;
}

bool QtKeychainStore::remove(const std::string& account) {
    const std::lock_guard lock(mutex_);
    if (!usable()) {
        return false;
    }
    const JobOutcome outcome =
        runKeychainJob<QKeychain::DeletePasswordJob>(account, timeout_, [](auto&) {});
    if (outcome.answer == Answer::Done || outcome.answer == Answer::NotFound) {
        read_[account] = std::nullopt;
        return true;
    }
    if (outcome.answer == Answer::Unavailable) {
        unavailable_ = true;
    }
    return false;
}

} // namespace tarnivo
