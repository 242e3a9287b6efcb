// Transcription: the recording as FLAC to the recognition service, the transcript back.
#pragma once

#include "alternatives.h"
#include "recording.h"
#include "result.h"
#include "service_settings.h"

#include <stop_token>
#include <string>
#include <string_view>

namespace tarnivo::speech {

// Sends the recording for the language code (e.g. "bn") and gives the transcripts exactly as
// the service wrote them, its best guess first. Blocks for at most settings.totalTimeout. Fails
// with
//  - NotUnderstood: the service answered but recognised nothing (or the recording is empty);
//  - ServiceFailed: the endpoint is not HTTPS and not loopback, the service cannot be reached,
//    the time runs out, it answers with a non-2xx status, with a body that is not its JSON, or
//    with more than settings.maxAnswerBytes;
//  - Cancelled: `stop` was requested; before the upload began nothing was sent, during it the
//    exchange is abandoned at once.
Result<Alternatives> transcribe(const Recording& recording, std::string_view language,
                                const ServiceSettings& settings, std::stop_token stop = {});

// Whether transcribe() would accept the settings' endpoint (https://, or http:// to a loopback
// host); lets a caller refuse a bad address before anyone speaks. Fails as a ServiceFailed.
Status checkEndpoint(const ServiceSettings& settings);

} // namespace tarnivo::speech
