#include "pipeline/error_kinds.h"

#include "pipeline/window_texts.h"

namespace tarnivo {

std::span<const ErrorKindText> errorKindTexts() {
    return window_text::kErrorKindTexts;
}

const ErrorKindText* findErrorKind(std::string_view kind) {
    for (const auto& row : window_text::kErrorKindTexts) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

const ErrorKindText* findErrorKind(const QString& kind) {
    const QByteArray utf8 = kind.toUtf8();
    return findErrorKind(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString errorDetail(const ErrorKindText& row, const QString& settingsFile) {
    if (row.detail.empty()) {
        return {};
    }
    QString detail = qtText(row.detail);
    detail.replace(QStringLiteral("%1"), settingsFile);
    return detail;
}

std::string_view settingsErrorKind(SettingsProblem problem) {
    switch (problem) {
    case SettingsProblem::Missing:
        return error_kind::kSettingsMissing;
    case SettingsProblem::NotPermitted:
        return error_kind::kSettingsNotPermitted;
    case SettingsProblem::Unreadable:
        return error_kind::kSettingsUnreadable;
    case SettingsProblem::TooLarge:
        return error_kind::kSettingsTooLarge;
    case SettingsProblem::NotJson:
        return error_kind::kSettingsDamaged;
    case SettingsProblem::TooDeep:
        return error_kind::kSettingsTooDeep;
    case SettingsProblem::NotObject:
    case SettingsProblem::MissingKey:
    case SettingsProblem::BadLimit:
        return error_kind::kSettingsInvalid;
    }
    return error_kind::kSettingsInvalid;
}

std::optional<QString> settingsNoticeKind(const SettingsReading& reading,
                                          SettingsNoticeMemory& told) {
    if (!told.isNew(reading.problem)) {
        return std::nullopt;
    }
    return qtText(settingsErrorKind(*reading.problem));
}

} // namespace tarnivo
