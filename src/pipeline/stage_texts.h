// The worker's own texts: its status texts, in the order a request sends them, the status of a
// request the user stopped, and the prompt it puts on the start button when listening begins.
// The window words everything else (ui/window_texts.h).
#pragma once

#include <string_view>

namespace tarnivo::stage_text {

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

inline constexpr std::string_view kCancelled = "থামানো হয়েছে";
inline constexpr std::string_view kSpeakPrompt = "বলুন";

} // namespace tarnivo::stage_text
