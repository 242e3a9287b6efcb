/*
 * Decodes a complete in-memory FLAC stream into 16-bit samples with libFLAC, or gives a reason for
 * failing. decodeFlac passes the address of one Input to the decoder, and the callbacks share
 * state only through it: one feeds bytes, the others store samples, stream properties or an error.
 * The result is handed out only after the decode, MD5 and header checks pass.
 */
#include "rigs/flac_decoder.h"

#include <FLAC/stream_decoder.h>

#include <cstring>
#include <memory>

namespace tarnivo::rigs {
namespace {

struct Input {
    // Borrowed from the caller, so the bytes must stay alive until decoding ends.
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    DecodedFlac out;
    bool failed = false;
    std::string why;
};

FLAC__StreamDecoderReadStatus readBytes(const FLAC__StreamDecoder*, FLAC__byte buffer[],
                                        size_t* count, void* data) {
    auto& in = *static_cast<Input*>(data);
    const std::size_t left = in.bytes.size() - in.position;
    // On entry count holds the buffer's capacity, on return the bytes delivered. With 10 bytes and
    // a buffer of 8, the calls deliver 8, then 2, then report the end.
    if (left == 0) {
        *count = 0;
        return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }
    *count = std::min(*count, left);
    std::memcpy(buffer, in.bytes.data() + in.position, *count);
    in.position += *count;
    return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus writeFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                          const FLAC__int32* const buffer[], void* data) {
    auto& in = *static_cast<Input*>(data);
    for (unsigned i = 0; i < frame->header.blocksize; ++i) {
        // Only channel 0 is kept, and each value is narrowed to 16 bits. The channel count and bit
        // depth are recorded separately in metadata().
        in.out.samples.push_back(static_cast<std::int16_t>(buffer[0][i]));
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* block, void* data) {
    auto& in = *static_cast<Input*>(data);
    if (block->type == FLAC__METADATA_TYPE_STREAMINFO) {
        in.out.sampleRate = block->data.stream_info.sample_rate;
        in.out.channels = block->data.stream_info.channels;
        in.out.bitsPerSample = block->data.stream_info.bits_per_sample;
        in.out.declaredSamples = block->data.stream_info.total_samples;
    }
}

void error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* data) {
    auto& in = *static_cast<Input*>(data);
    // libFLAC can resynchronise after an error and still finish normally, so the flag is kept for
    // decodeFlac to test. A later error replaces the text of an earlier one.
    in.failed = true;
    in.why = FLAC__StreamDecoderErrorStatusString[status];
}

struct DecoderDeleter {
    void operator()(FLAC__StreamDecoder* d) const { FLAC__stream_decoder_delete(d); }
};

} // namespace

std::optional<DecodedFlac> decodeFlac(std::span<const std::uint8_t> bytes, std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<DecodedFlac> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    std::unique_ptr<FLAC__StreamDecoder, DecoderDeleter> decoder(FLAC__stream_decoder_new());
    if (!decoder) {
        return fail("no decoder");
    }
    // Checking is off by default and can only be switched on before the decoder is initialised.
    FLAC__stream_decoder_set_md5_checking(decoder.get(), true);
    Input in;
    in.bytes = bytes;
    if (FLAC__stream_decoder_init_stream(decoder.get(), readBytes, nullptr, nullptr, nullptr,
                                         nullptr, writeFrame, metadata, error,
                                         &in) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
        return fail("decoder did not start");
    }
    const bool ok = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    // The MD5 verdict comes from finish, so it must run before the checks below. It also returns
    // true when the stream carries no signature.
    const bool md5ok = FLAC__stream_decoder_finish(decoder.get());
    if (!ok || in.failed) {
        return fail("not a valid FLAC stream" + (in.why.empty() ? "" : ": " + in.why));
    }
    if (!md5ok) {
        return fail("the FLAC stream's MD5 signature does not match its samples");
    }
    // Only metadata() sets the rate, so zero means no STREAMINFO block supplied one.
    if (in.out.sampleRate == 0) {
        return fail("the FLAC stream has no stream header");
    }
    // The result is a member of a local, so without the move its samples would be copied.
    return std::move(in.out);
}

} // namespace tarnivo::rigs
