// The line in the empty result pane that tells why a request has no result: drawn from the
// request's one report, in the failure colour, with what is wrong with the settings file under
// it; the form's placeholder comes back when it is cleared.
#pragma once

#include "core/request_report.h"

#include <QColor>
#include <QString>

#include <string_view>

class QPlainTextEdit;

namespace tarnivo {

// What the window tells of a report: the line for the result pane (empty for a result), and
// the status that says what ended the request (empty where the status stays as it is).
struct ReportEnding {
    QString line;
    std::string_view status;
};
// `spoken`: the request came through the worker; a typed problem whose words are not
// understood leaves the status as it is.
ReportEnding reportEnding(const RequestReport& report, bool spoken);

class FailureLine {
public:
    // `pane` is the result pane, whose placeholder carries the line; it must outlive this.
    explicit FailureLine(QPlainTextEdit& pane);

    // The failure lines, and the notes under a result.
    static QColor colour();

    // The request's line; the settings line stays under it.
    void show(const QString& line);
    // What is wrong with the settings file, told under whatever else the request ends with;
    // drawn with the next show() or showAgain().
    void setSettingsLine(const QString& line) { settingsLine_ = line; }
    void showAgain() { draw(); }
    const QString& settingsLine() const { return settingsLine_; }
    // The form's placeholder back, and nothing kept.
    void clear();

private:
    void draw();

    QPlainTextEdit& pane_;
    QString placeholder_;
    QColor placeholderColour_;
    QString line_;
    QString settingsLine_;
};

} // namespace tarnivo
