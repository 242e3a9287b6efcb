/*
 * Turns a 16-bit PCM WAV file into a stream of mono samples. openWavFile() checks the file and its
 * RIFF header, findChunks() locates the format and the samples, readFormat() refuses layouts the
 * reader does not handle, and only then is a WavFileSource built. The source takes over the open
 * stream, already placed at the first sample, and read() moves it forward by as many frames as the
 * caller has room for. Its division by the channel count and its buffer sizes rest on the limits
 * checked while opening. Failures come back as Error values with a sentence for the user.
 */
#include "wav_file_source.h"

#include "seconds_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tarnivo::speech {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr int kMaxChannels = 8;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Each byte is widened to 32 bits before shifting, since 0x80 or more shifted by 24 would not fit
// an int. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

Error badFile(const std::filesystem::path& path, const std::string& why) {
    return Error{ErrorKind::BadAudioFile,
                 "The audio file \"" + path.filename().string() + "\" cannot be used: " + why};
}

class WavFileSource final : public AudioSource {
public:
    WavFileSource(std::ifstream file, int rate, int channels, std::uint64_t frames)
        : file_(std::move(file)), rate_(rate), channels_(channels), framesLeft_(frames) {}

    int sampleRate() const override { return rate_; }

    Result<std::size_t> read(std::span<std::int16_t> out) override {
        // A frame holds one sample per channel and yields one mono sample, so out.size() counts
        // frames here. An empty span or a used-up file gives 0.
        const std::size_t frames =
            static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), framesLeft_));
        if (frames == 0) {
            return std::size_t{0};
        }
        const std::size_t bytes = frames * static_cast<std::size_t>(channels_) * 2;
        raw_.resize(bytes);
        file_.read(reinterpret_cast<char*>(raw_.data()), static_cast<std::streamsize>(bytes));
        if (static_cast<std::size_t>(file_.gcount()) != bytes) {
            // Ends the source: a read after this error returns 0 instead of trying the file again.
            framesLeft_ = 0;
            return Error{ErrorKind::DeviceFailed,
                         "The audio file could not be read to its end; it may have been changed "
                         "or removed while it was being read."};
        }
        for (std::size_t f = 0; f < frames; ++f) {
            // Channels are averaged into one; the average of 16-bit samples fits 16 bits.
            long sum = 0;
            const unsigned char* frame = raw_.data() + f * static_cast<std::size_t>(channels_) * 2;
            for (int c = 0; c < channels_; ++c) {
                // The signed cast brings back negative samples: the bytes FF FF are 65535 from
                // le16() and -1 here.
                sum += static_cast<std::int16_t>(le16(frame + c * 2));
            }
            // The division drops the fraction toward zero: stereo samples 100 and -103 sum to -3
            // and give -1.
            out[f] = static_cast<std::int16_t>(sum / channels_);
        }
        framesLeft_ -= frames;
        return frames;
    }

private:
    std::ifstream file_;
    int rate_;
    int channels_;
    // Frames not yet handed out. Other chunks may follow the samples in the file, and this count
    // keeps them from being read as sound.
    std::uint64_t framesLeft_;
    std::vector<unsigned char> raw_;
};

struct Format {
    int rate = 0;
    int channels = 0;
};

// Checks the "fmt " chunk: integer PCM (plain or extensible), 16 bits, 1 to 8 channels.
Result<Format> readFormat(const std::vector<unsigned char>& fmt,
                          const std::filesystem::path& path) {
    if (fmt.size() < 16) {
        return badFile(path, "its format description is too short.");
    }
    std::uint16_t tag = le16(fmt.data());
    const int channels = le16(fmt.data() + 2);
    const std::uint32_t rate = le32(fmt.data() + 4);
    const int blockAlign = le16(fmt.data() + 12);
    const int bits = le16(fmt.data() + 14);
    // The sub-format GUID fills bytes 24 to 39, hence the 40. A shorter extensible description
    // keeps the tag 0xFFFE and is refused below as not PCM.
    if (tag == kFormatExtensible && fmt.size() >= 40) {
        tag = le16(fmt.data() + 24); // the first two bytes of the sub-format GUID
    }
    if (tag != kFormatPcm) {
        return badFile(path, "it is not integer PCM audio (it is compressed or floating point). "
                             "Convert it to 16-bit PCM, for example with "
                             "\"sox in.wav -b 16 -e signed-integer out.wav\".");
    }
    if (bits != 16) {
        return badFile(path, "it has " + std::to_string(bits) +
                                 " bits per sample; Tarnivo reads 16-bit PCM audio.");
    }
    // blockAlign must match tightly packed samples, 4 bytes for stereo, because read() steps from
    // frame to frame by channels * 2.
    if (channels < 1 || channels > kMaxChannels || blockAlign != channels * 2) {
        return badFile(path, "its channel layout is not one Tarnivo can read (1 to 8 channels "
                             "of 16-bit samples).");
    }
    // Tested while still unsigned, so a rate beyond the range of int is refused before the cast
    // below.
    if (rate < kMinRate || rate > kMaxRate) {
        return badFile(path, "its sample rate is " + std::to_string(rate) +
                                 " Hz; Tarnivo reads 8000 to 192000 Hz.");
    }
    return Format{static_cast<int>(rate), channels};
}

// Where a WAV file's format and samples are.
struct Layout {
    Format format;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataSize = 0;
};

// Walks the chunks from `offset` until both the format and the samples have been found.
Result<Layout> findChunks(std::ifstream& file, std::uint64_t offset, std::uintmax_t fileSize,
                          const std::filesystem::path& path) {
    std::optional<Format> format;
    std::optional<std::uint64_t> dataOffset;
    std::uint64_t dataSize = 0;
    // The two chunks may come in either order, and unknown ones are skipped. Each pass moves the
    // offset on by at least 8 bytes, so a file that lacks one of them ends in the short header
    // read below.
    while (!(format && dataOffset)) {
        std::array<unsigned char, 8> header{};
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(header.data()), header.size());
        if (static_cast<std::size_t>(file.gcount()) != header.size()) {
            return badFile(path, format ? "it holds no audio samples (no data chunk)."
                                        : "it is truncated or has no format description.");
        }
        const std::uint64_t size = le32(header.data() + 4);
        const std::uint64_t body = offset + header.size();
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            // The size comes from the file and could ask for almost 4 GiB, so it is bounded before
            // the vector is allocated.
            if (size > 1024 || body + size > fileSize) {
                return badFile(path, "its format description is damaged.");
            }
            std::vector<unsigned char> fmt(static_cast<std::size_t>(size));
            file.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(size));
            auto parsed = readFormat(fmt, path);
            if (!parsed) {
                return parsed.error();
            }
            format = parsed.value();
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            dataOffset = body;
            dataSize = size;
        }
        // A format chunk at 12 with 16 bytes puts the next header at 36; a 5-byte chunk there
        // leads on to 36 + 8 + 5 + 1 = 50.
        offset = body + size + (size & 1); // chunks are padded to an even length
    }
    return Layout{*format, *dataOffset, dataSize};
}

} // namespace

Result<std::unique_ptr<AudioSource>> openWavFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        return badFile(path, "the file does not exist.");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return badFile(path, "it is not a regular file.");
    }
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) {
        return badFile(path, "its size cannot be read.");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return badFile(path, "it cannot be opened for reading.");
    }

    std::array<unsigned char, 12> riff{};
    file.read(reinterpret_cast<char*>(riff.data()), riff.size());
    if (file.gcount() == 0) {
        return badFile(path, "the file is empty.");
    }
    if (static_cast<std::size_t>(file.gcount()) != riff.size() ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return badFile(path, "it is not a WAV file.");
    }

    const auto found = findChunks(file, riff.size(), fileSize, path);
    if (!found) {
        return found.error();
    }
    const Format format = found.value().format;
    const std::uint64_t dataOffset = found.value().dataOffset;
    const std::uint64_t dataSize = found.value().dataSize;

    const std::uint64_t blockBytes = static_cast<std::uint64_t>(format.channels) * 2;
    // Stereo at 44100 Hz with 176400 bytes promised and 88200 present is reported as 1 s against
    // 0.5 s.
    if (dataOffset + dataSize > fileSize) {
        const double promised = static_cast<double>(dataSize / blockBytes) / format.rate;
        const std::uint64_t held = fileSize > dataOffset ? fileSize - dataOffset : 0;
        const double present = static_cast<double>(held / blockBytes) / format.rate;
        return badFile(path, "it is truncated: its header promises " + secondsText(promised, 2) +
                                 " s of sound, but the file holds only " + secondsText(present, 2) +
                                 " s.");
    }
    // Rounds down: 10 bytes of stereo make 2 frames, and the 2 bytes left over are not read.
    const std::uint64_t frames = dataSize / blockBytes;
    if (frames == 0) {
        return badFile(path, "it holds no audio samples.");
    }
    // The format may have been parsed after the samples, so the stream has to go back to the first
    // sample. clear() comes first because seekg() has no effect on a failed stream.
    file.clear();
    file.seekg(static_cast<std::streamoff>(dataOffset));
    if (!file) {
        return badFile(path, "it cannot be read.");
    }
    return std::unique_ptr<AudioSource>(
        std::make_unique<WavFileSource>(std::move(file), format.rate, format.channels, frames));
}

} // namespace tarnivo::speech
