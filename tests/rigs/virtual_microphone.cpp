#include "rigs/virtual_microphone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarnivo::rigs {
namespace {

std::filesystem::path playedFile(const std::filesystem::path& home) {
    return home / "played.raw";
}

// Writes `device` as the default PCM: as .asoundrc on top of the system's configuration, and
// as a configuration of its own that defines nothing else.
bool writeDefaultDevice(const std::filesystem::path& home, const std::string& device) {
    std::ofstream asoundrc(home / ".asoundrc");
    asoundrc << "pcm.!default " << device;
    std::ofstream config(alsaConfigFile(home));
    config << "pcm.null { type null }\npcm.default " << device;
    return asoundrc && config;
}

// Capture reads `input`; playback writes playedFile(home). Two file plugins, one per
// direction, so that what is captured never lands in the played file.
bool writeAsoundrc(const std::filesystem::path& home, const std::filesystem::path& input) {
    return writeDefaultDevice(
        home, "{ type asym\n"
              "  playback.pcm { type file slave.pcm \"null\" file \"" +
                  playedFile(home).string() +
                  "\" format \"raw\" }\n"
                  "  capture.pcm { type file slave.pcm \"null\" file \"/dev/null\" infile \"" +
                  input.string() + "\" format \"raw\" } }\n");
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

bool installNoSoundDevice(const std::filesystem::path& home) {
    // A sound card that no machine has: neither direction opens.
    return writeDefaultDevice(home, "{ type hw card 31 }\n");
}

Samples readPlayed(const std::filesystem::path& home) {
    std::ifstream in(playedFile(home), std::ios::binary);
    Samples samples;
    unsigned char pair[2];
    while (in.read(reinterpret_cast<char*>(pair), 2)) {
        samples.push_back(static_cast<std::int16_t>(pair[0] | (pair[1] << 8)));
    }
    return samples;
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

VirtualLoudspeaker::VirtualLoudspeaker(std::span<const std::int16_t> microphone, int rate) {
    if (!installVirtualMicrophone(home_.path(), microphone) ||
        ::mkfifo(playedFile(home_.path()).c_str(), 0600) != 0) {
        throw std::runtime_error("cannot write the virtual loudspeaker's files");
    }
    // The pipe's size belongs to the pipe, which lasts only while someone has it open: a read
    // end held for the loudspeaker's life keeps it small from the start. Set by the drainer
    // alone, a writer quick enough to fill the default 64 KiB before the drainer has shrunk it
    // would have a whole short sound taken at once instead of at the sound's pace.
    keeper_ = ::open(playedFile(home_.path()).c_str(), O_RDONLY | O_NONBLOCK);
    if (keeper_ < 0 || ::fcntl(keeper_, F_SETPIPE_SZ, 4096) < 0) {
        throw std::runtime_error("cannot set up the virtual loudspeaker's pipe");
    }
    drainer_ = std::thread([this, rate] { drain(rate); });
}

VirtualLoudspeaker::~VirtualLoudspeaker() {
    quit_ = true;
    // Wakes the drainer that waits for a writer; it sees the end of the pipe at once.
    const int fd = ::open(playedFile(home_.path()).c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
    }
    drainer_.join();
    ::close(keeper_);
}

Samples VirtualLoudspeaker::played() const {
    std::lock_guard lock(mutex_);
    return played_;
}

// Each opening of the output device by ALSA is one writer of the pipe: drained to its end (the
// writer never meets a closed pipe) at the pace of the sound.
void VirtualLoudspeaker::drain(int rate) {
    using namespace std::chrono;
    const std::size_t bytesPerTick = static_cast<std::size_t>(rate) * 2 / 100;
    std::vector<unsigned char> buffer(bytesPerTick);
    bool odd = false;
    unsigned char low = 0;
    while (!quit_) {
        const int fd = ::open(playedFile(home_.path()).c_str(), O_RDONLY);
        if (fd < 0) {
            return;
        }
        ++openings_;
        playing_ = true;
        auto tick = steady_clock::now();
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got <= 0) {
                break;
            }
            {
                std::lock_guard lock(mutex_);
                for (ssize_t k = 0; k < got; ++k) {
                    if (odd) {
                        played_.push_back(static_cast<std::int16_t>(low | (buffer[k] << 8)));
                    } else {
                        low = buffer[k];
                    }
                    odd = !odd;
                }
            }
            tick += milliseconds(10);
            std::this_thread::sleep_until(tick);
        }
        playing_ = false;
        ::close(fd);
    }
}

NoSoundDevice::NoSoundDevice() {
    if (!installNoSoundDevice(home_.path())) {
        throw std::runtime_error("cannot write the .asoundrc");
    }
}

} // namespace tarnivo::rigs
