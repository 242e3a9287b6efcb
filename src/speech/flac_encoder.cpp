/*
 * Turns a recording into a FLAC stream held in memory. encodeFlac configures a libFLAC encoder,
 * feeds it the samples block by block and finishes it, while libFLAC hands its output to three
 * callbacks that share one Sink through their data pointer. Writing, seeking and telling work on
 * the same position, as they would on a file. The bytes are complete only once the encoder has
 * finished, so a failure before that gives an empty result and not a partial stream.
 */
#include "flac_encoder.h"

#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tarnivo::speech {
namespace {

constexpr unsigned kCompressionLevel = 5;
// Samples given to the encoder per call: 10000 samples go in as 4096, 4096 and 1808.
constexpr std::size_t kBlock = 4096;

// The encoder writes into memory; seeking back lets it complete the stream header (sample
// count, frame sizes, MD5) when it finishes.
struct Sink {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

FLAC__StreamEncoderWriteStatus writeBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[],
                                          size_t count, uint32_t, uint32_t, void* data) {
    auto& sink = *static_cast<Sink*>(data);
    // Grows only when the write runs past the end. After a seek back the bytes are replaced in
    // place and the rest of the stream stays.
    if (sink.position + count > sink.bytes.size()) {
        sink.bytes.resize(sink.position + count);
    }
    std::memcpy(sink.bytes.data() + sink.position, buffer, count);
    sink.position += count;
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

FLAC__StreamEncoderSeekStatus seekTo(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* data) {
    auto& sink = *static_cast<Sink*>(data);
    if (offset > sink.bytes.size()) {
        return FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
    }
    sink.position = static_cast<std::size_t>(offset);
    return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
}

FLAC__StreamEncoderTellStatus tellPosition(const FLAC__StreamEncoder*, FLAC__uint64* offset,
                                           void* data) {
    *offset = static_cast<const Sink*>(data)->position;
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

struct EncoderDeleter {
    void operator()(FLAC__StreamEncoder* encoder) const { FLAC__stream_encoder_delete(encoder); }
};

} // namespace

std::optional<std::vector<std::uint8_t>> encodeFlac(const Recording& recording) {
    // Checked before the cast to uint32_t below, which would turn a negative rate into a huge one.
    if (recording.sampleRate < 1 || recording.sampleRate > 655350) {
        return std::nullopt;
    }
    std::unique_ptr<FLAC__StreamEncoder, EncoderDeleter> encoder(FLAC__stream_encoder_new());
    if (!encoder) {
        return std::nullopt;
    }
    FLAC__StreamEncoder* e = encoder.get();
    bool ok =
        FLAC__stream_encoder_set_channels(e, 1) &&
        FLAC__stream_encoder_set_bits_per_sample(e, 16) &&
        FLAC__stream_encoder_set_sample_rate(e, static_cast<uint32_t>(recording.sampleRate)) &&
        FLAC__stream_encoder_set_compression_level(e, kCompressionLevel) &&
        FLAC__stream_encoder_set_total_samples_estimate(e, recording.samples.size());
    Sink sink;
    sink.bytes.reserve(recording.samples.size() + 1024);
    // The settings have to come first: libFLAC refuses them once the stream is initialised.
    if (!ok || FLAC__stream_encoder_init_stream(e, writeBytes, seekTo, tellPosition, nullptr,
                                                &sink) != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
        return std::nullopt;
    }
    std::vector<FLAC__int32> block(kBlock);
    for (std::size_t at = 0; at < recording.samples.size(); at += kBlock) {
        const std::size_t count = std::min(kBlock, recording.samples.size() - at);
        std::copy_n(recording.samples.begin() + static_cast<std::ptrdiff_t>(at), count,
                    block.begin());
        if (!FLAC__stream_encoder_process_interleaved(e, block.data(),
                                                      static_cast<uint32_t>(count))) {
            // Finished while sink still exists: it is declared after the encoder and so is
            // destroyed before it.
            FLAC__stream_encoder_finish(e);
            return std::nullopt;
        }
    }
    if (!FLAC__stream_encoder_finish(e)) {
        return std::nullopt;
    }
    return std::move(sink.bytes);
}

} // namespace tarnivo::speech
