// What the worker tells the main window besides its seven notifications: where the microphone
// part of a request stands (for the calibration hint, the live prompt and the level bar) and why
// the request ended (for the line that explains a request without a result). Both are sent
// before finished(), so finished() stays the last notification.
#pragma once

#include <QMetaType>

namespace tarnivo {

enum class MicStage {
    Calibrating, // the microphone is open and measures the room: the user should stay quiet
    Listening,   // waiting for the phrase and recording it: the user should speak now
    Sending,     // the phrase is recorded and on its way to the service: the microphone is done
    Done,        // the microphone part is over, whatever its outcome
};

enum class RequestEnd {
    Result,             // a calculation result was sent
    NoResult,           // the expression has no value ("MathError")
    NoConnection,       // the connectivity probe failed ("ConnectionError")
    NotUnderstood,      // the service understood no words
    ServiceFailed,      // the service could not be reached or answered with an error
    NotACalculation,    // the words make no calculation (a translation failure)
    WordsNotUnderstood, // words that make any answer a guess, sent before in wordsNotUnderstood
    NoSpeech,           // nobody spoke within the start time-out
    NoMicrophone,       // no microphone would open
    RecordingFailed,    // the device failed during the request
    Cancelled,          // the user stopped the request
    Internal,           // anything unforeseen
};

} // namespace tarnivo

Q_DECLARE_METATYPE(tarnivo::MicStage)
Q_DECLARE_METATYPE(tarnivo::RequestEnd)
