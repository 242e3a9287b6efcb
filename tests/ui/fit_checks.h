// The checks of the screen-fit tests: whether a window's controls lie within it (or within the
// contents of their scroll area) and are no smaller than they ask to be.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

namespace fit {

inline QString named(const QWidget& w) {
    return QStringLiteral("%1 %2 (%3)")
        .arg(QString::fromLatin1(w.metaObject()->className()), w.objectName(),
             w.property("text").toString().left(30));
}

inline QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The scroll area whose contents hold `w`, or nullptr.
inline const QScrollArea* scrolledIn(const QWidget& w) {
    for (const QWidget* up = w.parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (const auto* scroll = qobject_cast<const QScrollArea*>(up))
            return scroll;
    }
    return nullptr;
}

inline bool isControl(const QWidget& w) {
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QSlider*>(&w) ||
           qobject_cast<const QTextBrowser*>(&w) ||
           (qobject_cast<const QLabel*>(&w) && !static_cast<const QLabel&>(w).text().isEmpty());
}

// What is wrong with the controls of `dialog` at its present size: each must lie within the
// dialog (or within the contents of its scroll area) and be no smaller than it asks.
inline QStringList squeezed(QWidget& dialog) {
    QStringList wrong;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog) || !isControl(*w))
            continue;
        const QScrollArea* scroll = scrolledIn(*w);
        const QWidget& frame = scroll != nullptr ? *scroll->widget() : dialog;
        const QRect at(w->mapTo(&frame, QPoint(0, 0)), w->size());
        if (!frame.rect().contains(at))
            wrong << named(*w) + " lies outside, at " + rectText(at) + " of " +
                         rectText(frame.rect());
        QSize least = w->minimumSizeHint();
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
            least = w->sizeHint(); // its text whole
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            least.setHeight(label->wordWrap() ? label->heightForWidth(label->width())
                                              : label->sizeHint().height());
            if (!label->wordWrap())
                least.setWidth(label->sizeHint().width());
        }
        if (w->width() < least.width() || w->height() < least.height())
            wrong << named(*w) + QStringLiteral(" is %1x%2, below %3x%4")
                                     .arg(w->width())
                                     .arg(w->height())
                                     .arg(least.width())
                                     .arg(least.height());
    }
    return wrong;
}

} // namespace fit
