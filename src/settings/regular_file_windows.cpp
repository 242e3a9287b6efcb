#include "settings/regular_file.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace tarnivo {

// Windows has no named pipes in the file system's folders (they live under \\.\pipe\), but a
// device name (CON, NUL, COM1) or such a path may stand where the file should be: whatever is
// not a regular file is not opened.
RegularFileRead readRegularFile(const QString& path, std::int64_t limit) {
    using Outcome = RegularFileRead::Outcome;
    RegularFileRead read;
    std::error_code error;
    const std::filesystem::path file(path.toStdWString());
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        read.outcome = Outcome::Missing;
        return read;
    }
    if (error) {
        read.detail = error.message();
        return read;
    }
    if (std::filesystem::is_directory(status)) {
        read.outcome = Outcome::Folder;
        read.detail = "it is a folder";
        return read;
    }
    if (!std::filesystem::is_regular_file(status)) {
        read.outcome = Outcome::NotRegular;
        read.detail = "not a settings file: it is not a regular file";
        return read;
    }
    QFile opened(path);
    if (!opened.open(QIODevice::ReadOnly)) {
        read.outcome = opened.error() == QFileDevice::PermissionsError ? Outcome::NotPermitted
                                                                       : Outcome::Failed;
        read.detail = opened.errorString().toStdString();
        return read;
    }
    read.bytes = opened.read(limit + 1);
    if (opened.error() != QFileDevice::NoError) {
        read.detail = opened.errorString().toStdString();
        read.bytes.clear();
        return read;
    }
    read.outcome = Outcome::Read;
    return read;
}

} // namespace tarnivo
