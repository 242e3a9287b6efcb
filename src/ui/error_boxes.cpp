#include "ui/error_boxes.h"

#include "settings/settings_record.h"
#include "speech/spoken_request.h"

#include <array>

namespace tarnivo {

namespace {

// The English texts below name these limits.
static_assert(speech::SpokenRequest::kStartTimeoutSeconds == 10.0, "\"within 10 seconds\"");
static_assert(kMaxSettingsFileBytes == 1 * kMebibyte, "\"larger than 1 MiB\"");
static_assert(kMaxSettingsDepth == 256, "\"more than 256 levels deep\"");

// The end of the line of a settings file that a save would replace without having read it.
#define KEPT_ON_SAVE                                                                               \
    " সেটিংস সংরক্ষণ করলে পুরনো ফাইলটি settings.json.unreadable নামে রেখে নতুন ফাইল লেখা হবে।"

// Bengali texts write the letter YYA as the single code point U+09DF throughout.
constexpr std::array kBoxes{
    ErrorBoxText{ErrorKind::Math, "Math Error", "ম্যাথ ইরোর!", "", true, ""},
    ErrorBoxText{ErrorKind::Connection, "Connection Error", "সংযোগ পাওয়া যায় নি!", "", true, ""},
    ErrorBoxText{ErrorKind::Microphone, "Microphone Error", "মাইক্রোফোন চালু করা যায়নি!",
                 "No microphone could be opened. Check that one is connected and not in use by "
                 "another program, then press the button again.",
                 false, "মাইক্রোফোন চালু করা যায়নি।"},
    ErrorBoxText{ErrorKind::Recording, "Recording Error", "মাইক্রোফোন থেকে রেকর্ড করা যায়নি!",
                 "The microphone stopped working during the recording. Check its connection, "
                 "then press the button again.",
                 false, "মাইক্রোফোন থেকে রেকর্ড করা যায়নি।"},
    ErrorBoxText{
        ErrorKind::NoSpeech, "No Speech", "কোনো কথা শোনা যায়নি!",
        "Nothing was said within 10 seconds. Press the button and speak once it shows \"বলুন\".",
        false, "কোনো কথা শোনা যায়নি। বোতামে \"বলুন\" দেখা দিলে তবেই বলুন।"},
    ErrorBoxText{ErrorKind::ServiceAddress, "Speech Service Error",
                 "স্পিচ সার্ভিসের ঠিকানা গ্রহণযোগ্য নয়!",
                 "The speech service address (\"speech_url\" in the settings file %1, or "
                 "TARNIVO_SPEECH_URL) must begin with https://, or be http:// to this computer "
                 "(127.0.0.1, ::1 or localhost). Nothing was recorded or sent.",
                 false,
                 "কথা চেনার সার্ভিসের ঠিকানাটি https:// দিয়ে শুরু হয়নি, তাই কিছু রেকর্ড করা বা "
                 "পাঠানো হয়নি।"},
    ErrorBoxText{
        ErrorKind::SettingsMissing, "Settings Error", "সেটিংস ফাইল পাওয়া যায়নি!",
        "The settings file %1 is missing: it could not be created when Tarnivo started, or it "
        "was removed since. The default settings are used (no time limit, Bengali digits); "
        "saving in Settings creates the file again.",
        false,
        "সেটিংস ফাইলটি পাওয়া যায়নি; ডিফল্ট সেটিংস চলছে। সেটিংস সংরক্ষণ করলে ফাইলটি আবার তৈরি "
        "হবে।"},
    ErrorBoxText{ErrorKind::SettingsNotPermitted, "Settings Error", "সেটিংস ফাইল পড়ার অনুমতি নেই!",
                 "The settings file %1 is there, but its permissions do not let you read it. The "
                 "default settings are used until it can be read; saving in Settings moves it "
                 "aside as settings.json.unreadable and writes a new file that you may read.",
                 false,
                 "সেটিংস ফাইলটি পড়ার অনুমতি নেই; ডিফল্ট সেটিংস চলছে। সেটিংস সংরক্ষণ করলে পুরনো "
                 "ফাইলটি settings.json.unreadable নামে সরিয়ে রেখে নতুন ফাইল লেখা হবে।"},
    ErrorBoxText{ErrorKind::SettingsUnreadable, "Settings Error", "সেটিংস ফাইল পড়া যায়নি!",
                 "The settings file %1 cannot be read; check that it is a file (not a folder, a "
                 "pipe or a device) you may read. The "
                 "default settings are used until it can be read; saving in Settings keeps it "
                 "beside the new file as settings.json.unreadable.",
                 false, "সেটিংস ফাইলটি খুলে পড়া যায়নি; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsTooLarge, "Settings Error", "সেটিংস ফাইলটি অনেক বড়!",
                 "The settings file %1 is larger than 1 MiB, or would be as the program writes "
                 "it, far more than settings need, so it was not read. The default settings are "
                 "used; saving in Settings keeps it as "
                 "settings.json.unreadable and writes a correct file.",
                 false,
                 "সেটিংস ফাইলটি অস্বাভাবিক বড়, তাই পড়া হয়নি; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsDamaged, "Settings Error", "সেটিংস ফাইলটি নষ্ট হয়ে গেছে!",
                 "The settings file %1 is not valid JSON. The default settings are used; saving "
                 "in Settings keeps it as settings.json.unreadable and writes a correct file.",
                 false, "সেটিংস ফাইলটি নষ্ট, ঠিক JSON নয়; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsTooDeep, "Settings Error", "সেটিংস ফাইলটি অনেক স্তরে সাজানো!",
                 "The settings file %1 is JSON, but nested more than 256 levels deep, deeper "
                 "than a settings file can be, so it was not read. The default settings are "
                 "used; saving in Settings keeps it as settings.json.unreadable and writes a "
                 "correct file.",
                 false,
                 "সেটিংস ফাইলটি অনেক স্তরে সাজানো, তাই পড়া হয়নি; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsInvalid, "Settings Error", "সেটিংস ফাইলে ভুল আছে!",
                 "The settings file %1 must hold an object with \"limit\" (null, or a whole "
                 "number of seconds from 1) and \"bangla\" (true or false). The defaults are "
                 "used for what is missing or wrong; saving in Settings corrects the file (one "
                 "that is not an object is first kept as settings.json.unreadable).",
                 false,
                 "সেটিংস ফাইলে \"limit\" বা \"bangla\" ঠিক নেই; সেখানে ডিফল্ট মান চলছে। সেটিংস "
                 "সংরক্ষণ করলে ফাইলটি ঠিক হবে।"},
    ErrorBoxText{ErrorKind::SettingsSave, "Settings Error", "সেটিংস সংরক্ষণ করা যায়নি!",
                 "The settings could not be saved to %1. The settings file was left as it was.",
                 false, "সেটিংস সংরক্ষণ করা যায়নি; ফাইলটি যেমন ছিল তেমনই আছে।"},
    ErrorBoxText{ErrorKind::Internal, "Error", "অপ্রত্যাশিত সমস্যা হয়েছে!",
                 "Something unexpected went wrong before the speech could be recognised. Press "
                 "the button to try again.",
                 false, "অপ্রত্যাশিত সমস্যা হয়েছে; আবার চেষ্টা করুন।"},
};

#undef KEPT_ON_SAVE

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (static_cast<std::size_t>(kBoxes[i].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumOrder() && kBoxes.size() == static_cast<std::size_t>(ErrorKind::Internal) + 1,
              "one row per error kind, in the enum's order");

} // namespace

std::span<const ErrorBoxText> errorBoxTexts() {
    return kBoxes;
}

const ErrorBoxText& errorBoxText(ErrorKind kind) {
    return kBoxes[static_cast<std::size_t>(kind)];
}

QString errorDetail(const ErrorBoxText& row, const QString& settingsFile) {
    if (row.detail.empty()) {
        return {};
    }
    QString detail = qtText(row.detail);
    detail.replace(QStringLiteral("%1"), settingsFile);
    return detail;
}

} // namespace tarnivo
