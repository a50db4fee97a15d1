#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YAudioFile.h"
#include "data/YSampleBuffer.h"
#include "data/YStream.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t MaxFLACChannels = 8;
// More samples per byte than the densest frame can encode (65,535 samples in about a
// dozen bytes): a frame whose position lies beyond what the bytes read so far could
// hold claims a gap that no lost frames can explain.
constexpr int64_t MaxSamplesPerByte = 8192;

// The full-scale value of an integer width: the reader divides by it and the writer
// multiplies by it, so integer samples survive a load and a save unchanged.
double FullScale(int32_t bits)
{
    return std::ldexp(1.0, std::clamp(bits, 2, 32) - 1) - 1.0;
}

// One decode: the input, the decoded samples per channel (already as floats) and the
// stream description. A stream that announces its length decodes straight into a buffer
// of that length; one that does not, into growing arrays.
struct FLACDecoding
{
    YStream* stream = nullptr;
    YSampleBuffer* direct = nullptr; // of the announced length, silent until frames fill it
    std::vector<float> channelData[MaxFLACChannels];
    FLAC__uint64 totalSamples = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t bitsPerSample = 0;
    double factor = 0.0; // scales a decoded sample of bitsPerSample bits to -1..1
    int64_t limit = 0;
    int64_t decodedEnd = 0;   // one past the last sample any frame reached
    bool damagedFrames = false; // the decoder met a frame it could not use
    int64_t tooFarEnd = 0;      // where a stream of no announced length passed the bound

    // Where a frame's samples of channel c go, with room up to end; null when the frame
    // lies beyond the announced length.
    float* Target(int32_t c, int64_t end)
    {
        if (direct)
            return end <= direct->GetLength() ? direct->GetChannel(c) : nullptr;
        std::vector<float>& out = channelData[c];
        if (out.size() < size_t(end))
            out.resize(size_t(end)); // new samples are silence until a frame fills them
        return out.data();
    }
};

FLAC__StreamDecoderReadStatus ReadCallback(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data)
{
    auto* state = static_cast<FLACDecoding*>(data);
    if (*bytes == 0)
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    try
    {
        const int64_t read = state->stream->Read(buffer, int64_t(*bytes));
        *bytes = size_t(read);
        return read == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    catch (const YException&)
    {
        *bytes = 0;
        return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
    }
}

FLAC__StreamDecoderSeekStatus SeekCallback(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* data)
{
    try
    {
        static_cast<FLACDecoding*>(data)->stream->Seek(int64_t(offset), YStream::FromStart);
        return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }
}

FLAC__StreamDecoderTellStatus TellCallback(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data)
{
    *offset = FLAC__uint64(static_cast<FLACDecoding*>(data)->stream->GetPosition());
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

FLAC__StreamDecoderLengthStatus LengthCallback(const FLAC__StreamDecoder*, FLAC__uint64* length, void* data)
{
    *length = FLAC__uint64(static_cast<FLACDecoding*>(data)->stream->GetSize());
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

FLAC__bool EofCallback(const FLAC__StreamDecoder*, void* data)
{
    return static_cast<FLACDecoding*>(data)->stream->IsEndOfStream();
}

FLAC__StreamDecoderWriteStatus WriteCallback(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                             const FLAC__int32* const buffer[], void* data)
{
    auto* state = static_cast<FLACDecoding*>(data);
    if (state->channels <= 0)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT; // no STREAMINFO before the audio
    const int32_t blockSize = int32_t(frame->header.blocksize);
    // A frame may carry fewer channels than STREAMINFO announced: only those exist.
    const int32_t frameChannels = std::min(int32_t(frame->header.channels), state->channels);
    // Each frame goes to its own sample number, so a lost frame leaves a silent gap
    // instead of moving everything after it earlier.
    const FLAC__uint64 start = frame->header.number_type == FLAC__FRAME_NUMBER_TYPE_SAMPLE_NUMBER
                                   ? frame->header.number.sample_number
                                   : FLAC__uint64(frame->header.number.frame_number) * FLAC__uint64(blockSize);
    // A file that decodes to more than it announced, or to more than the buffer may
    // hold, is cut off here instead of exhausting memory.
    if (start > FLAC__uint64(YSampleBuffer::MaxDecodedSamples) ||
        int64_t(start) > (state->stream->GetPosition() + 1) * MaxSamplesPerByte)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    const int64_t end = int64_t(start) + blockSize;
    if (state->totalSamples && uint64_t(end) > state->totalSamples)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    if (end * state->channels > YSampleBuffer::MaxDecodedSamples)
    {
        state->tooFarEnd = end;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    for (int32_t c = 0; c < state->channels; ++c)
    {
        float* target = state->Target(c, end);
        if (!target)
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        target += start;
        if (c >= frameChannels)
        {
            std::fill(target, target + blockSize, 0.0f);
            continue;
        }
        const FLAC__int32* in = buffer[c];
        for (int32_t i = 0; i < blockSize; ++i)
            target[i] = float(double(in[i]) * state->factor);
    }
    state->decodedEnd = std::max(state->decodedEnd, end);
    return end >= state->limit ? FLAC__STREAM_DECODER_WRITE_STATUS_ABORT : FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void MetadataCallback(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data)
{
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
        return;
    auto* state = static_cast<FLACDecoding*>(data);
    const FLAC__StreamMetadata_StreamInfo& info = metadata->data.stream_info;
    if (info.total_samples)
        state->totalSamples = info.total_samples;
    if (info.sample_rate)
        state->sampleRate = int32_t(info.sample_rate);
    if (info.channels && info.channels <= MaxFLACChannels && state->channelData[0].empty())
        state->channels = int32_t(info.channels);
    if (info.bits_per_sample)
        state->bitsPerSample = int32_t(info.bits_per_sample);
    // Every width is scaled so that its largest positive value gives 1.0.
    state->factor = 1.0 / FullScale(state->bitsPerSample);
}

void ErrorCallback(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data)
{
    // The decoder goes on with the next frame it finds; the load reports the damage.
    static_cast<FLACDecoding*>(data)->damagedFrames = true;
}

FLAC__StreamEncoderWriteStatus EncoderWriteCallback(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                                    uint32_t, uint32_t, void* data)
{
    if (bytes == 0)
        return FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
    try
    {
        static_cast<YStream*>(data)->Write(buffer, int64_t(bytes));
        return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
    }
}

FLAC__StreamEncoderSeekStatus EncoderSeekCallback(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* data)
{
    try
    {
        static_cast<YStream*>(data)->Seek(int64_t(offset), YStream::FromStart);
        return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
    }
    catch (const YException&)
    {
        return FLAC__STREAM_ENCODER_SEEK_STATUS_UNSUPPORTED;
    }
}

FLAC__StreamEncoderTellStatus EncoderTellCallback(const FLAC__StreamEncoder*, FLAC__uint64* offset, void* data)
{
    *offset = FLAC__uint64(static_cast<YStream*>(data)->GetPosition());
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

// Owns an encoder for one call.
struct EncoderHolder
{
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    ~EncoderHolder()
    {
        if (encoder)
            FLAC__stream_encoder_delete(encoder);
    }
    [[noreturn]] void ThrowState(const char* text) const
    {
        const char* state = FLAC__StreamEncoderStateString[FLAC__stream_encoder_get_state(encoder)];
        throw YException(YString(), YFormat(YString("{0}{1}")).InsertArg(YString(text)).InsertArg(YString(state)),
                         YErrorGeneral);
    }
};

constexpr const char* FewerSamplesText = "The FLAC stream holds fewer samples than its header announces.";

// The outcome of one decoder's run over the stream.
struct FLACRun
{
    bool succeeded = false;
    bool signatureMatches = true;
};

// A stream that announces its length is refused before its samples take memory when
// that is too much, and otherwise gets a buffer of that length.
void PrepareAnnouncedLength(FLACDecoding& state, YSampleBuffer& decoded)
{
    if (state.totalSamples == 0 || state.channels <= 0 || state.sampleRate <= 0)
        return;
    const int64_t frames =
        std::min<int64_t>(int64_t(std::min<FLAC__uint64>(state.totalSamples, INT64_MAX)), state.limit);
    CheckDecodedSize("FLAC", frames, state.channels);
    decoded.SetSourceBits(state.bitsPerSample);
    decoded.Setup(state.channels, state.sampleRate, int32_t(frames), true);
    state.direct = &decoded;
}

// Decodes the whole stream into the state (or into decoded, for an announced length).
FLACRun DecodeStream(FLACDecoding& state, YSampleBuffer& decoded)
{
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    if (!decoder)
        throw YException(YString("Error allocating FLAC decoder."));
    FLAC__stream_decoder_set_md5_checking(decoder, true);
    if (FLAC__stream_decoder_init_stream(decoder, ReadCallback, SeekCallback, TellCallback, LengthCallback, EofCallback,
                                         WriteCallback, MetadataCallback, ErrorCallback,
                                         &state) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
    {
        FLAC__stream_decoder_delete(decoder);
        throw YException(YString("Error initializing FLAC decoder."));
    }
    FLACRun run;
    try
    {
        run.succeeded = FLAC__stream_decoder_process_until_end_of_metadata(decoder);
        if (run.succeeded)
            PrepareAnnouncedLength(state, decoded);
        run.succeeded = run.succeeded && FLAC__stream_decoder_process_until_end_of_stream(decoder);
        // Finishing compares the decoded samples with the stream's MD5 signature.
        run.signatureMatches = FLAC__stream_decoder_finish(decoder);
    }
    catch (...)
    {
        FLAC__stream_decoder_delete(decoder);
        throw;
    }
    FLAC__stream_decoder_delete(decoder);
    return run;
}

// Throws when the decoded stream's description cannot make a sample buffer.
void CheckStreamDescription(const FLACDecoding& state, bool succeeded)
{
    if (state.tooFarEnd > 0)
        CheckDecodedSize("FLAC", state.tooFarEnd, state.channels);
    if (!succeeded || state.bitsPerSample < 8 || state.bitsPerSample > 32 || state.sampleRate < 1 ||
        state.sampleRate > 9999999 || state.channels < 1 || state.channels > MaxFLACChannels)
        throw YException(YString("Could not load FLAC file."));
}

// Hands the first frames of the decoded samples to the buffer: the announced-length
// buffer's memory itself where it fits, else a copy into the buffer (reshaped if needed).
void StoreDecodedSamples(YSampleBuffer& buffer, FLACDecoding& state, YSampleBuffer& decoded, int64_t frames)
{
    buffer.SetSourceBits(state.bitsPerSample);
    buffer.SetFloatSource(false);
    const bool sameShape = state.channels == buffer.GetChannelCount() && frames == buffer.GetLength() &&
                           std::fabs(buffer.GetSampleRate() - state.sampleRate) < 1e-10;
    if (state.direct && frames == decoded.GetLength() && !sameShape)
    {
        // The decoded samples become the buffer's, without a copy.
        buffer.Free();
        buffer.SetSampleRate(state.sampleRate);
        buffer.TakeMemory(decoded);
        return;
    }
    if (!sameShape)
    {
        buffer.Free();
        buffer.SetSampleRate(state.sampleRate);
        buffer.Allocate(state.channels, int32_t(frames));
    }
    for (int32_t c = 0; c < state.channels; ++c)
        std::memcpy(buffer.GetChannel(c), state.direct ? decoded.GetChannel(c) : state.channelData[c].data(),
                    size_t(frames) * sizeof(float));
}
} // namespace

void LoadFLAC(YSampleBuffer& buffer, YStream& stream, int32_t limit)
{
    FLACDecoding state;
    state.stream = &stream;
    state.limit = std::min<int64_t>(limit, YSampleBuffer::MaxLength);
    YSampleBuffer decoded;
    const FLACRun run = DecodeStream(state, decoded);
    CheckStreamDescription(state, run.succeeded);

    // A stream that ends early keeps what decoded (the header's total is a claim, not
    // memory to fill); the shortfall is reported below.
    const int64_t frames = state.decodedEnd;
    const bool shortOfTotal = state.totalSamples > 0 && uint64_t(frames) != state.totalSamples;
    if (frames <= 0)
    {
        if (shortOfTotal)
            ThrowInvalidFileContents(FewerSamplesText);
        ThrowEmptyAudioFile();
    }
    StoreDecodedSamples(buffer, state, decoded, frames);

    // The samples stay in the buffer (lost frames silent); the damage is reported.
    if (state.damagedFrames)
        ThrowInvalidFileContents("Damaged FLAC frames were replaced by silence.");
    if (shortOfTotal)
        ThrowInvalidFileContents(FewerSamplesText);
    if (!run.signatureMatches)
        ThrowInvalidFileContents("The FLAC samples do not match the stream's MD5 signature.");
}

void SaveFLAC(const YSampleBuffer& buffer, YStream& stream)
{
    EncoderHolder holder;
    if (!holder.encoder)
        throw YException(YString("Error allocating FLAC encoder."));
    FLAC__StreamEncoder* encoder = holder.encoder;
    const int32_t channels = buffer.GetChannelCount();
    const bool wide = buffer.GetSourceBits() >= 24;
    const double rate = std::round(buffer.GetSampleRate());
    const bool accepted = FLAC__stream_encoder_set_verify(encoder, true) &&
                          FLAC__stream_encoder_set_compression_level(encoder, 8) &&
                          FLAC__stream_encoder_set_channels(encoder, uint32_t(channels)) &&
                          FLAC__stream_encoder_set_bits_per_sample(encoder, wide ? 24 : 16) &&
                          rate >= 0.0 && rate <= 4294967295.0 &&
                          FLAC__stream_encoder_set_sample_rate(encoder, uint32_t(rate)) &&
                          FLAC__stream_encoder_set_total_samples_estimate(encoder, FLAC__uint64(buffer.GetLength()));
    if (!accepted)
        throw YException(YString("Error initializing FLAC encoder."));
    const FLAC__StreamEncoderInitStatus status = FLAC__stream_encoder_init_stream(
        encoder, EncoderWriteCallback, EncoderSeekCallback, EncoderTellCallback, nullptr, &stream);
    if (status != FLAC__STREAM_ENCODER_INIT_STATUS_OK)
        throw YException(YString(), YFormat(YString("Error initializing FLAC encoder.{0}"))
                                        .InsertArg(YString(FLAC__StreamEncoderInitStatusString[status])),
                         YErrorGeneral);

    // The reader's scale: integer samples read from a file come back unchanged. Samples
    // beyond full scale are clipped to the width's range, never wrapped.
    const double scale = FullScale(wide ? 24 : 16);
    constexpr int32_t BlockSamples = 4096;
    FLAC__int32 block[BlockSamples];
    const int32_t framesPerCall = BlockSamples / channels;
    for (int32_t done = 0; done < buffer.GetLength();)
    {
        const int32_t n = std::min(framesPerCall, buffer.GetLength() - done);
        for (int32_t c = 0; c < channels; ++c)
        {
            const float* in = buffer.GetChannel(c) + done;
            for (int32_t i = 0; i < n; ++i)
            {
                const double v = std::nearbyint(double(in[i]) * scale);
                // A NaN becomes silence.
                block[i * channels + c] = v == v ? FLAC__int32(std::clamp(v, -scale - 1.0, scale)) : 0;
            }
        }
        if (!FLAC__stream_encoder_process_interleaved(encoder, block, uint32_t(n)))
            holder.ThrowState("Error encoding FLAC stream.");
        done += n;
    }
    if (!FLAC__stream_encoder_finish(encoder))
        holder.ThrowState("Error finishing FLAC stream.");
}
