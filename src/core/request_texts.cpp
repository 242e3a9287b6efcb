#include "request_texts.h"

#include "conversions.h"
#include "display_text.h"

#include <array>
#include <cstdio>

namespace tarnivo {

namespace {

// Sentences more than one row says. The lines that tell of no connection end in the first.
#define TYPE_INSTEAD " নিচের ঘরে অঙ্কটি লিখেও হিসাব করা যায়।"
constexpr std::string_view kTypeInstead = std::string_view(TYPE_INSTEAD).substr(1);
constexpr std::string_view kServiceUnreachable = "সার্ভিসের সাথে যোগাযোগ করা যায়নি।";
constexpr std::string_view kMicrophoneWontOpen = "মাইক্রোফোন চালু করা যায়নি।";
constexpr std::string_view kCannotRecord = "মাইক্রোফোন থেকে রেকর্ড করা যায়নি।";

template <class Rows, class Key> constexpr bool inEnumOrder(const Rows& rows, Key key) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (static_cast<std::size_t>(key(rows[k])) != k) {
            return false;
        }
    }
    return true;
}

// The Bengali texts keep the code points the window has always shown: YYA is written as U+09DF
// in some and as U+09AF U+09BC in others.
constexpr std::array kSpeechErrors{
    SpeechErrorText{SpeechErrorCode::NoMicrophone, "no-microphone", kMicrophoneWontOpen},
    SpeechErrorText{SpeechErrorCode::DeviceFailed, "device-failed", kCannotRecord},
    SpeechErrorText{SpeechErrorCode::BadAudioFile, "bad-audio-file", kCannotRecord},
    SpeechErrorText{SpeechErrorCode::NoPhraseStarted, "no-phrase",
                    "কোনো কথা শোনা যায়নি। বোতামে \"বলুন\" দেখা দিলে তবেই বলুন।"},
    SpeechErrorText{SpeechErrorCode::NotUnderstood, "not-understood",
                    "কথাটি বোঝা যায়নি। আবার বলুন।"},
    SpeechErrorText{SpeechErrorCode::ServiceFailed, "service-failed", kServiceUnreachable},
    SpeechErrorText{SpeechErrorCode::Cancelled, "cancelled", "থামানো হয়েছে।"},
};
static_assert(inEnumOrder(kSpeechErrors, [](const auto& r) { return r.code; }) &&
              kSpeechErrors.size() == static_cast<std::size_t>(SpeechErrorCode::Cancelled) + 1);

constexpr std::array kServiceLines{
    ServiceLineText{ServiceLine::Other, "other", kServiceUnreachable},
    ServiceLineText{ServiceLine::NotFound, "not-found",
                    "কথা চেনার সার্ভিসটি খুঁজে পাওয়া যায়নি; ইন্টারনেট সংযোগ দেখুন।" TYPE_INSTEAD},
    ServiceLineText{ServiceLine::Refused, "refused",
                    "কথা চেনার সার্ভিসে পৌঁছানো যায়নি, সংযোগ ফিরিয়ে দেওয়া হয়েছে।" TYPE_INSTEAD},
    ServiceLineText{ServiceLine::NoConnectionInTime, "no-connection-in-time",
                    "%1 সেকেন্ডে কথা চেনার সার্ভিসের সাথে সংযোগ হয়নি; ইন্টারনেট সংযোগ দেখুন।"},
    ServiceLineText{ServiceLine::TooSlow, "too-slow",
                    "কথা চেনার সার্ভিস %1 সেকেন্ডেও উত্তর দেয়নি; একটু পরে আবার চেষ্টা করুন।"},
    ServiceLineText{ServiceLine::BrokeOff, "broke-off",
                    "উত্তর আসার আগেই কথা চেনার সার্ভিসের সংযোগ ভেঙে গেছে; আবার চেষ্টা করুন।"},
    ServiceLineText{ServiceLine::Insecure, "insecure",
                    "কথা চেনার সার্ভিসের সাথে নিরাপদ সংযোগ করা যায়নি।"},
    ServiceLineText{ServiceLine::KeyRefused, "key-refused",
                    "কথা চেনার সার্ভিস চাবিটি (key) গ্রহণ করেনি (HTTP %2); সেটিংসের চাবিটি দেখুন।"},
    ServiceLineText{
        ServiceLine::TooManyRequestsWait, "too-many-requests-wait",
        "কথা চেনার সার্ভিস এখন অনেক অনুরোধ পাচ্ছে (HTTP %2); %1 সেকেন্ড পরে আবার চেষ্টা করুন।"},
    ServiceLineText{ServiceLine::TooManyRequests, "too-many-requests",
                    "কথা চেনার সার্ভিস এখন অনেক অনুরোধ পাচ্ছে (HTTP %2); একটু পরে আবার চেষ্টা করুন।"},
    ServiceLineText{ServiceLine::ServiceTrouble, "service-trouble",
                    "কথা চেনার সার্ভিসে সমস্যা হয়েছে (HTTP %2); একটু পরে আবার চেষ্টা করুন।"},
    ServiceLineText{ServiceLine::RequestRefused, "request-refused",
                    "কথা চেনার সার্ভিস অনুরোধটি ফিরিয়ে দিয়েছে (HTTP %2)।"},
    ServiceLineText{ServiceLine::Unexpected, "unexpected", "কথা চেনার সার্ভিসের উত্তর পড়া যায়নি।"},
};
static_assert(inEnumOrder(kServiceLines, [](const auto& r) { return r.line; }) &&
              kServiceLines.size() == static_cast<std::size_t>(ServiceLine::Unexpected) + 1);

constexpr std::array kDeviceLines{
    DeviceLineText{DeviceProblemCode::Other, "other", ""}, // the kind's own line
    DeviceLineText{DeviceProblemCode::NoneFound, "none-found",
                   "কোনো মাইক্রোফোন পাওয়া যায়নি।" TYPE_INSTEAD},
    DeviceLineText{DeviceProblemCode::Busy, "busy",
                   "মাইক্রোফোন %1চালু করা যায়নি; হয়তো অন্য কোনো প্রোগ্রাম এটি ব্যবহার করছে।"},
    DeviceLineText{DeviceProblemCode::StoppedWorking, "stopped-working",
                   "রেকর্ড করার সময় মাইক্রোফোন %1কাজ করা বন্ধ করেছে; আবার চেষ্টা করুন।"},
};
static_assert(inEnumOrder(kDeviceLines, [](const auto& r) { return r.problem; }) &&
              kDeviceLines.size() ==
                  static_cast<std::size_t>(DeviceProblemCode::StoppedWorking) + 1);
#undef TYPE_INSTEAD

constexpr std::array kProbeFailures{
    ProbeFailureText{ProbeFailure::None, "none", ""},
    ProbeFailureText{ProbeFailure::NoHost, "no-host", "পরীক্ষার ঠিকানাটি ঠিক নেই"},
    ProbeFailureText{ProbeFailure::BadPort, "bad-port", "পরীক্ষার ঠিকানাটি ঠিক নেই"},
    ProbeFailureText{ProbeFailure::NameNotFound, "name-not-found", "ঠিকানাটি খুঁজে পাওয়া যায়নি"},
    ProbeFailureText{ProbeFailure::LookupTimedOut, "lookup-timed-out", "%1 সেকেন্ডে সাড়া মেলেনি"},
    ProbeFailureText{ProbeFailure::Refused, "refused", "সংযোগ ফিরিয়ে দেওয়া হয়েছে"},
    ProbeFailureText{ProbeFailure::TimedOut, "timed-out", "%1 সেকেন্ডে সাড়া মেলেনি"},
    ProbeFailureText{ProbeFailure::Other, "other", ""},
};
static_assert(inEnumOrder(kProbeFailures, [](const auto& r) { return r.failure; }) &&
              kProbeFailures.size() == static_cast<std::size_t>(ProbeFailure::Other) + 1);

static_assert(kMaxTypedProblemChars == 2000, "the texts name the limit");
constexpr std::array kTypedRefusals{
    TypedRefusalText{TypedRefusal::TooLong, "too-long",
                     "সমস্যাটি অনেক লম্বা: ২০০০ অক্ষরের বেশি হিসাব করা হয় না।",
                     "The problem is too long: Tarnivo calculates at most 2000 characters.",
                     "refused: the problem is too long; at most 2000 characters are calculated"},
    TypedRefusalText{
        TypedRefusal::WordsInParentheses, "words-in-parentheses",
        "বন্ধনী কেবল অঙ্ক আর চিহ্নে লেখা হিসাবে চলে, কথায় নয়।",
        "Parentheses work only in a sum written with digits and symbols, not with words.",
        "refused: parentheses work only in a sum written with digits and symbols, not with words"},
};
static_assert(inEnumOrder(kTypedRefusals, [](const auto& r) { return r.reason; }) &&
              kTypedRefusals.size() ==
                  static_cast<std::size_t>(TypedRefusal::WordsInParentheses) + 1);

// Seconds in as few digits as they need (15, 2.5), in Bengali digits.
std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return BengalizeNumber(text);
}

// `row` with "%1" and "%2" replaced.
std::string filled(std::string_view row, std::string_view first, std::string_view second = {}) {
    std::string line;
    line.reserve(row.size() + first.size() + second.size());
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (row[k] == '%' && k + 1 < row.size() && (row[k + 1] == '1' || row[k + 1] == '2')) {
            line += row[k + 1] == '1' ? first : second;
            ++k;
        } else {
            line += row[k];
        }
    }
    return line;
}

} // namespace

const SpeechErrorText& speechErrorText(SpeechErrorCode code) {
    return kSpeechErrors[static_cast<std::size_t>(code)];
}
std::span<const SpeechErrorText> speechErrorTexts() {
    return kSpeechErrors;
}
std::span<const ServiceLineText> serviceLineTexts() {
    return kServiceLines;
}
std::span<const DeviceLineText> deviceLineTexts() {
    return kDeviceLines;
}
const ProbeFailureText& probeFailureText(ProbeFailure failure) {
    return kProbeFailures[static_cast<std::size_t>(failure)];
}
std::span<const ProbeFailureText> probeFailureTexts() {
    return kProbeFailures;
}
const TypedRefusalText& typedRefusalText(TypedRefusal reason) {
    return kTypedRefusals[static_cast<std::size_t>(reason)];
}
std::span<const TypedRefusalText> typedRefusalTexts() {
    return kTypedRefusals;
}

ServiceLine serviceLineFor(const SpeechErrorReport& error) {
    switch (error.service) {
    case ServiceProblemCode::Other:
        return ServiceLine::Other;
    case ServiceProblemCode::NotFound:
        return ServiceLine::NotFound;
    case ServiceProblemCode::Refused:
        return ServiceLine::Refused;
    case ServiceProblemCode::NoConnectionInTime:
        return ServiceLine::NoConnectionInTime;
    case ServiceProblemCode::TooSlow:
        return ServiceLine::TooSlow;
    case ServiceProblemCode::BrokeOff:
        return ServiceLine::BrokeOff;
    case ServiceProblemCode::Insecure:
        return ServiceLine::Insecure;
    case ServiceProblemCode::Unexpected:
        return ServiceLine::Unexpected;
    case ServiceProblemCode::HttpStatus:
        if (error.httpStatus == 401 || error.httpStatus == 403) {
            return ServiceLine::KeyRefused;
        }
        if (error.httpStatus == 429) {
            return error.seconds > 0 ? ServiceLine::TooManyRequestsWait
                                     : ServiceLine::TooManyRequests;
        }
        return error.httpStatus >= 500 ? ServiceLine::ServiceTrouble : ServiceLine::RequestRefused;
    }
    return ServiceLine::Other;
}

std::string noConnectionLine(ProbeFailure failure, double timeoutSeconds) {
    const std::string_view why = probeFailureText(failure).bengali;
    // Short enough for the pane at any scale: the box has said that speech needs the internet.
    std::string line = "ইন্টারনেটে সংযোগ পাওয়া যায়নি";
    if (!why.empty()) {
        line += " (" + filled(why, seconds(timeoutSeconds)) + ")";
    }
    line += "। ";
    line += kTypeInstead;
    return line;
}

std::string serviceFailureLine(const SpeechErrorReport& error) {
    const ServiceLineText& row = kServiceLines[static_cast<std::size_t>(serviceLineFor(error))];
    return filled(row.bengali, seconds(error.seconds),
                  BengalizeNumber(std::to_string(error.httpStatus)));
}

std::string microphoneLine(const SpeechErrorReport& error) {
    const DeviceLineText& row = kDeviceLines[static_cast<std::size_t>(error.device)];
    if (row.bengali.empty()) {
        return std::string(error.code == SpeechErrorCode::NoMicrophone ? kMicrophoneWontOpen
                                                                       : kCannotRecord);
    }
    // A device's name as the user reads it: control characters visible, a long one shortened.
    const std::string name =
        error.deviceName.empty()
            ? std::string()
            : "“" + visibleControls(shortenForDisplay(error.deviceName)) + "” ";
    return filled(row.bengali, name);
}

std::string speechErrorLine(const SpeechErrorReport& error) {
    switch (error.code) {
    case SpeechErrorCode::ServiceFailed:
        return serviceFailureLine(error);
    case SpeechErrorCode::NoMicrophone:
    case SpeechErrorCode::DeviceFailed:
    case SpeechErrorCode::BadAudioFile:
        return microphoneLine(error);
    case SpeechErrorCode::NoPhraseStarted:
    case SpeechErrorCode::NotUnderstood:
    case SpeechErrorCode::Cancelled:
        break;
    }
    return std::string(speechErrorText(error.code).bengali);
}

} // namespace tarnivo
