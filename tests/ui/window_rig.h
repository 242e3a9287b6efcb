// What the window tests share: Bengali literals, the guard on a request, and a main window
// built from its form, shown, and closed once no request runs.
#pragma once

#include "pipeline/quellix_shared.h"
#include "ui/main_window.h"

#include <QString>
#include <QTest>

#include <memory>

namespace tarnivo::testing {

// A hung request fails the test instead of hanging it.
inline constexpr int kRequestGuardMs = 60000;

inline QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The main window from its form, shown and exposed; empty, with the test failed, when not.
inline std::unique_ptr<MainWindow> showMainWindow(QuellixShared& shared) {
    auto window = std::make_unique<MainWindow>(shared);
    if (!window->formError().isEmpty()) {
        QTest::qFail(qPrintable(window->formError()), __FILE__, __LINE__);
        return nullptr;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        QTest::qFail("the window was never exposed", __FILE__, __LINE__);
        return nullptr;
    }
    return window;
}

// Lets a request still running end, then closes the window.
inline void closeMainWindow(std::unique_ptr<MainWindow>& window) {
    if (window)
        QTRY_VERIFY_WITH_TIMEOUT(!window->requestRunning(), kRequestGuardMs);
    window.reset();
}

} // namespace tarnivo::testing
