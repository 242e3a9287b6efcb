#include "settings/settings_record.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <exception>

namespace tarnivo {

namespace {

// A settings file is a few dozen bytes; these bounds only keep a wrong file from costing much
// memory or stack (the writer walks the record recursively).
constexpr qint64 kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 256;

struct TooDeep : std::exception {};

} // namespace

SettingsRecord defaultSettingsRecord() {
    SettingsRecord record = SettingsRecord::object();
    record["limit"] = nullptr;
    record["bangla"] = true;
    return record;
}

SettingsReading readSettings(const QString& path) {
    SettingsReading reading;
    const QFileInfo info(path);
    if (!info.exists()) {
        reading.problem = SettingsProblem::Missing;
        return reading;
    }
    if (info.isDir()) {
        reading.problem = SettingsProblem::Unreadable;
        reading.detail = "it is a folder";
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.problem = SettingsProblem::Unreadable;
        reading.detail = file.errorString().toStdString();
        return reading;
    }
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    const bool readFailed = file.error() != QFileDevice::NoError;
    const QString readError = file.errorString();
    file.close();
    if (readFailed) {
        reading.problem = SettingsProblem::Unreadable;
        reading.detail = readError.toStdString();
        return reading;
    }
    if (bytes.size() > kMaxFileBytes) {
        reading.problem = SettingsProblem::Unreadable;
        reading.detail = "larger than 1 MiB";
        return reading;
    }

    SettingsRecord parsed;
    try {
        const auto guardDepth = [](int depth, nlohmann::ordered_json::parse_event_t,
                                   SettingsRecord&) {
            if (depth > kMaxDepth) {
                throw TooDeep{};
            }
            return true;
        };
        parsed =
            SettingsRecord::parse(bytes.constData(), bytes.constData() + bytes.size(), guardDepth);
    } catch (const nlohmann::ordered_json::exception& e) {
        reading.problem = SettingsProblem::NotJson;
        reading.detail = e.what();
        return reading;
    } catch (const TooDeep&) {
        reading.problem = SettingsProblem::NotJson;
        reading.detail = "nested too deeply";
        return reading;
    }

    if (!parsed.is_object()) {
        reading.problem = SettingsProblem::NotObject;
        return reading;
    }
    reading.record = std::move(parsed);
    const auto& record = reading.record;
    if (!record.contains("limit") || !record.contains("bangla")) {
        reading.problem = SettingsProblem::MissingKey;
        reading.detail = record.contains("limit") ? "no \"bangla\"" : "no \"limit\"";
        return reading;
    }
    const auto& limit = record["limit"];
    if (!limit.is_null() && !settingsLimit(record)) {
        reading.problem = SettingsProblem::BadLimit;
        reading.detail = "\"limit\" is " + limit.dump();
        return reading;
    }
    return reading;
}

std::optional<std::int64_t> settingsLimit(const SettingsRecord& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto it = record.find("limit");
    if (it == record.end()) {
        return std::nullopt;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value >= 1 && value <= static_cast<std::uint64_t>(INT64_MAX)) {
            return static_cast<std::int64_t>(value);
        }
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= 1) {
            return value;
        }
    }
    return std::nullopt;
}

bool isTruthy(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        return false;
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer:
        return value.get<std::int64_t>() != 0;
    case nlohmann::ordered_json::value_t::number_unsigned:
        return value.get<std::uint64_t>() != 0;
    case nlohmann::ordered_json::value_t::number_float:
        return value.get<double>() != 0.0;
    case nlohmann::ordered_json::value_t::string:
        return !value.get_ref<const std::string&>().empty();
    case nlohmann::ordered_json::value_t::array:
    case nlohmann::ordered_json::value_t::object:
    case nlohmann::ordered_json::value_t::binary:
        return !value.empty();
    case nlohmann::ordered_json::value_t::discarded:
        return false;
    }
    return false;
}

std::optional<std::string> settingsText(const SettingsRecord& record, const char* key) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto member = record.find(key);
    if (member == record.end() || !member->is_string() ||
        member->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

bool settingsBangla(const SettingsRecord& record) {
    if (!record.is_object()) {
        return true;
    }
    const auto it = record.find("bangla");
    return it == record.end() ? true : isTruthy(*it);
}

} // namespace tarnivo
