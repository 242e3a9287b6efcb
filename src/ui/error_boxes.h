// What the window tells a user for each error kind of the worker: the box's title, its Bengali
// text and explanation, its button, and the failure line left in the result pane.
#pragma once

#include "pipeline/error_kinds.h"

#include <QString>

#include <span>
#include <string_view>

namespace tarnivo {

struct ErrorBoxText {
    ErrorKind kind;
    std::string_view title; // the box's window title
    std::string_view text;  // the box's text, in Bengali
    // The explanation for the box's informative text, "%1" standing for the settings file's
    // path; empty for MathError and ConnectionError, whose boxes show only their text.
    std::string_view detail;
    // The two kinds the window has always known keep their Abort; the boxes added since only
    // tell something, so the user acknowledges them with OK.
    bool abort;
    // The result pane's line after the box, in Bengali: why, and what to do. Empty where the
    // line comes from the failure's own reason (no result, no connection).
    std::string_view line;
};

// Every error kind, in the enum's order.
std::span<const ErrorBoxText> errorBoxTexts();

const ErrorBoxText& errorBoxText(ErrorKind kind);

// The row's detail with "%1" replaced by `settingsFile`; empty when the row has none.
QString errorDetail(const ErrorBoxText& row, const QString& settingsFile);

} // namespace tarnivo
