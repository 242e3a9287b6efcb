// The virtual microphone: ALSA's default capture device made to read a file.
//
// PortAudio's default input device is ALSA's default PCM; when that is a `file` plugin with an
// `infile`, capture reads the file at full speed (no real-time waits). The file holds 16-bit
// little-endian mono at kRigRate, the rate the speech client opens the microphone with. Every
// opening reads the file from its start. After the end of the file the plugin repeats its last
// buffer (it does not give silence by itself), so the rig ends the file with a second of
// silence: after the given samples the microphone is silent.
//
// The rig writes the device twice: as $HOME/.asoundrc (enough on its own), and as a complete
// ALSA configuration that VirtualMicrophone names in ALSA_CONFIG_PATH. The latter keeps ALSA
// from loading the system's plugin modules while PortAudio lists the devices: the start takes
// a third of the time, and LeakSanitizer does not report the modules' own leaks after ALSA
// unloads them. PortAudio still prints JACK's connection complaints on stderr; ignore them.
#pragma once

#include "rigs/scoped_environment.h"
#include "rigs/test_sounds.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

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

// Makes ALSA's default device unusable in `home` (both files as above); on a machine without
// sound cards (CI, these machines) PortAudio then finds no input device at all.
bool installNoMicrophone(const std::filesystem::path& home);

// The complete ALSA configuration that the two functions above write into `home`.
std::filesystem::path alsaConfigFile(const std::filesystem::path& home);

// A temporary HOME and ALSA_CONFIG_PATH with the virtual microphone playing `samples`.
class VirtualMicrophone {
public:
    explicit VirtualMicrophone(std::span<const std::int16_t> samples);
    // What the next opening of the microphone captures.
    bool setSound(std::span<const std::int16_t> samples);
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

} // namespace tarnivo::rigs
