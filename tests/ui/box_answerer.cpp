/*
 * Looks through the top-level widgets every 5 ms while an event loop runs, records a visible
 * message box once and then schedules a click on one of its buttons. The "answered" property on
 * the box itself marks it as handled, so later polls skip it between the record and the click.
 */
#include "box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace tarnivo::testing {

BoxAnswerer::BoxAnswerer(QMessageBox::StandardButton fallback) : fallback_(fallback) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::poll);
    timer_.start();
}

void BoxAnswerer::poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool())
            continue;
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.styleSheet = box->styleSheet();
        seen.hasParent = box->parentWidget() != nullptr;
        seen.hasWindowIcon = !box->windowIcon().isNull();
        seen.modal = box->isModal();
        seen.buttons = box->standardButtons();
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen_.append(seen);
        box->setProperty("answered", true);

        QMessageBox::StandardButton answer = fallback_;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        // A box that lacks the wanted button, as with the NoButton fallback, gets its first button
        // instead.
        QAbstractButton* button = box->button(answer);
        if (button == nullptr && !box->buttons().isEmpty())
            button = box->buttons().first();
        // Clicked from the event loop, not from inside this poll, so the box's own exec ends
        // normally.
        QPointer<QAbstractButton> target(button);
        // The box is the timer's context, so the click is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [target] {
            if (target)
                target->click();
        });
    }
}

} // namespace tarnivo::testing
