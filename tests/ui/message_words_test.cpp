// The words the window shows of its own (status texts, box titles and explanations, the lines of
// the result pane): Bengali, each word spelled one way, and quoted the way Bengali print quotes.
// The texts the window has always had (the worker's English status texts, the Math Error and
// Connection Error boxes) are not among them and stay as they are; so is the Form Error box's
// title, by which the package's checks find the window.
#include "core/failure_text.h"
#include "core/request_texts.h"
#include "pipeline/stage_texts.h"
#include "ui/error_boxes.h"
#include "ui/window_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace tarnivo {
namespace {

struct Shown {
    std::string where;
    std::string text;
};

// The code point that starts at `at`, and its length in bytes (UTF-8 as the sources hold it).
std::pair<char32_t, std::size_t> codePointAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    if (byte(0) < 0x80)
        return {byte(0), 1};
    if (byte(0) < 0xE0)
        return {((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu), 2};
    if (byte(0) < 0xF0)
        return {((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu), 3};
    return {((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
                (byte(3) & 0x3Fu),
            4};
}

bool isBengali(char32_t c) {
    return c >= 0x0980 && c <= 0x09FF;
}

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, size] = codePointAt(text, at);
        points.push_back(c);
        at += size;
    }
    return points;
}

// What is wrong with one shown text; empty when nothing is.
std::string fault(const std::string& text) {
    const std::vector<char32_t> points = codePoints(text);
    bool bengali = false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        bengali = bengali || isBengali(points[k]);
        if (points[k] == U'"')
            return "a straight quotation mark";
        if (points[k] == 0x09AF && k + 1 < points.size() && points[k + 1] == 0x09BC)
            return "YYA written as U+09AF U+09BC, not U+09DF";
        // "যায় নি": the negation written apart from its verb.
        const bool wordEnds = k + 3 >= points.size() || !isBengali(points[k + 3]);
        if (points[k] == U' ' && k + 2 < points.size() && points[k + 1] == 0x09A8 &&
            points[k + 2] == 0x09BF && wordEnds && k > 0 && isBengali(points[k - 1]))
            return "the negation নি apart from its verb";
    }
    if (!bengali)
        return "no Bengali";
    // Said once: no English sentence beside the Bengali (names such as "Ctrl+L" or "HTTP" stand).
    static const std::regex english("[A-Za-z]+ [A-Za-z]+ [A-Za-z]+");
    if (std::regex_search(text, english))
        return "English words beside the Bengali";
    return {};
}

std::vector<Shown> shownTexts() {
    std::vector<Shown> shown;
    const auto add = [&shown](std::string where, std::string_view text) {
        if (!text.empty())
            shown.push_back({std::move(where), std::string(text)});
    };
    using namespace window_text;
    const std::pair<const char*, std::string_view> window[] = {
        {"kEndedNoSpeech", kEndedNoSpeech},
        {"kEndedNoMicrophone", kEndedNoMicrophone},
        {"kEndedRecording", kEndedRecording},
        {"kEndedInternal", kEndedInternal},
        {"kEndedNoConnection", kEndedNoConnection},
        {"kEndedServiceFailed", kEndedServiceFailed},
        {"kEndedSpeechNotUnderstood", kEndedSpeechNotUnderstood},
        {"kEndedNotACalculation", kEndedNotACalculation},
        {"kEndedWordsNotUnderstood", kEndedWordsNotUnderstood},
        {"kCalibrationHint", kCalibrationHint},
        {"kListeningHint", kListeningHint},
        {"kSendingButton", kSendingButton},
        {"kSendingHint", kSendingHint},
        {"kAlternativeUsed", kAlternativeUsed},
        {"kLineNotACalculation", kLineNotACalculation},
        {"kLineWordsLeftOut", kLineWordsLeftOut},
        {"kLineWordsNotUnderstood", kLineWordsNotUnderstood},
        {"kSettingsKept", kSettingsKept},
        {"kCopiedAnswer", kCopiedAnswer},
        {"kCopiedSelection", kCopiedSelection},
        {"kHistoryTip", kHistoryTip},
        {"kHistoryToggleTip", kHistoryToggleTip},
        {"kCopyResultTip", kCopyResultTip},
        {"kClearHistoryTip", kClearHistoryTip},
        {"kStartActionTip", kStartActionTip},
        {"kCopyAnswerTip", kCopyAnswerTip},
        {"kProblemLineTip", kProblemLineTip},
        {"kTypeProblemTip", kTypeProblemTip},
        {"kFormErrorText", kFormErrorText},
        {"kFormCannotOpen", kFormCannotOpen},
        {"kFormWrongClass", kFormWrongClass},
        {"kFormCannotRead", kFormCannotRead},
        {"kFormLacks", kFormLacks},
        {"stage_text::kCancelled", stage_text::kCancelled},
        {"kAboutVersion", kAboutVersion},
        {"kSpeakUnavailable", kSpeakUnavailable},
        {"kNoVoice", kNoVoice},
        {"kNoOutputDevice", kNoOutputDevice},
        {"kOutputDeviceFailed", kOutputDeviceFailed},
        {"kTrialHeard", kTrialHeard},
        {"kTrialSilent", kTrialSilent},
    };
    for (const auto& [name, text] : window)
        add(name, text);
    for (const ErrorBoxText& row : errorBoxTexts()) {
        const std::string name(errorKindName(row.kind));
        // The two boxes the window has always had keep their words.
        if (row.kind != ErrorKind::Math && row.kind != ErrorKind::Connection) {
            add(name + " title", row.title);
            add(name + " text", row.text);
        }
        add(name + " explanation", row.detail);
        add(name + " line", row.line);
    }
    for (const auto& row : speechErrorTexts())
        add(std::string(row.name), row.bengali);
    for (const auto& row : serviceLineTexts())
        add("service " + std::string(row.code), row.bengali);
    for (const auto& row : deviceLineTexts())
        add("device " + std::string(row.code), row.bengali);
    for (const auto& row : typedRefusalTexts()) {
        add("refused " + std::string(row.code), row.bengali);
        add("refused " + std::string(row.code) + " status", row.status);
    }
    for (const auto& row : failureTexts())
        add("reason " + std::string(row.code), row.bengali);
    for (const auto& row : probeFailureTexts())
        add("no connection: " + std::string(row.code), noConnectionLine(row.failure, 3.0));
    return shown;
}

TEST(MessageWords, AreBengaliInOneSpellingWithBengaliQuotes) {
    const std::vector<Shown> shown = shownTexts();
    EXPECT_GT(shown.size(), 80u);
    for (const Shown& s : shown)
        EXPECT_EQ(fault(s.text), "") << s.where << ": " << s.text;
}

// The texts of the forms this program writes: their labels, tooltips and menus. The help's
// form is not among them.
TEST(MessageWords, TheFormsTooAreBengaliInOneSpelling) {
    // A form's translatable text: <string>…</string>, not a style sheet's (notr="true").
    static const std::regex string("<string>([^<]*)</string>");
    // Names of more than two words that stand as they are.
    const std::string names[] = {"Noto Sans Bengali", "SIL Open Font License"};
    for (const char* form : {"mainWindow.ui", "SettingsWindow.ui", "aboutWindow.ui"}) {
        std::ifstream in(std::string(TARNIVO_FORMS_DIR) + "/" + form);
        ASSERT_TRUE(in) << form;
        const std::string xml((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        int texts = 0;
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), string);
             it != std::sregex_iterator(); ++it) {
            std::string text = (*it)[1].str();
            if (std::none_of(text.begin(), text.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                continue; // a key, a number, the settings' fixed label
            for (const std::string& name : names) {
                for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                    text.replace(at, name.size(), "Name");
            }
            ++texts;
            EXPECT_EQ(fault(text), "") << form << ": " << (*it)[1].str();
        }
        EXPECT_GT(texts, 4) << form;
    }
}

// The checks themselves: each fault is found, and a sound sentence passes.
TEST(MessageWords, TheChecksFindEachFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"Stopped: no internet connection", "no Bengali"},
        {"ইতিহাস — the results of this session", "English words beside the Bengali"},
        {"বোতামে \"বলুন\" দেখা দিলে", "a straight quotation mark"},
        {"কোনো কথা শোনা যা\u09AF\u09BCনি", "YYA written as U+09AF U+09BC, not U+09DF"},
        {"সংযোগ পাওয়া যা\u09DF নি!", "the negation নি apart from its verb"},
        {"সংযোগ পাওয়া যা\u09DFনি। বোতামে “বলুন” দেখা দিলে নিন", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(fault(text), expected) << text;
}

// Where nothing can be heard now, the window's line says that a problem can still be typed, in
// the problem line above the result pane; the settings dialog's trial, which has no such line,
// gets the cause alone.
TEST(MessageWords, TheLinesPointUpToTheProblemLine) {
    const std::string above = "উপরের ঘরে অঙ্কটি লিখেও হিসাব করা যা\u09DF।";
    SpeechErrorReport refused;
    refused.code = SpeechErrorCode::ServiceFailed;
    refused.service = ServiceProblemCode::Refused;
    EXPECT_EQ(speechErrorLine(refused), serviceFailureLine(refused) + " " + above);
    EXPECT_EQ(serviceFailureLine(refused).find(above), std::string::npos);
    SpeechErrorReport none;
    none.code = SpeechErrorCode::NoMicrophone;
    none.device = DeviceProblemCode::NoneFound;
    EXPECT_EQ(speechErrorLine(none), "কোনো মাইক্রোফোন পাও\u09DFা যা\u09DFনি। " + above);
    SpeechErrorReport slow = refused;
    slow.service = ServiceProblemCode::TooSlow;
    EXPECT_EQ(speechErrorLine(slow), serviceFailureLine(slow)); // it may answer on a retry
    for (const auto& row : probeFailureTexts())
        EXPECT_NE(noConnectionLine(row.failure, 3.0).find(above), std::string::npos) << row.code;
}

} // namespace
} // namespace tarnivo
