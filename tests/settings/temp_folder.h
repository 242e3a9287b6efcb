// A temporary folder for one test, small file helpers, and an environment variable set for the
// length of a test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnivo::testing {

// Sets (or, with nullopt, removes) an environment variable for the scope, putting the old
// value back after. On Windows an empty value fails the test: a program there cannot set a
// variable to "" (the C runtime removes it instead).
class Variable {
public:
    Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qgetenv(name).toStdString();
        }
#ifdef _WIN32
        if (value && value->empty()) {
            ADD_FAILURE() << name << " cannot be set to an empty value on Windows";
        }
#endif
        set(value);
    }
    ~Variable() {
        set(old_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            qputenv(name_, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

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

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<unreadable>";
    }
    return file.readAll();
}

} // namespace tarnivo::testing
