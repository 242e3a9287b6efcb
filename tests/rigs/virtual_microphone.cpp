#include "rigs/virtual_microphone.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarnivo::rigs {
namespace {

// The default PCM reads `input`; as .asoundrc on top of the system's configuration, and as a
// configuration of its own that defines nothing else.
bool writeAsoundrc(const std::filesystem::path& home, const std::filesystem::path& input) {
    const std::string device = "{ type file slave.pcm \"null\" file \"/dev/null\" infile \"" +
                               input.string() + "\" format \"raw\" }\n";
    std::ofstream asoundrc(home / ".asoundrc");
    asoundrc << "pcm.!default " << device;
    std::ofstream config(alsaConfigFile(home));
    config << "pcm.null { type null }\npcm.default " << device;
    return asoundrc && config;
}

} // namespace

std::filesystem::path alsaConfigFile(const std::filesystem::path& home) {
    return home / "alsa.conf";
}

TemporaryHome::TemporaryHome() : path_(makeTemporaryFolder("tarnivo-home")) {
    if (path_.empty()) {
        throw std::runtime_error("cannot make a temporary HOME");
    }
    if (const char* old = std::getenv("HOME")) {
        oldHome_ = old;
    }
    ::setenv("HOME", path_.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    if (oldHome_) {
        ::setenv("HOME", oldHome_->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool installVirtualMicrophone(const std::filesystem::path& home,
                              std::span<const std::int16_t> samples) {
    // After the end of its file the file plugin repeats its last buffer; a second of silence
    // at the end makes that silence.
    const auto input = home / "microphone.raw";
    return writeRaw(input, concat({samples, silence(1.0)})) && writeAsoundrc(home, input);
}

bool installNoMicrophone(const std::filesystem::path& home) {
    // An input file that does not exist makes the default device fail to open.
    return writeAsoundrc(home, home / "no-such-microphone.raw");
}

VirtualMicrophone::VirtualMicrophone(std::span<const std::int16_t> samples) {
    if (!setSound(samples)) {
        throw std::runtime_error("cannot write the virtual microphone's files");
    }
}

bool VirtualMicrophone::setSound(std::span<const std::int16_t> samples) {
    return installVirtualMicrophone(home_.path(), samples);
}

NoMicrophone::NoMicrophone() {
    if (!installNoMicrophone(home_.path())) {
        throw std::runtime_error("cannot write the .asoundrc");
    }
}

} // namespace tarnivo::rigs
