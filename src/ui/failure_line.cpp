#include "ui/failure_line.h"

#include "core/failure_text.h"
#include "core/request_texts.h"
#include "pipeline/connection_probe.h"
#include "pipeline/quellix.h"
#include "ui/error_boxes.h"
#include "ui/shown_words.h"
#include "ui/window_texts.h"

#include <QPalette>
#include <QPlainTextEdit>

#include <chrono>

namespace tarnivo {

namespace {

QString lineOf(std::string_view text) {
    return qtText(text);
}

QString boxLine(const RequestReport& report) {
    return report.box ? qtText(errorBoxText(*report.box).line) : QString();
}

// The client's own problem where it names one, else the box's line.
QString speechOrBoxLine(const RequestReport& report) {
    if (report.speechLine && report.speechError) {
        return QString::fromStdString(speechErrorLine(*report.speechError));
    }
    return boxLine(report);
}

} // namespace

ReportEnding reportEnding(const RequestReport& report, bool spoken) {
    using namespace window_text;
    switch (report.end) {
    case RequestEnd::Result:
        return {};
    case RequestEnd::NoResult: {
        // Why the problem has no value, with the words it left out when there were some: the
        // line stays after the box is closed; the status stays at "Process finished".
        const QString reason = report.reason ? qtText(failureText(*report.reason).bengali) : "";
        if (report.leftOut.empty()) {
            return {reason, {}};
        }
        return {reason + QLatin1Char('\n') + wordsLeftOutLine(qtWords(report.leftOut)), {}};
    }
    // The line says why; the status bar does not stay on a stage that has ended.
    case RequestEnd::NotUnderstood:
        return {lineOf(speechErrorText(SpeechErrorCode::NotUnderstood).bengali),
                kEndedSpeechNotUnderstood};
    case RequestEnd::ServiceFailed: {
        const QString line = speechOrBoxLine(report);
        return {line.isEmpty() ? lineOf(speechErrorText(SpeechErrorCode::ServiceFailed).bengali)
                               : line,
                kEndedServiceFailed};
    }
    case RequestEnd::NotACalculation: { // and why, when the translator told it
        if (report.reason == FailureReason::MissingNumber && !report.failureWord.empty()) {
            return {QString::fromStdString(missingNumberLine(report.failureWord, true)),
                    kEndedNotACalculation};
        }
        return {report.reason ? qtText(kLineNotACalculation) + QLatin1Char(' ') +
                                    qtText(failureText(*report.reason).bengali)
                              : qtText(kLineNotACalculation),
                kEndedNotACalculation};
    }
    case RequestEnd::WordsNotUnderstood: {
        QString line = wordsNotUnderstoodLine(qtWords(report.notUnderstood));
        if (!report.suggested.empty()) {
            line += QLatin1Char('\n') +
                    qtText(kLineWordsSuggested).arg(namedWords(qtWords(report.suggested)));
        }
        return {line, spoken ? kEndedWordsNotUnderstood : std::string_view()};
    }
    case RequestEnd::Cancelled:
        return {lineOf(speechErrorText(SpeechErrorCode::Cancelled).bengali), {}};
    // After the boxes, the status says what ended the request.
    case RequestEnd::NoSpeech:
        return {boxLine(report), kEndedNoSpeech};
    case RequestEnd::NoMicrophone:
        return {speechOrBoxLine(report), kEndedNoMicrophone};
    case RequestEnd::RecordingFailed:
        return {speechOrBoxLine(report), kEndedRecording};
    case RequestEnd::Internal:
        return {boxLine(report), kEndedInternal};
    case RequestEnd::NoConnection: // after the box, which stays as it is
        return {QString::fromStdString(noConnectionLine(
                    report.probeFailure, std::chrono::duration<double>(kProbeTimeout).count())),
                kEndedNoConnection};
    case RequestEnd::Refused: {
        const TypedRefusalText& refusal = typedRefusalText(*report.refusal);
        return {qtText(refusal.bengali), refusal.status};
    }
    }
    return {};
}

FailureLine::FailureLine(QPlainTextEdit& pane)
    : pane_(pane), placeholder_(pane.placeholderText()),
      placeholderColour_(pane.palette().color(QPalette::PlaceholderText)) {}

QColor FailureLine::colour() {
    return {0x9c, 0x2f, 0x1f};
}

void FailureLine::show(const QString& line) {
    line_ = line;
    draw();
}

void FailureLine::draw() {
    // The failure lines are drawn darker than a placeholder usually is, so that they are read.
    QPalette palette = pane_.palette();
    palette.setColor(QPalette::PlaceholderText, colour());
    pane_.setPalette(palette);
    pane_.setPlaceholderText(settingsLine_.isEmpty() || line_.isEmpty()
                                 ? line_ + settingsLine_
                                 : line_ + QLatin1Char('\n') + settingsLine_);
}

void FailureLine::clear() {
    line_.clear();
    settingsLine_.clear();
    pane_.setPlaceholderText(placeholder_);
    QPalette palette = pane_.palette();
    palette.setColor(QPalette::PlaceholderText, placeholderColour_);
    pane_.setPalette(palette);
}

} // namespace tarnivo
