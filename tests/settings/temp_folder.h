// A temporary folder for one test, and small file helpers.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarnivo::testing {

// The folder and its contents are removed with this object, so a path from it is of use only while
// it lives.
class TempFolder {
public:
    TempFolder() { EXPECT_TRUE(dir_.isValid()); }
    QString path(const QString& relative = {}) const {
        return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
    }

private:
    QTemporaryDir dir_;
};

// The settings file that the program finds under the folder `appData`: Tarnivo\Settings joined
// as the platform joins paths, then "/settings.json".
inline QString settingsFileUnder(const QString& appData) {
#ifdef _WIN32
    return appData + QStringLiteral("\\Tarnivo\\Settings/settings.json");
#else
    return appData + QStringLiteral("/Tarnivo/Settings/settings.json");
#endif
}

// A failed ASSERT returns from this function only; the calling test goes on.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A marker, so that a file that cannot be opened does not compare equal to an empty one.
        return "<unreadable>";
    }
    return file.readAll();
}

} // namespace tarnivo::testing
