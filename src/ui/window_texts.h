// Every text the windows show a user, in one place, but for the worker's own status texts
// (pipeline/stage_texts.h) and the error boxes (ui/error_boxes.cpp): the main window's button,
// lines and hints, the message boxes, the settings dialog's label and the form loader's
// reports. Bengali texts write the letter YYA as the single code point U+09DF throughout.
#pragma once

#include "pipeline/error_kinds.h" // qtText

#include <array>
#include <string_view>

namespace tarnivo::window_text {

// What ended a request, for the status bar after the added error kinds, so the status does not
// stay on "Listening" or "Connection Success". Short: the result pane's line says the rest.
inline constexpr std::string_view kEndedNoSpeech = "থেমে গেছে: কোনো কথা শোনা যায়নি";
inline constexpr std::string_view kEndedNoMicrophone = "থেমে গেছে: মাইক্রোফোন চালু হয়নি";
inline constexpr std::string_view kEndedRecording = "থেমে গেছে: মাইক্রোফোনে সমস্যা";
inline constexpr std::string_view kEndedInternal = "থেমে গেছে: অপ্রত্যাশিত সমস্যা";
inline constexpr std::string_view kEndedNoConnection = "থেমে গেছে: ইন্টারনেট সংযোগ নেই";
inline constexpr std::string_view kEndedServiceFailed = "থেমে গেছে: কথা চেনার সার্ভিসে সমস্যা";
inline constexpr std::string_view kEndedSpeechNotUnderstood = "শেষ: কথাটি বোঝা যায়নি";
inline constexpr std::string_view kEndedNotACalculation = "শেষ: কথাগুলো থেকে হিসাব হয় না";
inline constexpr std::string_view kEndedWordsNotUnderstood = "শেষ: কিছু শব্দ বোঝা যায়নি";

// The transcript pane's placeholder while the microphone measures the room and while it listens.
inline constexpr std::string_view kCalibrationHint = "চুপ থাকুন — ঘরের শব্দ মাপা হচ্ছে… (থামাতে Esc)";
inline constexpr std::string_view kListeningHint = "এখন বলুন — শুনছি… (থামাতে Esc)";

// While the recording is sent and written out: the start button, which says how to stop it as
// the hints above do, and the transcript pane's placeholder.
inline constexpr std::string_view kSendingButton = "পাঠানো হচ্ছে… (থামাতে Esc)";
inline constexpr std::string_view kSendingHint = "শোনা কথাটি লেখা হচ্ছে…";

// Under the transcript pane: the note when the service's first transcript was not understood
// and a later one was solved (%1: its place, in Bengali digits), the words before the others
// offered, and the tooltip that says how to choose one.
inline constexpr std::string_view kAlternativeUsed =
    "প্রথম পাঠটি বোঝা যায়নি, তাই সার্ভিসের %1 নম্বর পাঠটি ধরা হয়েছে।";
inline constexpr std::string_view kOtherAlternatives = "অন্য পাঠ:";
inline constexpr std::string_view kAlternativesTip =
    "যে পাঠটি বলেছিলেন সেটিতে ক্লিক করুন, বা Alt-এর সঙ্গে তার নম্বর চাপুন (Alt+1, Alt+2 …)";

// The problem line's placeholder while a spoken problem is heard: it is emptied for it.
inline constexpr std::string_view kProblemLineHearing = "নতুন অঙ্ক শোনা হচ্ছে…";

// The level bar's tooltip.
inline constexpr std::string_view kLevelTip = "মাইক্রোফোনের আওয়াজ; দাগটি পেরোলে কথা শোনা হয়";

// The output pane's placeholder after a request whose words make no calculation; the next
// press clears it. The lines of the speech client's endings are the core's rows
// (core/request_texts.h).
inline constexpr std::string_view kLineNotACalculation = "এই কথাগুলো থেকে কোনো হিসাব হয় না।";

// The status after a save that first kept a settings file it could not read; "%1" is where.
inline constexpr std::string_view kSettingsKept =
    "সেটিংস সংরক্ষণ হয়েছে; যে ফাইলটি পড়া যায়নি সেটি রাখা আছে: %1";

// Words of the problem named in the output pane, "%1" the words in quotes: under a result, or as
// the line of a problem without a result, the words left out (they carry no arithmetic); instead of
// a result, the words that make any answer a guess.
inline constexpr std::string_view kLineWordsLeftOut = "হিসাবে লাগে না, বাদ দেওয়া হয়েছে: %1";
inline constexpr std::string_view kLineWordsNotUnderstood = "বোঝা যায়নি: %1";
// Under a result, a misheard word read as a word of the table: "%1" said, "%2" read.
inline constexpr std::string_view kLineWordAssumed = "%1 \u2192 %2 ধরা হয়েছে";
// After the words not understood, the words a misheard one may have been.
inline constexpr std::string_view kLineWordsSuggested = "হয়তো: %1";

// The start button's text while idle.
inline constexpr std::string_view kStartButton = "শুরু করুন";

// The exit box.
inline constexpr std::string_view kExitTitle = "Exit Warning";
inline constexpr std::string_view kExitText = "আপনি কি শিওর প্রস্থান করতে চান?";

// The box for a window whose form could not be built, and the reports it shows: "%1" is the
// form file, "%2" and "%3" what the report names. The title stays English: the installer's
// and the package's checks look for the window by it.
inline constexpr std::string_view kFormErrorTitle = "Form Error";
inline constexpr std::string_view kFormErrorText = "উইন্ডো তৈরি করা যায়নি!";
inline constexpr std::string_view kFormCannotOpen = "ফর্ম ফাইল %1 খোলা যায়নি: %2।";
inline constexpr std::string_view kFormWrongClass = "ফর্ম ফাইল %1-এ %3 নয়, %2 আছে।";
inline constexpr std::string_view kFormCannotRead = "ফর্ম ফাইল %1 পড়া যায়নি%2।";
inline constexpr std::string_view kFormLacks = "ফর্ম ফাইল %1-এ এগুলো নেই: %2।";

// The About dialog's version line: "%1" is the version in Bengali digits.
inline constexpr std::string_view kAboutVersion = "সংস্করণ %1";

// The settings dialog's label before the slider's number of seconds.
inline constexpr std::string_view kTimeLabel = "Set Time:";

// Reading answers aloud: what is said for a problem without a result, and the tooltip of the
// dialog's setting where it cannot be used, then why, said once in Bengali.
inline constexpr std::string_view kNoAnswerSpoken = "উত্তর নেই";
inline constexpr std::string_view kSpeakUnavailable = "এই কম্পিউটারে উত্তর শোনানো যাবে না";
inline constexpr std::string_view kNoVoice = "বাংলা কণ্ঠ পাওয়া যায়নি";
inline constexpr std::string_view kNoOutputDevice = "স্পিকার বা হেডফোন পাওয়া যায়নি";
inline constexpr std::string_view kOutputDeviceFailed = "স্পিকার চালু করা যায়নি";

// The settings dialog's try of the recognition service: what it heard in the silence it sent
// ("%1", in quotes), or that it answered and heard nothing.
inline constexpr std::string_view kTrialHeard = "সার্ভিস সাড়া দিয়েছে; নীরবতায় শুনেছে: “%1”।";
inline constexpr std::string_view kTrialSilent =
    "সার্ভিস ঠিকমতো সাড়া দিয়েছে (নীরবতায় কোনো কথা পায়নি)।";

// The history panel: its title, the Copy action of its list and of the result pane, and what
// each does, said once, in Bengali.
inline constexpr std::string_view kHistoryTitle = "ইতিহাস";
inline constexpr std::string_view kHistoryTip = "এবার চালু হওয়ার পর থেকে সব ফলাফল";
inline constexpr std::string_view kHistoryToggleTip = "ইতিহাস দেখান বা লুকান";
inline constexpr std::string_view kCopyResult = "ফলাফল কপি করুন";
inline constexpr std::string_view kCopyResultTip = "হিসাব আর উত্তর, পুরো ফলাফলটি কপি করুন";
inline constexpr std::string_view kClearHistory = "ইতিহাস মুছুন";
inline constexpr std::string_view kClearHistoryTip = "ইতিহাসের সব ফলাফল মুছে ফেলুন";

// The File menu's start action, which the start keys trigger, and the window's key that copies
// the answer wherever the keyboard is.
inline constexpr std::string_view kStartAction = "শুনতে শুরু করুন";
inline constexpr std::string_view kStartActionTip = "বোতাম চাপার মতোই: মাইক্রোফোনে অঙ্কটি বলুন";
inline constexpr std::string_view kCopyAnswer = "উত্তর কপি করুন";
inline constexpr std::string_view kCopyAnswerTip = "কেবল উত্তরটি কপি করুন, কিবোর্ড যেখানেই থাকুক";

// The status notes that say what was copied: "%1" is the answer, shortened when long.
inline constexpr std::string_view kCopiedAnswer = "উত্তর কপি করা হয়েছে: %1";
inline constexpr std::string_view kCopiedSelection = "বাছাই করা লেখা কপি করা হয়েছে";

// The problem line under the transcript pane, the action that puts the keyboard there, and the
// View menu that holds it with the history's action. A typed problem whose words make no
// calculation shows kLineNotACalculation, as a spoken one does.
inline constexpr std::string_view kProblemLinePlaceholder =
    "অথবা অঙ্কটি এখানে লিখুন, তারপর Enter চাপুন";
inline constexpr std::string_view kProblemLineTip =
    "অঙ্ক লিখুন বা শোনা কথাটি ঠিক করুন, তারপর Enter চাপুন (Ctrl+L বা F6 এখানে আনে, Esc বোতামে "
    "ফেরায়)";
inline constexpr std::string_view kTypeProblem = "অঙ্ক লিখুন";
inline constexpr std::string_view kTypeProblemTip = "অঙ্ক লেখার ঘরে যান";
inline constexpr std::string_view kViewMenu = "দেখুন";

// Qt's own texts in Bengali, for the translator that the application installs: the standard
// buttons of boxes and dialogs, the context menus of the panes and the problem line, and the
// history dock's buttons. Each row: the context and the English text as Qt asks for them, then
// the Bengali. The buttons' mnemonics ("&Yes") are not carried over; the menus' are.
struct QtText {
    std::string_view context;
    std::string_view source;
    std::string_view text;
};
inline constexpr QtText kQtTexts[] = {
    {"QPlatformTheme", "OK", "ঠিক আছে"},
    {"QPlatformTheme", "Save", "সংরক্ষণ করুন"},
    {"QPlatformTheme", "Save All", "সব সংরক্ষণ করুন"},
    {"QPlatformTheme", "Open", "খুলুন"},
    {"QPlatformTheme", "&Yes", "হ্যাঁ"},
    {"QPlatformTheme", "Yes to &All", "সবগুলোতে হ্যাঁ"},
    {"QPlatformTheme", "&No", "না"},
    {"QPlatformTheme", "N&o to All", "সবগুলোতে না"},
    {"QPlatformTheme", "Abort", "বাতিল করুন"},
    {"QPlatformTheme", "Retry", "আবার চেষ্টা করুন"},
    {"QPlatformTheme", "Ignore", "উপেক্ষা করুন"},
    {"QPlatformTheme", "Close", "বন্ধ করুন"},
    {"QPlatformTheme", "Cancel", "বাতিল"},
    {"QPlatformTheme", "Discard", "বাদ দিন"},
    {"QPlatformTheme", "Help", "সাহায্য"},
    {"QPlatformTheme", "Apply", "প্রয়োগ করুন"},
    {"QPlatformTheme", "Reset", "আগের মতো করুন"},
    {"QPlatformTheme", "Restore Defaults", "শুরুর মানে ফিরুন"},
    // The GNOME desktop's own words for a few of them.
    {"QGnomeTheme", "&OK", "ঠিক আছে"},
    {"QGnomeTheme", "&Save", "সংরক্ষণ করুন"},
    {"QGnomeTheme", "&Cancel", "বাতিল"},
    {"QGnomeTheme", "&Close", "বন্ধ করুন"},
    {"QGnomeTheme", "Close without Saving", "সংরক্ষণ না করে বন্ধ করুন"},
    // The context menus' items carry a mnemonic each, a letter that stands alone (see
    // menu_keys.cpp), different within a menu, the result pane's "ফলাফল কপি করুন" (ফ) included.
    // Cut, Paste and Delete are worded so that each has such a letter of its own.
    {"QWidgetTextControl", "&Undo", "ফিরিয়ে নি&ন"},
    {"QWidgetTextControl", "&Redo", "&আবার করুন"},
    {"QWidgetTextControl", "Cu&t", "কা&ট করুন"},
    {"QWidgetTextControl", "&Copy", "&কপি করুন"},
    {"QWidgetTextControl", "Copy &Link Location", "লিংকে&র ঠিকানা কপি করুন"},
    {"QWidgetTextControl", "&Paste", "&এখানে পেস্ট করুন"},
    {"QWidgetTextControl", "Delete", "বাছা&ই মুছুন"},
    {"QWidgetTextControl", "Select All", "&সব বাছুন"},
    {"QLineEdit", "&Undo", "ফিরিয়ে নি&ন"},
    {"QLineEdit", "&Redo", "&আবার করুন"},
    {"QLineEdit", "Cu&t", "কা&ট করুন"},
    {"QLineEdit", "&Copy", "&কপি করুন"},
    {"QLineEdit", "&Paste", "&এখানে পেস্ট করুন"},
    {"QLineEdit", "Delete", "বাছা&ই মুছুন"},
    {"QLineEdit", "Select All", "&সব বাছুন"},
    {"QDockWidget", "Float", "আলাদা জানালায় নিন"},
    {"QDockWidget", "Undocks and re-attaches the dock widget",
     "প্যানেলটি জানালা থেকে আলাদা করে, আবার জুড়ে দেয়"},
    {"QDockWidget", "Close", "বন্ধ করুন"},
    {"QDockWidget", "Closes the dock widget", "প্যানেলটি বন্ধ করে"},
};

} // namespace tarnivo::window_text
