/*
 * Makes 16-bit test sounds, either computed or spoken by external programs, and writes them as WAV
 * or raw files. The generators turn seconds into a sample count, then round and limit each
 * computed value to the 16-bit range, so loud input clips and does not wrap. Noise comes from a
 * seeded generator, so equal arguments repeat the same samples. Speech passes through files in a
 * temporary folder that is removed before the result is returned.
 */
#include "rigs/test_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

namespace tarnivo::rigs {
namespace {

// Rounds because a product can fall just short: 0.29 s at 100 Hz multiplies to slightly under 29
// and still gives 29 samples. `seconds` must not be negative, as the result is unsigned.
std::size_t count(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

std::int16_t clamp16(double v) {
    // Limiting comes before the cast, so 40000 becomes 32767 and does not wrap to a negative
    // sample.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

void putLe16(std::ofstream& out, unsigned v) {
    // Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)};
    out.write(b, 2);
}
void putLe32(std::ofstream& out, std::uint32_t v) {
    putLe16(out, v & 0xffff);
    putLe16(out, v >> 16);
}

// Makes one shell word of `text`. Nothing is special inside single quotes except the quote itself,
// which is written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::optional<Samples> readRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stray last byte is dropped: 5 bytes give 2 samples.
    Samples samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Going through unsigned char stops a low byte of 0x80 or more from sign-extending over
        // the high byte: FF 00 must read as 255, not -1.
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return samples;
}

} // namespace

Samples whiteNoise(double seconds, double rmsLevel, int rate, unsigned seed) {
    std::mt19937 random(seed);
    // A uniform distribution on [-a, a] has an RMS of a / sqrt(3).
    const double a = rmsLevel * std::sqrt(3.0);
    // An RMS of 100 needs a range of about -173 to 173.
    std::uniform_real_distribution<double> uniform(-a, a);
    Samples out(count(seconds, rate));
    for (auto& s : out) {
        s = clamp16(uniform(random));
    }
    return out;
}

Samples silence(double seconds, int rate) {
    return Samples(count(seconds, rate), 0);
}

Samples nearSilence(double seconds, int step, int spacing, int offset, int rate, unsigned seed) {
    std::mt19937 random(seed);
    // A draw of 0 marks a sample to move, so spacing 100 moves about one in 100. A spacing of 1 or
    // less moves every sample, and the max() keeps the range valid for 0 and below.
    std::uniform_int_distribution<int> pick(0, std::max(spacing, 1) - 1);
    Samples out(count(seconds, rate), clamp16(offset));
    for (auto& s : out) {
        if (pick(random) == 0) {
            s = clamp16(offset + (random() % 2 == 0 ? step : -step));
        }
    }
    return out;
}

Samples offsetBy(std::span<const std::int16_t> samples, int offset) {
    Samples out(samples.size());
    // The sum is formed as int, so 32000 + 1000 reaches clamp16() as 33000 and comes out as 32767.
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [offset](std::int16_t s) { return clamp16(s + offset); });
    return out;
}

Samples tone(double seconds, double frequency, double amplitude, int rate) {
    Samples out(count(seconds, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The phase starts at zero. At 16000 Hz a 1000 Hz tone repeats every 16 samples, with its
        // first peak at sample 4.
        out[i] = clamp16(
            amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    }
    return out;
}

Samples concat(std::initializer_list<std::span<const std::int16_t>> parts) {
    Samples out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

double rms(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0;
    for (const auto s : samples) {
        sum += static_cast<double>(s) * s;
    }
    // Samples 3 and 4 give sqrt(25 / 2), about 3.54.
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::optional<Samples> bengaliSpeech(const std::string& text, int rate) {
    const auto folder = makeTemporaryFolder("tarnivo-espeak");
    if (folder.empty()) {
        return std::nullopt;
    }
    const auto wav = folder / "speech.wav";
    const auto raw = folder / "speech.raw";
    // The && makes the exit status 0 only when both programs succeed. The output has no header, so
    // readRaw() can take its bytes directly as samples.
    const std::string command = "espeak-ng -v bn -w " + quoted(wav.string()) + " " + quoted(text) +
                                " && sox " + quoted(wav.string()) + " -r " + std::to_string(rate) +
                                " -c 1 -b 16 -e signed-integer -t raw " + quoted(raw.string()) +
                                " 2>/dev/null";
    Samples samples;
    if (std::system(command.c_str()) == 0) {
        if (auto read = readRaw(raw)) {
            samples = std::move(*read);
        }
    }
    // Runs after success and failure alike; the error_code form keeps a failed removal from
    // throwing away the result.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (samples.empty()) {
        return std::nullopt;
    }
    return samples;
}

bool writeWav(const std::filesystem::path& path, std::span<const std::int16_t> interleaved,
              int rate, int channels) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header, then the samples. One second of mono at 16000 Hz gives 32036.
    putLe32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    putLe32(out, 16);
    putLe16(out, 1);
    putLe16(out, static_cast<unsigned>(channels));
    putLe32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 16000 Hz gives 64000 and 4.
    putLe32(out, static_cast<std::uint32_t>(rate * channels * 2));
    putLe16(out, static_cast<unsigned>(channels * 2));
    putLe16(out, 16);
    out.write("data", 4);
    putLe32(out, dataBytes);
    for (const auto s : interleaved) {
        putLe16(out, static_cast<std::uint16_t>(s));
    }
    return static_cast<bool>(out);
}

bool writeRaw(const std::filesystem::path& path, std::span<const std::int16_t> samples) {
    std::ofstream out(path, std::ios::binary);
    for (const auto s : samples) {
        putLe16(out, static_cast<std::uint16_t>(s));
    }
    return static_cast<bool>(out);
}

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
#ifdef _WIN32
    // No mkdtemp: a random name, taken only when create_directory() made the folder itself.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // sizeof counts the closing zero, so 36 characters give 37 and the last valid index is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; !ec && attempt < 100; ++attempt) {
        std::string name = prefix + "-";
        for (int k = 0; k < 6; ++k) {
            name += kLetters[pick(random)];
        }
        // An existing folder gives false without an error, so another name is tried; a real error
        // sets `ec` and ends the loop.
        if (std::filesystem::create_directory(base / name, ec)) {
            return base / name;
        }
    }
    return {};
#else
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp() replaces the X's in place, so it needs the string's own buffer, and `pattern` then
    // holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
#endif
}

} // namespace tarnivo::rigs
