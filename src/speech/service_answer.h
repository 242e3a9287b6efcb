// Reading the recognition service's answer: one JSON object per line.
#pragma once

#include "alternatives.h"
#include "result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnivo::speech {

// The longest transcript taken as speech, in bytes.
inline constexpr std::size_t kMaxTranscriptBytes = 4096;

// The two ways an answer fails, worded alike for every kind of service: a body that is not what
// the service sends (ServiceFailed, Unexpected), and an answer with no words (NotUnderstood).
Error unreadableAnswer();
Error notUnderstoodAnswer();

// The alternatives' transcripts of the first line whose "result" array is not empty, in the
// service's order; a later alternative without a usable transcript is passed over.
// NotUnderstood when no line has one, or its alternatives are empty, or the first lacks a
// transcript or its transcript is empty or longer than kMaxTranscriptBytes;
// ServiceFailed when a line is not such JSON.
Result<Alternatives> parseServiceAnswer(std::string_view body);

} // namespace tarnivo::speech
