// The virtual microphone: ALSA's default capture device made to read a file, and its output
// side, the default playback device made to write one.
//
// PortAudio's default input device is ALSA's default PCM; when that is a `file` plugin with an
// `infile`, capture reads the file at full speed (no real-time waits). The file holds 16-bit
// little-endian mono at kRigRate, the rate the speech client opens the microphone with. Every
// opening reads the file from its start. After the end of the file the plugin repeats its last
// buffer (it does not give silence by itself), so the rig ends the file with a second of
// silence: after the given samples the microphone is silent.
//
// Playback goes to the file `played.raw` in the temporary HOME, written by ALSA's file plugin
// at full speed as well (its slave, the null device, takes every sample at once). Each opening
// of the output stream starts the file anew, so it holds the last playback in the format the
// stream was opened with: 16-bit little-endian mono at the sound's own rate. Where playback has
// to take its real time (to stop it halfway), VirtualLoudspeaker makes that file a pipe that it
// drains at the sound's rate, as a sound card would.
//
// The rig writes the device twice: as $HOME/.asoundrc (enough on its own), and as a complete
// ALSA configuration that VirtualMicrophone names in ALSA_CONFIG_PATH. The latter keeps ALSA
// from loading the system's plugin modules while PortAudio lists the devices: the start takes
// a third of the time, and LeakSanitizer does not report the modules' own leaks after ALSA
// unloads them. PortAudio still prints JACK's connection complaints on stderr; ignore them.
#pragma once

#include "rigs/scoped_environment.h"
#include "rigs/test_sounds.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

namespace tarnivo::rigs {

// A temporary folder set as HOME while the object lives; the old HOME comes back and the folder
// is removed at destruction. Not thread-safe (it changes the environment).
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> oldHome_;
};

// Writes .asoundrc, alsaConfigFile(home) and the input file into `home`, so that a process with
// HOME=`home` (better: also ALSA_CONFIG_PATH=alsaConfigFile(home)) captures `samples` from its
// default microphone. For tests that manage their own temporary HOME.
bool installVirtualMicrophone(const std::filesystem::path& home,
                              std::span<const std::int16_t> samples);

// Makes ALSA's default capture device unusable in `home` (both files as above); on a machine
// without sound cards (CI, these machines) PortAudio then finds no input device at all. The
// output side stays as with installVirtualMicrophone.
bool installNoMicrophone(const std::filesystem::path& home);

// Makes both sides of ALSA's default device unusable in `home`: no input and no output device.
bool installNoSoundDevice(const std::filesystem::path& home);

// What was last played on the default output device of `home`; empty when nothing was.
Samples readPlayed(const std::filesystem::path& home);

// The complete ALSA configuration that the two functions above write into `home`.
std::filesystem::path alsaConfigFile(const std::filesystem::path& home);

// A temporary HOME and ALSA_CONFIG_PATH with the virtual microphone playing `samples`.
class VirtualMicrophone {
public:
    explicit VirtualMicrophone(std::span<const std::int16_t> samples);
    // What the next opening of the microphone captures.
    bool setSound(std::span<const std::int16_t> samples);
    // What the last opening of the output device played.
    Samples played() const { return readPlayed(home_.path()); }
    const std::filesystem::path& home() const { return home_.path(); }

private:
    TemporaryHome home_;
    ScopedEnvironment config_{"ALSA_CONFIG_PATH", alsaConfigFile(home_.path()).string()};
};

// A temporary HOME and ALSA_CONFIG_PATH without a usable microphone.
class NoMicrophone {
public:
    NoMicrophone();
    const std::filesystem::path& home() const { return home_.path(); }

private:
    TemporaryHome home_;
    ScopedEnvironment config_{"ALSA_CONFIG_PATH", alsaConfigFile(home_.path()).string()};
};

// A temporary HOME and ALSA_CONFIG_PATH whose default device captures `microphone` (as
// VirtualMicrophone) and plays in real time: the output pipe is drained at `rate` 16-bit mono
// samples a second, a hundredth of a second at a time, with at most a few hundredths buffered.
// Uses a FIFO and F_SETPIPE_SZ (Linux).
class VirtualLoudspeaker {
public:
    explicit VirtualLoudspeaker(std::span<const std::int16_t> microphone = {}, int rate = 22050);
    ~VirtualLoudspeaker();
    VirtualLoudspeaker(const VirtualLoudspeaker&) = delete;
    VirtualLoudspeaker& operator=(const VirtualLoudspeaker&) = delete;

    // Everything played so far, every playback one after the other.
    Samples played() const;
    // Whether an output stream has the device open right now.
    bool playing() const { return playing_.load(); }
    // How many times an output stream has opened the device so far.
    int openings() const { return openings_.load(); }
    const std::filesystem::path& home() const { return home_.path(); }

private:
    void drain(int rate);

    TemporaryHome home_;
    ScopedEnvironment config_{"ALSA_CONFIG_PATH", alsaConfigFile(home_.path()).string()};
    mutable std::mutex mutex_;
    Samples played_;
    std::atomic<bool> playing_{false};
    std::atomic<int> openings_{0};
    std::atomic<bool> quit_{false};
    int keeper_ = -1; // a read end held open: the pipe, and its small size, last
    std::thread drainer_;
};

// A temporary HOME and ALSA_CONFIG_PATH without any usable sound device.
class NoSoundDevice {
public:
    NoSoundDevice();
    const std::filesystem::path& home() const { return home_.path(); }

private:
    TemporaryHome home_;
    ScopedEnvironment config_{"ALSA_CONFIG_PATH", alsaConfigFile(home_.path()).string()};
};

} // namespace tarnivo::rigs
