// The entry point of libtarnivo-speech: the table of its calls (device_api.h).
#include "device_api.h"
#include "platform/module_file.h"

TARNIVO_MODULE_EXPORT const tarnivo::speech::DeviceApi* tarnivo_speech_devices() {
    using namespace tarnivo::speech;
    static const DeviceApi api{
        kDeviceApiVersion,   &device::openDefaultMicrophone, &device::openMicrophoneCount,
        &device::transcribe, &device::checkEndpoint,         &device::voiceProblem,
        &device::say};
    return &api;
}
