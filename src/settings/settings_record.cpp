#include "settings/settings_record.h"

#include "settings/regular_file.h"
#include "settings/settings_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarnivo {

namespace {

// Builds the record from the parser's events. The library's own ordered parser looks each key
// up in the object's member list, which makes a file with many members quadratic; this builder
// keeps an index of every open object's keys, so reading stays linear. A duplicate key keeps
// its first place and takes the last value. Below kMaxSettingsDepth nothing more is built, but the
// parse goes on, so that a deep file is told apart from one that is not JSON at all.
class RecordBuilder {
public:
    using json = SettingsRecord;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // The parser goes on as long as a handler returns true, so only parse_error ends a parse
    // early.
    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(number_integer_t value) { return add(value); }
    bool number_unsigned(number_unsigned_t value) { return add(value); }
    bool number_float(number_float_t value, const string_t&) { return add(value); }
    bool string(string_t& value) { return add(std::move(value)); }
    bool binary(binary_t& value) { return add(json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // Inside a skipped container the key is dropped: open_.back() is then the deepest container
    // that was built, not the object this key belongs to.
    bool key(string_t& key) {
        if (skipped_ == 0) {
            open_.back().key = std::move(key);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
        error_ = error.what();
        return false;
    }

    json& root() { return root_; }
    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

private:
    // A container that has been started but not ended. `value` points into the tree and stays
    // valid because a parent takes no new element while a child of it is open, so its storage
    // cannot move under the child.
    struct Open {
        json* value;
        std::string key; // the key whose value comes next, in an object
        std::unordered_map<std::string, std::size_t> index; // key -> place, in an object
    };

    // Puts a value where the parser is and returns where it went.
    json* place(json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& parent = open_.back();
        if (parent.value->is_array()) {
            auto& array = parent.value->get_ref<json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& members = parent.value->get_ref<json::object_t&>();
        // The index stores a position, not a pointer, since the member list may reallocate as it
        // grows. For {"a": 1, "b": 2, "a": 3} the third key finds place 0, so 3 overwrites 1 and
        // the result is {"a": 3, "b": 2}.
        const auto [at, added] = parent.index.try_emplace(parent.key, members.size());
        if (!added) {
            json& earlier = (members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
            earlier = std::move(value);
            return &earlier;
        }
        // The key can be moved from here because try_emplace has put its own copy in the index.
        members.emplace_back(std::move(parent.key), std::move(value));
        return &members.back().second;
    }

    bool add(json&& value) {
        if (skipped_ == 0) {
            place(std::move(value));
        }
        return true;
    }

    bool open(json&& container) {
        // With 256 containers open, the 257th is only counted, and so is whatever opens inside it.
        if (skipped_ > 0 || open_.size() == kMaxSettingsDepth) {
            ++skipped_;
            tooDeep_ = true;
            return true;
        }
        // place() runs before the push, while open_.back() is still the parent.
        open_.push_back({place(std::move(container)), {}, {}});
        return true;
    }

    // Skipped containers all lie inside the built ones, so they end first and a plain count is
    // enough to match each end to its start.
    bool close() {
        if (skipped_ > 0) {
            --skipped_;
        } else {
            open_.pop_back();
        }
        return true;
    }

    json root_;
    std::vector<Open> open_;
    std::size_t skipped_ = 0; // containers opened below kMaxSettingsDepth and not closed yet
    bool tooDeep_ = false;
    std::string error_;
};

} // namespace

SettingsRecord defaultSettingsRecord() {
    SettingsRecord record = SettingsRecord::object();
    // Insertion order is file order: "limit" is written before "bangla".
    record["limit"] = nullptr;
    record["bangla"] = true;
    return record;
}

SettingsReading readSettings(const QString& path) {
    SettingsReading reading;
    RegularFileRead file = readRegularFile(path, kMaxSettingsFileBytes);
    switch (file.outcome) {
    case RegularFileRead::Outcome::Read:
        break;
    case RegularFileRead::Outcome::Missing:
        reading.problem = SettingsProblem::Missing;
        return reading;
    case RegularFileRead::Outcome::NotPermitted:
        // Told apart, since the user can mend it and a save replaces it with a readable file.
        reading.problem = SettingsProblem::NotPermitted;
        reading.detail = std::move(file.detail);
        return reading;
    case RegularFileRead::Outcome::Folder:
    case RegularFileRead::Outcome::NotRegular:
    case RegularFileRead::Outcome::Failed:
        reading.problem = SettingsProblem::Unreadable;
        reading.detail = std::move(file.detail);
        return reading;
    }
    const QByteArray bytes = std::move(file.bytes);
    if (bytes.size() > kMaxSettingsFileBytes) {
        reading.problem = SettingsProblem::TooLarge;
        reading.detail =
            "larger than " + std::to_string(kMaxSettingsFileBytes / kMebibyte) + " MiB";
        return reading;
    }
    // The parser takes a NUL byte for the end of its input and would ignore what follows; no
    // JSON text holds one, so a file with one is not JSON.
    if (const int nul = bytes.indexOf('\0'); nul >= 0) {
        reading.problem = SettingsProblem::NotJson;
        reading.detail = "a NUL byte at offset " + std::to_string(nul);
        return reading;
    }

    RecordBuilder builder;
    if (!SettingsRecord::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &builder)) {
        reading.problem = SettingsProblem::NotJson;
        reading.detail = builder.error();
        return reading;
    }
    if (builder.tooDeep()) {
        reading.problem = SettingsProblem::TooDeep;
        reading.detail = "nested more than " + std::to_string(kMaxSettingsDepth) + " levels deep";
        return reading;
    }
    SettingsRecord& parsed = builder.root();

    if (!parsed.is_object()) {
        reading.problem = SettingsProblem::NotObject;
        return reading;
    }
    // Every file read can be written back: the writer's form, with ": " and ", " and every
    // non-ASCII character as \uXXXX, may be larger than the file (six bytes for a Bengali letter
    // of three), and a file whose form would pass the bound is refused here rather than at
    // every save. No written form is more than five times its file, so a small file is not
    // measured.
    if (static_cast<std::int64_t>(bytes.size()) * 5 > kMaxSettingsFileBytes) {
        if (const auto written = static_cast<std::int64_t>(serializeSettings(parsed).size());
            written > kMaxSettingsFileBytes) {
            reading.problem = SettingsProblem::TooLarge;
            reading.detail = "written back it would take " + std::to_string(written) +
                             " bytes, more than " +
                             std::to_string(kMaxSettingsFileBytes / kMebibyte) + " MiB";
            return reading;
        }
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
    // Tested before the signed case because is_number_integer() is true for unsigned numbers too.
    // The parser stores 90 as unsigned and -5 as signed; 90.0 is a float and matches neither
    // branch.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        // 9223372036854775808 fits the unsigned type but not the signed result, so it is refused
        // rather than cast to a negative number.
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

// Looks at type and emptiness, not at meaning: the texts "false" and "0" are true, and so is [0].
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
    // The type is checked before get_ref, which throws on a value that is not a string.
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
    // A present null counts as false, unlike a missing member: {"bangla": null} turns the digits
    // off, {} leaves them on.
    return it == record.end() ? true : isTruthy(*it);
}

bool settingsSpeak(const SettingsRecord& record) {
    if (!record.is_object()) {
        return false;
    }
    const auto it = record.find("speak");
    // Stricter than settingsBangla: 1 or "true" leaves speech off. The is_boolean() test also
    // keeps get<bool>() from throwing on another type.
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

} // namespace tarnivo
