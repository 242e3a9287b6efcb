// Loads a Qt Designer form into a window or dialog that already exists: the form's properties
// apply to that object, and the form's widgets, menus, actions and status bar become its own.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace tarnivo {

struct FormLoadResult {
    bool ok = false;
    QString error; // what went wrong, naming the form file; empty when ok
};

// `target` must be of the form's top-level class or derive from it.
FormLoadResult loadFormInto(QWidget& target, const QString& formFile);

// Collects the objects a window needs from its form and the names of those that are missing,
// so that a window can report every missing object at once.
class FormObjects {
public:
    explicit FormObjects(QObject& root) : root_(root) {}

    // The child of type T with this object name, or nullptr (then it is listed as missing).
    template <class T> T* find(const char* name) {
        T* child = root_.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr)
            missing_ << QStringLiteral("%1 (%2)").arg(
                QString::fromLatin1(name), QString::fromLatin1(T::staticMetaObject.className()));
        return child;
    }

    bool complete() const { return missing_.isEmpty(); }
    // "The form <file> lacks: startBtn (QPushButton), ..."
    QString missingText(const QString& formFile) const;

private:
    QObject& root_;
    QStringList missing_;
};

} // namespace tarnivo
