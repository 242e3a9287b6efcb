/*
 * Holds the texts of the error boxes in one compile-time table with a row per error kind, and
 * looks rows up by using the kind's numeric value as the index. That lookup has no check at run
 * time; the static assertions prove the order and the number of rows when the program is built.
 * Others tie the limits quoted in the Bengali explanations to the constants they come from. A
 * row's detail may hold the marker %1, which errorDetail() replaces with the path of the settings
 * file, so a detail taken straight from the table is not yet ready to show.
 */
#include "ui/error_boxes.h"

#include "settings/settings_record.h"
#include "speech/spoken_request.h"

#include <array>

namespace tarnivo {

namespace {

// The explanations below name these limits.
static_assert(speech::SpokenRequest::kStartTimeoutSeconds == 10.0, "“১০ সেকেন্ডের মধ্যে”");
// The assertion's message is the phrase to look for in the table. The number is written there in
// Bengali digits inside a sentence, so it cannot follow the constant by itself: change the limit
// and the build stops until the SettingsTooLarge explanation and this line are brought up to date.
static_assert(kMaxSettingsFileBytes == 1 * kMebibyte, "“১ MiB-এর চেয়ে বড়”");
// The same tie for the nesting limit, quoted in the SettingsTooDeep explanation.
static_assert(kMaxSettingsDepth == 256, "“২৫৬ স্তরের বেশি”");

// The end of the line of a settings file that a save would replace without having read it.
#define KEPT_ON_SAVE                                                                               \
    " সেটিংস সংরক্ষণ করলে পুরনো ফাইলটি settings.json.unreadable নামে রেখে নতুন ফাইল লেখা হবে।"
// The end of an explanation of such a file.
#define KEPT_EXPLAINED                                                                                                                                                                                \
    " ডিফল্ট সেটিংস চলছে; সেটিংস সংরক্ষণ করলে এটি settings.json.unreadable নামে রেখে ঠিক ফাইল " \
    "লেখা হবে।"

// Bengali texts write the letter YYA as the single code point U+09DF throughout. The two boxes
// the window has always had keep their English titles; the others are titled in Bengali.
constexpr std::array kBoxes{
    ErrorBoxText{ErrorKind::Math, "Math Error", "ম্যাথ ইরোর!", "", true, ""},
    ErrorBoxText{ErrorKind::Connection, "Connection Error", "সংযোগ পাওয়া যায় নি!", "", true, ""},
    ErrorBoxText{ErrorKind::Microphone, "মাইক্রোফোনে সমস্যা", "মাইক্রোফোন চালু করা যায়নি!",
                 "কোনো মাইক্রোফোন চালু করা যায়নি। মাইক্রোফোন লাগানো আছে কি না, আর অন্য কোনো "
                 "প্রোগ্রাম সেটি ব্যবহার করছে কি না দেখুন, তারপর আবার বোতাম চাপুন।",
                 false, "মাইক্রোফোন চালু করা যায়নি।"},
    ErrorBoxText{ErrorKind::Recording, "রেকর্ডিংয়ে সমস্যা", "মাইক্রোফোন থেকে রেকর্ড করা যায়নি!",
                 "রেকর্ড করার মাঝপথে মাইক্রোফোন বন্ধ হয়ে গেছে। মাইক্রোফোনের সংযোগ দেখুন, তারপর "
                 "আবার বোতাম চাপুন।",
                 false, "মাইক্রোফোন থেকে রেকর্ড করা যায়নি।"},
    ErrorBoxText{ErrorKind::NoSpeech, "কোনো কথা নেই", "কোনো কথা শোনা যায়নি!",
                 "১০ সেকেন্ডের মধ্যে কিছু বলা হয়নি। বোতাম চাপুন, আর বোতামে “বলুন” দেখা দিলে বলুন।", false,
                 "কোনো কথা শোনা যায়নি। বোতামে “বলুন” দেখা দিলে তবেই বলুন।"},
    ErrorBoxText{ErrorKind::ServiceAddress, "সার্ভিসের ঠিকানায় সমস্যা",
                 "কথা চেনার সার্ভিসের ঠিকানা গ্রহণযোগ্য নয়!",
                 "কথা চেনার সার্ভিসের ঠিকানা (সেটিংস ফাইল %1-এর “speech_url”, বা "
                 "TARNIVO_SPEECH_URL) https:// দিয়ে শুরু হতে হবে, অথবা এই কম্পিউটারেরই http:// "
                 "ঠিকানা হতে হবে (127.0.0.1, ::1 বা localhost)। কিছু রেকর্ড করা বা পাঠানো হয়নি।",
                 false,
                 "কথা চেনার সার্ভিসের ঠিকানাটি https:// দিয়ে শুরু হয়নি, তাই কিছু রেকর্ড করা বা "
                 "পাঠানো হয়নি।"},
    ErrorBoxText{
        ErrorKind::SettingsMissing, "সেটিংসে সমস্যা", "সেটিংস ফাইল পাওয়া যায়নি!",
        "সেটিংস ফাইল %1 নেই: Tarnivo চালু হওয়ার সময় এটি তৈরি করা যায়নি, বা পরে মুছে ফেলা "
        "হয়েছে। ডিফল্ট সেটিংস চলছে (সময়ের সীমা নেই, বাংলা অঙ্ক); সেটিংস সংরক্ষণ করলে ফাইলটি "
        "আবার তৈরি হবে।",
        false,
        "সেটিংস ফাইলটি পাওয়া যায়নি; ডিফল্ট সেটিংস চলছে। সেটিংস সংরক্ষণ করলে ফাইলটি আবার তৈরি "
        "হবে।"},
    ErrorBoxText{ErrorKind::SettingsNotPermitted, "সেটিংসে সমস্যা", "সেটিংস ফাইল পড়ার অনুমতি নেই!",
                 "সেটিংস ফাইল %1 আছে, কিন্তু এর অনুমতিতে আপনি এটি পড়তে পারেন না। যতক্ষণ পড়া না "
                 "যায়, ডিফল্ট সেটিংস চলবে; সেটিংস সংরক্ষণ করলে এটি settings.json.unreadable নামে "
                 "সরিয়ে রেখে এমন নতুন ফাইল লেখা হবে, যা আপনি পড়তে পারেন।",
                 false,
                 "সেটিংস ফাইলটি পড়ার অনুমতি নেই; ডিফল্ট সেটিংস চলছে। সেটিংস সংরক্ষণ করলে পুরনো "
                 "ফাইলটি settings.json.unreadable নামে সরিয়ে রেখে নতুন ফাইল লেখা হবে।"},
    ErrorBoxText{
        ErrorKind::SettingsUnreadable, "সেটিংসে সমস্যা", "সেটিংস ফাইল পড়া যায়নি!",
        "সেটিংস ফাইল %1 পড়া যায়নি; এটি এমন ফাইল কি না দেখুন (ফোল্ডার, পাইপ বা ডিভাইস নয়), যা আপনি "
        "পড়তে পারেন। "
        "যতক্ষণ পড়া না যায়, ডিফল্ট সেটিংস চলবে; সেটিংস সংরক্ষণ করলে এটি নতুন ফাইলের "
        "পাশে settings.json.unreadable নামে রাখা থাকবে।",
        false, "সেটিংস ফাইলটি খুলে পড়া যায়নি; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{
        ErrorKind::SettingsTooLarge, "সেটিংসে সমস্যা", "সেটিংস ফাইলটি অনেক বড়!",
        "সেটিংস ফাইল %1 ১ MiB-এর চেয়ে বড় (বা প্রোগ্রাম যেভাবে লেখে সেভাবে লিখলে তার চেয়ে বড় হবে), "
        "সেটিংসের যতটা দরকার তার চেয়ে অনেক বেশি, তাই "
        "এটি পড়া হয়নি।" KEPT_EXPLAINED,
        false, "সেটিংস ফাইলটি অস্বাভাবিক বড়, তাই পড়া হয়নি; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsDamaged, "সেটিংসে সমস্যা", "সেটিংস ফাইলটি নষ্ট হয়ে গেছে!",
                 "সেটিংস ফাইল %1 ঠিক JSON নয়।" KEPT_EXPLAINED, false,
                 "সেটিংস ফাইলটি নষ্ট, ঠিক JSON নয়; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsTooDeep, "সেটিংসে সমস্যা", "সেটিংস ফাইলটি অনেক স্তরে সাজানো!",
                 "সেটিংস ফাইল %1 JSON ঠিকই, কিন্তু ২৫৬ স্তরের বেশি ভেতরে ভেতরে সাজানো; কোনো "
                 "সেটিংস ফাইল এত স্তরের হয় না, তাই এটি পড়া হয়নি।" KEPT_EXPLAINED,
                 false,
                 "সেটিংস ফাইলটি অনেক স্তরে সাজানো, তাই পড়া হয়নি; ডিফল্ট সেটিংস চলছে।" KEPT_ON_SAVE},
    ErrorBoxText{ErrorKind::SettingsInvalid, "সেটিংসে সমস্যা", "সেটিংস ফাইলে ভুল আছে!",
                 "সেটিংস ফাইল %1-এ একটি অবজেক্ট থাকতে হবে, যাতে “limit” (null, বা ১ বা তার বেশি "
                 "সেকেন্ডের পূর্ণ সংখ্যা) আর “bangla” (true বা false) আছে। যা নেই বা ভুল, সেখানে "
                 "ডিফল্ট মান চলছে; সেটিংস সংরক্ষণ করলে ফাইলটি ঠিক হবে (অবজেক্ট নয় এমন ফাইল আগে "
                 "settings.json.unreadable নামে রাখা হবে)।",
                 false,
                 "সেটিংস ফাইলে “limit” বা “bangla” ঠিক নেই; সেখানে ডিফল্ট মান চলছে। সেটিংস "
                 "সংরক্ষণ করলে ফাইলটি ঠিক হবে।"},
    ErrorBoxText{ErrorKind::SettingsSave, "সেটিংসে সমস্যা", "সেটিংস সংরক্ষণ করা যায়নি!",
                 "সেটিংস %1-এ সংরক্ষণ করা যায়নি। সেটিংস ফাইলটি যেমন ছিল তেমনই আছে।", false,
                 "সেটিংস সংরক্ষণ করা যায়নি; ফাইলটি যেমন ছিল তেমনই আছে।"},
    ErrorBoxText{ErrorKind::Internal, "সমস্যা", "অপ্রত্যাশিত সমস্যা হয়েছে!",
                 "কথা চেনার আগেই অপ্রত্যাশিত কিছু ঘটেছে। আবার চেষ্টা করতে বোতাম চাপুন।", false,
                 "অপ্রত্যাশিত সমস্যা হয়েছে; আবার চেষ্টা করুন।"},
};

#undef KEPT_EXPLAINED
#undef KEPT_ON_SAVE

// Compares each row's kind with its own index, which is what errorBoxText() depends on. The
// Recording row, for example, stands at index 3 and NoSpeech at 4; were the two swapped, index 3
// would hold a kind of value 4 and the result would be false. It is constexpr so that the
// assertion below can evaluate it during the build.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (static_cast<std::size_t>(kBoxes[i].kind) != i) {
            return false;
        }
    }
    return true;
}
// The order check alone would accept a table that lacks its last rows, since it looks only at the
// rows present; the size check closes that gap. With Internal at value 14 the table needs 15 rows.
// A kind added before Internal moves it to 15 and stops the build until its row is added. The
// count is taken from Internal, so Internal has to remain the enum's last value.
static_assert(inEnumOrder() && kBoxes.size() == static_cast<std::size_t>(ErrorKind::Internal) + 1,
              "one row per error kind, in the enum's order");

} // namespace

// The span views the constant table itself, so it stays valid for as long as the program runs, and
// its order is the enum's.
std::span<const ErrorBoxText> errorBoxTexts() {
    return kBoxes;
}

// A plain index into the table, with no search and no bounds check, so `kind` must be one of the
// enum's named values. The returned reference points into the constant table and may be kept.
const ErrorBoxText& errorBoxText(ErrorKind kind) {
    return kBoxes[static_cast<std::size_t>(kind)];
}

// Gives an empty string for a row without an explanation, as the Math and Connection rows are, so
// a caller can test the result for emptiness.
QString errorDetail(const ErrorBoxText& row, const QString& settingsFile) {
    if (row.detail.empty()) {
        return {};
    }
    QString detail = qtText(row.detail);
    // replace() rather than arg(), because many details have no %1: such a text comes back
    // unchanged, where arg() would print a warning about a missing marker. The inserted path is
    // not searched again, so a folder with "%1" in its name appears as it is.
    detail.replace(QStringLiteral("%1"), settingsFile);
    return detail;
}

} // namespace tarnivo
