// The WAV file source: what it reads, and the files it refuses.
#include "rigs/test_sounds.h"
#include "speech/wav_file_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace tarnivo::speech {
namespace {

namespace fs = std::filesystem;
using rigs::Samples;

// Gives each test a folder of its own, so the file names can repeat from one test to the next.
class WavFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_ = rigs::makeTemporaryFolder("tarnivo-wav"); }
    // Runs after a failed assertion too, so no files are left behind.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file(const std::string& name) const { return folder_ / name; }

    // A file with exactly these bytes.
    fs::path bytes(const std::string& name, const std::string& content) const {
        // The stream is a temporary and is closed at the end of this statement, so the content is
        // on file before the path is returned. Binary mode keeps the bytes as they are.
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    }

    // Reads until a read gives 0, the sign of the end. Only the first got.value() samples of the
    // chunk are new; the rest may be left from the read before. A failed read is recorded and ends
    // the loop as well.
    static Samples readAll(AudioSource& source) {
        Samples all;
        Samples chunk(1000);
        for (;;) {
            auto got = source.read(chunk);
            EXPECT_TRUE(got.ok());
            if (!got.ok() || got.value() == 0) {
                return all;
            }
            all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<long>(got.value()));
        }
    }

    fs::path folder_;
};

// WAV numbers have their low byte first: 0xFFFE becomes FE FF. The value must fit into 16 bits.
std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}
std::string le32(std::uint32_t v) {
    return le16(v & 0xffff) + le16(v >> 16);
}

std::string fmtChunk(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
    // Bytes in one frame, all channels together: 2 for 16-bit mono, so 16000 Hz gives 32000 bytes
    // a second. The whole chunk takes 24 bytes, an 8-byte head and 16 of content.
    const unsigned align = channels * bits / 8;
    return "fmt " + le32(16) + le16(tag) + le16(channels) + le32(rate) + le32(rate * align) +
           le16(align) + le16(bits);
}

std::string riff(const std::string& chunks) {
    // The size leaves out the first 8 bytes, "RIFF" and the size itself, but includes "WAVE",
    // hence the 4.
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string pcmData(const Samples& s) {
    std::string out = "data" + le32(static_cast<std::uint32_t>(s.size() * 2));
    for (const auto v : s) {
        // The cast keeps the bit pattern of a negative sample: -6 becomes 65530, written as FA FF.
        out += le16(static_cast<std::uint16_t>(v));
    }
    return out;
}

TEST_F(WavFiles, ReadsMonoSamplesAndThenEnds) {
    const Samples samples = rigs::whiteNoise(1.3, 3000, 22050);
    ASSERT_TRUE(rigs::writeWav(file("mono.wav"), samples, 22050));
    auto source = openWavFile(file("mono.wav"));
    ASSERT_TRUE(source.ok()) << source.error().message;
    EXPECT_EQ(source.value()->sampleRate(), 22050);
    EXPECT_EQ(readAll(*source.value()), samples);
    Samples more(10);
    // The end stays the end: another read gives 0 again and no error.
    EXPECT_EQ(source.value()->read(more).value(), 0u);
}

TEST_F(WavFiles, MixesChannelsDownAndSkipsOtherChunks) {
    // Left and right average to the mono sample; an extra LIST chunk of odd length and the
    // extensible format header are read past.
    const Samples stereo = {1000, 3000, -32768, -32768, 32767, 32767, 5, -6};
    // 40 bytes of content: the usual 16, a 2-byte length and 22 bytes of extension. The tag 0xFFFE
    // defers to the extension, where the 1 after the channel mask says PCM; the 14 bytes behind it
    // are filler.
    const std::string extensible = "fmt " + le32(40) + le16(0xFFFE) + le16(2) + le32(16000) +
                                   le32(64000) + le16(4) + le16(16) + le16(22) + le16(16) +
                                   le32(3) + le16(1) + std::string(14, '\x01');
    // The odd chunk of 3 bytes is followed by a padding byte that its length does not count. A
    // reader that missed it would look for the next chunk one byte too early.
    const auto path = bytes("stereo.wav", riff("LIST" + le32(3) + "abc" + std::string(1, '\0') +
                                               extensible + pcmData(stereo)));
    auto source = openWavFile(path);
    ASSERT_TRUE(source.ok()) << source.error().message;
    EXPECT_EQ(readAll(*source.value()), (Samples{2000, -32768, 32767, 0}));
}

TEST_F(WavFiles, RefusesFilesItCannotUseWithAClearReason) {
    const Samples some = rigs::tone(0.1, 440, 1000);
    struct Case {
        std::string name;
        std::optional<std::string> content; // none: the file is not created
        std::string why;                    // part of the message
    };
    const std::string data = pcmData(some);
    // The truncated file keeps its 44 bytes of headers and 1000 bytes of sound, fewer than its
    // data chunk declares. The short header ends at byte 30, 10 bytes into the 16 of the format.
    const std::vector<Case> cases = {
        {"missing.wav", std::nullopt, "does not exist"},
        {"empty.wav", "", "empty"},
        {"text.wav", "hello, this is not a sound file at all", "not a WAV file"},
        {"eight-bit.wav", riff(fmtChunk(1, 1, 16000, 8) + "data" + le32(4) + "abcd"), "8 bits"},
        {"float.wav", riff(fmtChunk(3, 1, 16000, 32) + "data" + le32(8) + "abcdefgh"),
         "not integer PCM"},
        {"24-bit.wav", riff(fmtChunk(1, 1, 16000, 24) + "data" + le32(6) + "abcdef"), "24 bits"},
        {"slow.wav", riff(fmtChunk(1, 1, 4000, 16) + data), "4000 Hz"},
        {"no-channels.wav", riff(fmtChunk(1, 0, 16000, 16) + data), "channel"},
        {"no-format.wav", riff(data), "no format"},
        {"no-data.wav", riff(fmtChunk(1, 1, 16000, 16)), "no audio samples"},
        {"no-samples.wav", riff(fmtChunk(1, 1, 16000, 16) + "data" + le32(0)), "no audio samples"},
        {"truncated.wav", riff(fmtChunk(1, 1, 16000, 16) + data).substr(0, 44 + 1000), "truncated"},
        {"short-header.wav", riff(fmtChunk(1, 1, 16000, 16)).substr(0, 30), "damaged"},
    };
    for (const Case& c : cases) {
        const fs::path path = c.content ? bytes(c.name, *c.content) : file(c.name);
        auto source = openWavFile(path);
        ASSERT_FALSE(source.ok()) << c.name;
        EXPECT_EQ(source.error().kind, ErrorKind::BadAudioFile) << c.name;
        EXPECT_NE(source.error().message.find(c.why), std::string::npos)
            << c.name << ": " << source.error().message;
        // The message must name the file too, so the user can tell which one was refused.
        EXPECT_NE(source.error().message.find(c.name), std::string::npos) << c.name;
    }
    // A path that exists but is a folder is refused as the same kind of error.
    auto folder = openWavFile(folder_);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().kind, ErrorKind::BadAudioFile);
}

TEST_F(WavFiles, AHugeFileIsStreamedNotLoaded) {
    // Two gigabytes of declared silence, stored sparsely: opening and reading a little must not
    // touch the rest.
    const std::uint32_t dataBytes = 2'000'000'000;
    const std::string header =
        riff(fmtChunk(1, 1, 16000, 16)).substr(0, 36) + "data" + le32(dataBytes);
    std::string fixed = header;
    // riff() counted only the format chunk. The right size is the file's length less 8: 44 +
    // 2,000,000,000 - 8, which still fits into 32 bits.
    fixed.replace(4, 4, le32(36 + dataBytes));
    const auto path = bytes("huge.wav", fixed);
    fs::resize_file(path, 44 + dataBytes);
    auto source = openWavFile(path);
    ASSERT_TRUE(source.ok()) << source.error().message;
    // Filled with 7 beforehand, so the zeros found after the read must have been written by it.
    Samples chunk(1024, 7);
    ASSERT_EQ(source.value()->read(chunk).value(), 1024u);
    EXPECT_EQ(chunk, Samples(1024, 0));
}

TEST_F(WavFiles, AFileThatShrinksWhileBeingReadFailsAsADevice) {
    const Samples samples = rigs::whiteNoise(1, 1000);
    ASSERT_TRUE(rigs::writeWav(file("shrinking.wav"), samples, 16000));
    auto source = openWavFile(file("shrinking.wav"));
    ASSERT_TRUE(source.ok());
    // Cut after opening, when the header has already been accepted. The 1000 bytes left hold fewer
    // than 500 samples, while the read asks for 1024, so it must fail and not pass for a normal
    // end.
    fs::resize_file(file("shrinking.wav"), 1000);
    Samples chunk(1024);
    auto got = source.value()->read(chunk);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error().kind, ErrorKind::DeviceFailed);
}

} // namespace
} // namespace tarnivo::speech
