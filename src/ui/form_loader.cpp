#include "ui/form_loader.h"

#include "ui/window_texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUiLoader>
#include <QWidget>

namespace tarnivo {

namespace {

// QUiLoader always creates the form's top-level widget itself; handing it the existing object
// instead lets the form builder set that object's properties and give it the form's children.
class IntoExistingLoader : public QUiLoader {
public:
    explicit IntoExistingLoader(QWidget& root) : root_(root) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        if (parent == nullptr && !rootTaken_) {
            rootTaken_ = true;
            if (!root_.inherits(className.toLatin1().constData())) {
                mismatch_ = className;
                return nullptr;
            }
            return &root_;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

    const QString& mismatch() const { return mismatch_; }

private:
    QWidget& root_;
    bool rootTaken_ = false;
    QString mismatch_;
};

} // namespace

FormLoadResult loadFormInto(QWidget& target, const QString& formFile) {
    QFile file(formFile);
    if (!file.open(QIODevice::ReadOnly))
        return {false, qtText(window_text::kFormCannotOpen).arg(formFile, file.errorString())};
    // The forms use Qt's own widgets only. QUiLoader's constructor loads every Designer plugin
    // found under the library paths (web views, Qt Quick, ...), which would cost most of the
    // start-up time, so it is built while those paths are empty.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    IntoExistingLoader loader(target);
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget* loaded = loader.load(&file, nullptr);
    if (!loader.mismatch().isEmpty())
        return {false, qtText(window_text::kFormWrongClass)
                           .arg(formFile, loader.mismatch(),
                                QString::fromLatin1(target.metaObject()->className()))};
    if (loaded != &target) {
        const QString reason = loader.errorString();
        return {false, qtText(window_text::kFormCannotRead)
                           .arg(formFile, reason.isEmpty() ? QString() : ": " + reason)};
    }
    return {true, {}};
}

} // namespace tarnivo
