#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>

class YCustomChunkList;
class YStream;

// A block of audio: one array of 32-bit floats per channel, with the sample rate and a
// short description of the file the samples came from.
//
// Owned channel memory has one zeroed guard slot before sample 0 and three after the
// last sample, so interpolators may read a little past either end. Borrowed memory
// (Attach, AttachSection) is never freed by the buffer.
//
// While the buffer holds memory, it has exactly one channel pointer per channel; an
// empty buffer (after Free or Detach) has no channels at all, so code that loops over
// the channel count never meets a missing pointer.
class YSampleBuffer
{
public:
    enum Flags : uint8_t
    {
        FlagNotOwned = 1,     // the channel memory belongs to someone else
        FlagFloatSource = 2,  // the file held IEEE floating-point samples
        FlagShortStorage = 4  // the channel arrays hold 16-bit integers
    };

    // The most samples per channel any reader or Allocate accepts: the block of a
    // channel, its guard slots included, must stay addressable by 32-bit indices.
    static constexpr int32_t MaxLength = INT32_MAX - 16;
    // The most channels a file reader accepts: more than any layout the plug-ins process,
    // few enough that a damaged header cannot ask for thousands of channel blocks.
    static constexpr int32_t MaxChannels = 64;
    // The most bytes an audio file is read for: what a RIFF or AIFF form can hold (a
    // 32-bit size after its 8-byte header), more than any FLAC or MP3 file the readers
    // decode. The readers take samples in pieces, so they hold the buffer they fill and
    // little more.
    static constexpr int64_t MaxFileSize = (int64_t(1) << 32) + 8;
    // The most samples of all channels together that a compressed file (FLAC, MP3) may
    // decode to: 1 GiB of floats. Its readers count what a file decodes to before they
    // take memory for it, and refuse a file beyond this; tests may lower it.
    static int64_t MaxDecodedSamples;

    YSampleBuffer();
    YSampleBuffer(const YSampleBuffer&) = delete;
    YSampleBuffer& operator=(const YSampleBuffer&) = delete;
    ~YSampleBuffer();

    int32_t GetChannelCount() const { return channelCount; }
    int32_t GetLength() const { return length; }
    int32_t GetAllocatedLength() const { return allocatedLength; }
    double GetSampleRate() const { return sampleRate; }
    void SetSampleRate(double rate) { sampleRate = rate; }
    int32_t GetSourceBits() const { return sourceBits; }
    void SetSourceBits(int32_t bits) { sourceBits = bits; }
    bool IsFloatSource() const { return (flags & FlagFloatSource) != 0; }
    void SetFloatSource(bool on);
    bool IsOwned() const { return (flags & FlagNotOwned) == 0; }
    bool HasShortStorage() const { return (flags & FlagShortStorage) != 0; }
    void SetShortStorage(bool on);
    // Reserved capacity in samples: above 0, every channel block is carved from address
    // space reserved for that many samples, so it can later grow in place.
    int32_t GetReservedCapacity() const { return reservedCapacity; }
    void SetReservedCapacity(int32_t samples) { reservedCapacity = samples; }
    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }

    float* GetChannel(int32_t channel) { return channels[channel]; }
    const float* GetChannel(int32_t channel) const { return channels[channel]; }
    float* const* GetChannels() { return channels.GetData(); }
    int32_t GetPointerCapacity() const { return channels.GetCapacity(); }
    bool UsesInlinePointers() const { return channels.UsesInlineRoom(); }

    // The chunks of the last WAV file read other than its format and data; null when none.
    YCustomChunkList* GetCustomChunks() { return customChunks; }
    // Installs a new list (the buffer owns it), deleting the old one.
    void SetCustomChunks(YCustomChunkList* list);

    // Releases owned memory and the custom chunks; the buffer is empty (no channels,
    // length 0) and owns nothing. The rate, source description and name stay.
    void Free();
    // Owned, zero-guarded memory for that many channels and samples; nothing happens
    // when the buffer already holds exactly that shape. The samples are not cleared.
    void Allocate(int32_t channelCount, int32_t length);
    // Allocates the block of one channel and sets its pointers.
    void AllocateChannel(int32_t channel, int32_t length);
    // Reallocates when channels, length or rate differ; optionally zeroes the samples.
    void Setup(int32_t channelCount, double rate, int32_t length, bool clear);
    // Borrows caller memory: channel i starts offset samples after pointers[i].
    void Attach(float* const* pointers, int32_t channelCount, int32_t length, int32_t offset);
    // Borrows the section of another buffer that starts offset samples in.
    void AttachSection(const YSampleBuffer& source, int32_t maximumLength, int32_t offset);
    // Forgets borrowed memory without freeing it.
    void Detach();
    // Takes over another buffer's owned channel memory; the other buffer is left empty.
    void TakeMemory(YSampleBuffer& other);

    // Every channel stretched or squeezed to the new length, by windowed-sinc
    // interpolation in high quality; scaleByRatio multiplies by old / new length.
    void ResampleToLength(int32_t newLength, bool highQuality, bool scaleByRatio);

    // Loads an audio file chosen by its extension; unknown extensions try every reader
    // and, when all fail, report the failure of the form the file's first bytes claim.
    // A file beyond MaxFileSize is refused by the first reader (YAudioFile.h).
    void LoadFile(const YString& path);
    // Loads the samples of a WAV file, then keeps its other chunks. With takeCutData a file
    // cut short or streamed gives the whole frames it holds (YWAVReader); answers whether
    // its data chunk held fewer bytes than it claims.
    bool LoadWAV(const YString& path, bool takeCutData = false);
    // The stream readers; each replaces the buffer's contents. A file that gives no
    // sample is refused with "Empty audio file.". LoadMP3 skips an encoder's info frame
    // and trims the encoder delay and padding it announces; it hands the stream to the
    // decoder in pieces and refuses one of more than 512 MiB (YErrorTooLarge). It counts
    // the samples of the frames from their headers first, refuses a stream that decodes
    // too far (CheckDecodedSize) and decodes the rest straight into the buffer.
    bool ReadWAV(YStream& stream, bool takeCutData = false);
    void LoadYAF(YStream& stream);
    void LoadMP3(YStream& stream);

private:
    // Brings both pointer arrays to n null entries.
    void ResizePointers(int32_t n);
    void ReleaseChannelMemory();
    void DeleteCustomChunks();

    using PointerArray = YArray<float*, 2, YHeapKind::Aligned>;
    using BlockArray = YArray<void*, 2, YHeapKind::Aligned>;

    PointerArray channels;
    BlockArray blocks;
    int32_t length = 0;
    double sampleRate = 48000.0;
    int32_t channelCount = 0;
    int32_t allocatedLength = 0;
    int32_t reservedCapacity = 0;
    YCustomChunkList* customChunks = nullptr;
    int32_t sourceBits = 32;
    uint8_t flags = FlagFloatSource;
    YString name;
};
