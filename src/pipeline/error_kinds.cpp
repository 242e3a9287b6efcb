#include "pipeline/error_kinds.h"

#include "settings/settings_store.h"

#include <array>

namespace tarnivo {

namespace {

// Bengali texts write the letter YYA as the single code point U+09DF throughout.
constexpr std::array kTable{
    ErrorKindText{error_kind::kMath, "Math Error", "ম্যাথ ইরোর!", ""},
    ErrorKindText{error_kind::kConnection, "Connection Error", "সংযোগ পাওয়া যায় নি!", ""},
    ErrorKindText{error_kind::kMicrophone, "Microphone Error", "মাইক্রোফোন চালু করা যায়নি!",
                  "No microphone could be opened. Check that one is connected and not in use by "
                  "another program, then press the button again."},
    ErrorKindText{error_kind::kRecording, "Recording Error", "মাইক্রোফোন থেকে রেকর্ড করা যায়নি!",
                  "The microphone stopped working during the recording. Check its connection, then "
                  "press the button again."},
    ErrorKindText{
        error_kind::kNoSpeech, "No Speech", "কোনো কথা শোনা যায়নি!",
        "Nothing was said within 10 seconds. Press the button and speak once it shows \"বলুন\"."},
    ErrorKindText{
        error_kind::kSettingsMissing, "Settings Error", "সেটিংস ফাইল পাওয়া যায়নি!",
        "The settings file %1 does not exist and could not be created. The default settings are "
        "used (no time limit, Bengali digits); saving in Settings creates the file."},
    ErrorKindText{error_kind::kSettingsUnreadable, "Settings Error", "সেটিংস ফাইল পড়া যায়নি!",
                  "The settings file %1 cannot be read; check that it is a file you may read. The "
                  "default settings are used until it can be read."},
    ErrorKindText{error_kind::kSettingsTooLarge, "Settings Error", "সেটিংস ফাইলটি অনেক বড়!",
                  "The settings file %1 is larger than 1 MiB, far more than settings need, so it "
                  "was not read. The default settings are used; saving in Settings replaces it "
                  "with a correct file."},
    ErrorKindText{error_kind::kSettingsTooDeep, "Settings Error", "সেটিংস ফাইলটি অনেক স্তরে সাজানো!",
                  "The settings file %1 is JSON, but nested more than 256 levels deep, deeper than "
                  "a settings file can be, so it was not read. The default settings are used; "
                  "saving in Settings replaces it with a correct file."},
    ErrorKindText{error_kind::kSettingsDamaged, "Settings Error", "সেটিংস ফাইলটি নষ্ট হয়ে গেছে!",
                  "The settings file %1 is not valid JSON. The default settings are used; saving "
                  "in Settings replaces it with a correct file."},
    ErrorKindText{error_kind::kSettingsInvalid, "Settings Error", "সেটিংস ফাইলে ভুল আছে!",
                  "The settings file %1 must hold an object with \"limit\" (null, or a whole "
                  "number of seconds from 1) and \"bangla\" (true or false). The defaults are used "
                  "for what is missing or wrong; saving in Settings corrects the file."},
    ErrorKindText{error_kind::kSettingsSave, "Settings Error", "সেটিংস সংরক্ষণ করা যায়নি!",
                  "The settings could not be saved to %1. The settings file was left as it was."},
    ErrorKindText{error_kind::kInternal, "Error", "অপ্রত্যাশিত সমস্যা হয়েছে!",
                  "Something unexpected went wrong before the speech could be recognised. Press "
                  "the button to try again."},
};

} // namespace

std::span<const ErrorKindText> errorKindTexts() {
    return kTable;
}

const ErrorKindText* findErrorKind(std::string_view kind) {
    for (const auto& row : kTable) {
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
    QString detail = QString::fromUtf8(row.detail.data(), static_cast<int>(row.detail.size()));
    detail.replace(QStringLiteral("%1"), settingsFile);
    return detail;
}

std::string_view settingsErrorKind(SettingsProblem problem) {
    switch (problem) {
    case SettingsProblem::Missing:
        return error_kind::kSettingsMissing;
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

std::optional<QString> settingsNoticeKind(const SettingsReading& reading) {
    if (!settingsProblemIsNew(reading)) {
        return std::nullopt;
    }
    const std::string_view kind = settingsErrorKind(*reading.problem);
    return QString::fromUtf8(kind.data(), static_cast<int>(kind.size()));
}

} // namespace tarnivo
