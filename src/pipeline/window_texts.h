// Every text the window front end shows a user, in one place: the worker's status texts and
// prompt, the main window's button, the message boxes, the settings dialog's label, the form
// loader's reports and the error kinds' boxes. A wording change or a translation touches only
// this file. Bengali texts write the letter YYA as the single code point U+09DF throughout.
#pragma once

#include "core/typed_problem.h"
#include "pipeline/error_kinds.h"

#include <array>
#include <string_view>

namespace tarnivo::window_text {

// The worker's status texts, in the order a request sends them.
inline constexpr std::string_view kPreparing = "preparing";
inline constexpr std::string_view kCheckingConnection = "Checking Internet Connection";
inline constexpr std::string_view kConnectionSuccess = "Connection Success";
inline constexpr std::string_view kAdjustingMic = "Adjusting mic for noise cancellation";
inline constexpr std::string_view kListening = "Listening";
inline constexpr std::string_view kListeningDone = "Listening Done";
inline constexpr std::string_view kSendingAudio = "Sending audio for recognition";
inline constexpr std::string_view kRecognised = "Recognization complete";
inline constexpr std::string_view kCalculating = "Calculation on the way";
inline constexpr std::string_view kProcessFinished = "Process finished";

// What ended a request, for the status bar: the worker's own status when the user stopped it,
// and the window's after the added error kinds, so the status does not stay on "Listening" or
// "Connection Success".
inline constexpr std::string_view kCancelled = "Cancelled by the user";
inline constexpr std::string_view kEndedNoSpeech = "Stopped: no speech was heard";
inline constexpr std::string_view kEndedNoMicrophone = "Stopped: no microphone could be opened";
inline constexpr std::string_view kEndedRecording = "Stopped: the microphone failed";
inline constexpr std::string_view kEndedInternal = "Stopped: something unexpected went wrong";
inline constexpr std::string_view kEndedNoConnection = "Stopped: no internet connection";
inline constexpr std::string_view kEndedServiceFailed = "Stopped: the speech service failed";
inline constexpr std::string_view kEndedSpeechNotUnderstood =
    "Finished: the speech was not understood";
inline constexpr std::string_view kEndedNotACalculation = "Finished: the words make no calculation";
inline constexpr std::string_view kEndedWordsNotUnderstood = "Finished: words not understood";

// The transcript pane's placeholder while the microphone measures the room and while it listens.
inline constexpr std::string_view kCalibrationHint = "চুপ থাকুন — ঘরের শব্দ মাপা হচ্ছে… (থামাতে Esc)";
inline constexpr std::string_view kListeningHint = "এখন বলুন — শুনছি… (থামাতে Esc)";

// The level bar's tooltip.
inline constexpr std::string_view kLevelTip = "মাইক্রোফোনের আওয়াজ; দাগটি পেরোলে কথা শোনা হয়";

// The output pane's placeholder after a request that ended without a result line or a box;
// the next press clears it.
inline constexpr std::string_view kLineNotUnderstood = "কথাটি বোঝা যায়নি। আবার বলুন।";
inline constexpr std::string_view kLineServiceFailed = "সার্ভিসের সাথে যোগাযোগ করা যায়নি।";
inline constexpr std::string_view kLineNotACalculation = "এই কথাগুলো থেকে কোনো হিসাব হয় না।";
inline constexpr std::string_view kLineCancelled = "থামানো হয়েছে।";

// Words of the problem named in the output pane, "%1" the words in quotes: under a result, or as
// the line of a problem without a result, the words left out; instead of a result, the words
// that make any answer a guess.
inline constexpr std::string_view kLineWordsLeftOut = "বোঝা যায়নি, বাদ দেওয়া হয়েছে: %1";
inline constexpr std::string_view kLineWordsNotUnderstood = "বোঝা যায়নি: %1";

// The start button: its text while idle, and the prompt the worker puts there to listen.
inline constexpr std::string_view kStartButton = "শুরু করুন";
inline constexpr std::string_view kSpeakPrompt = "বলুন";

// The exit box.
inline constexpr std::string_view kExitTitle = "Exit Warning";
inline constexpr std::string_view kExitText = "আপনি কি শিওর প্রস্থান করতে চান?";

// The box for a window whose form could not be built, and the reports it shows: "%1" is the
// form file, "%2" and "%3" what the report names.
inline constexpr std::string_view kFormErrorTitle = "Form Error";
inline constexpr std::string_view kFormErrorText = "উইন্ডো তৈরি করা যায়নি!";
inline constexpr std::string_view kFormCannotOpen = "The form %1 cannot be opened: %2.";
inline constexpr std::string_view kFormWrongClass = "The form %1 describes a %2, not a %3.";
inline constexpr std::string_view kFormCannotRead = "The form %1 cannot be read%2.";
inline constexpr std::string_view kFormLacks = "The form %1 lacks: %2.";

// The About dialog's version line: "%1" is the version in Bengali digits, "%2" in ASCII.
inline constexpr std::string_view kAboutVersion = "সংস্করণ %1 · version %2";

// The settings dialog's label before the slider's number of seconds.
inline constexpr std::string_view kTimeLabel = "Set Time:";

// Reading answers aloud: what is said for a problem without a result, and the tooltip of the
// dialog's setting where it cannot be used, before the voice's own reason.
inline constexpr std::string_view kNoAnswerSpoken = "উত্তর নেই";
inline constexpr std::string_view kSpeakUnavailable = "এই কম্পিউটারে উত্তর শোনানো যাবে না";

// The error boxes, one row per error kind, MathError and ConnectionError first.
inline constexpr std::array kErrorKindTexts{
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
    ErrorKindText{error_kind::kServiceAddress, "Speech Service Error",
                  "স্পিচ সার্ভিসের ঠিকানা গ্রহণযোগ্য নয়!",
                  "The speech service address (\"speech_url\" in the settings file %1, or "
                  "TARNIVO_SPEECH_URL) must begin with https://, or be http:// to this computer "
                  "(127.0.0.1, ::1 or localhost). Nothing was recorded or sent."},
    ErrorKindText{
        error_kind::kSettingsMissing, "Settings Error", "সেটিংস ফাইল পাওয়া যায়নি!",
        "The settings file %1 is missing: it could not be created when Tarnivo started, or it was "
        "removed since. The default settings are used (no time limit, Bengali digits); saving in "
        "Settings creates the file again."},
    ErrorKindText{error_kind::kSettingsNotPermitted, "Settings Error",
                  "সেটিংস ফাইল পড়ার অনুমতি নেই!",
                  "The settings file %1 is there, but its permissions do not let you read it. The "
                  "default settings are used until it can be read; saving in Settings moves it "
                  "aside as settings.json.unreadable and writes a new file that you may read."},
    ErrorKindText{error_kind::kSettingsUnreadable, "Settings Error", "সেটিংস ফাইল পড়া যায়নি!",
                  "The settings file %1 cannot be read; check that it is a file you may read. The "
                  "default settings are used until it can be read; saving in Settings keeps it "
                  "beside the new file as settings.json.unreadable."},
    ErrorKindText{error_kind::kSettingsTooLarge, "Settings Error", "সেটিংস ফাইলটি অনেক বড়!",
                  "The settings file %1 is larger than 1 MiB, far more than settings need, so it "
                  "was not read. The default settings are used; saving in Settings keeps it as "
                  "settings.json.unreadable and writes a correct file."},
    ErrorKindText{error_kind::kSettingsTooDeep, "Settings Error", "সেটিংস ফাইলটি অনেক স্তরে সাজানো!",
                  "The settings file %1 is JSON, but nested more than 256 levels deep, deeper than "
                  "a settings file can be, so it was not read. The default settings are used; "
                  "saving in Settings keeps it as settings.json.unreadable and writes a correct "
                  "file."},
    ErrorKindText{error_kind::kSettingsDamaged, "Settings Error", "সেটিংস ফাইলটি নষ্ট হয়ে গেছে!",
                  "The settings file %1 is not valid JSON. The default settings are used; saving "
                  "in Settings keeps it as settings.json.unreadable and writes a correct file."},
    ErrorKindText{error_kind::kSettingsInvalid, "Settings Error", "সেটিংস ফাইলে ভুল আছে!",
                  "The settings file %1 must hold an object with \"limit\" (null, or a whole "
                  "number of seconds from 1) and \"bangla\" (true or false). The defaults are used "
                  "for what is missing or wrong; saving in Settings corrects the file (one that "
                  "is not an object is first kept as settings.json.unreadable)."},
    ErrorKindText{error_kind::kSettingsSave, "Settings Error", "সেটিংস সংরক্ষণ করা যায়নি!",
                  "The settings could not be saved to %1. The settings file was left as it was."},
    ErrorKindText{error_kind::kInternal, "Error", "অপ্রত্যাশিত সমস্যা হয়েছে!",
                  "Something unexpected went wrong before the speech could be recognised. Press "
                  "the button to try again."},
};

// The history panel: its title, the Copy action of its list and of the result pane, and their
// English explanations.
inline constexpr std::string_view kHistoryTitle = "ইতিহাস";
inline constexpr std::string_view kHistoryTip = "ইতিহাস — the results of this session";
inline constexpr std::string_view kHistoryToggleTip = "ইতিহাস — show or hide the history";
inline constexpr std::string_view kCopyResult = "ফলাফল কপি করুন";
inline constexpr std::string_view kCopyResultTip = "ফলাফল কপি করুন — copy the result";

// The problem line under the transcript pane, the action that puts the keyboard there, and the
// View menu that holds it with the history's action. A typed problem whose words make no
// calculation shows kLineNotACalculation, as a spoken one does.
inline constexpr std::string_view kProblemLinePlaceholder =
    "অথবা অঙ্কটি এখানে লিখুন, তারপর Enter চাপুন";
inline constexpr std::string_view kProblemLineTip =
    "অঙ্ক লিখুন — type a problem or correct what was heard, then press Enter (Ctrl+L or F6 "
    "comes here, Esc goes back to the button)";
inline constexpr std::string_view kTypeProblem = "অঙ্ক লিখুন";
inline constexpr std::string_view kTypeProblemTip = "অঙ্ক লিখুন — type a problem";
inline constexpr std::string_view kViewMenu = "দেখুন";

// A typed problem refused before anything is calculated: the Bengali text and the English
// explanation.
struct TypedRefusalText {
    std::string_view text;
    std::string_view detail;
};
static_assert(kMaxTypedProblemChars == 2000, "the text names the limit");
inline constexpr TypedRefusalText kTypedTooLong{
    "সমস্যাটি অনেক লম্বা: ২০০০ অক্ষরের বেশি হিসাব করা হয় না।",
    "The problem is too long: Tarnivo calculates at most 2000 characters."};
inline constexpr TypedRefusalText kTypedWordsInParentheses{
    "বন্ধনী কেবল অঙ্ক আর চিহ্নে লেখা হিসাবে চলে, কথায় নয়।",
    "Parentheses work only in a sum written with digits and symbols, not with words."};

} // namespace tarnivo::window_text
