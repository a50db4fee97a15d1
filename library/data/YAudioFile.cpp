/*
 * Picks the reader for an audio file by its extension, or tries the readers in turn when the
 * extension is not a known one, and holds the helpers that readers share for exact reads, chunk
 * counts and size limits. LoadFile hands the path to LoadWAV or to a file-level loader, and these
 * read through a YBoundedStream that refuses files beyond MaxFileSize. Failures travel as
 * YException; the code YErrorTooLarge ends the fallback chain at once, where other codes let the
 * next reader try. The samples root is separate process-wide state behind its own mutex.
 */
#include "data/YAudioFile.h"

#include "core/YBuffer.h"
#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "data/YDataPaths.h"
#include "core/YFormat.h"
#include "data/YCustomChunkList.h"
#include "data/YFile.h"
#include "data/YBoundedStream.h"
#include "data/YFileStream.h"
#include "data/YSampleBuffer.h"
#include "data/YSampleConversion.h"
#include "platform/YLibraryObject.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>

namespace
{
// Whether the extension starts with the given lower-case text (its whole length when
// whole is set), without regard to case.
bool ExtensionIs(const YString& extension, const char* text, bool whole = true)
{
    const YTextView view(text);
    // The length test has to come first because the comparison below covers only the length of
    // text: without it "wave" would pass for "wav". With whole off, "aiff" and "aifc" both match
    // "aif".
    if (whole ? extension.GetLength() != view.Length : extension.GetLength() < view.Length)
        return false;
    return CompareNoCase(extension.View(), view, view.Length) == 0;
}

// The forms the fallback chain tries, in its order.
enum class AudioForm
{
    None,
    WAV,
    AIFF,
    YAF,
    FLAC,
    MP3
};

// The form a file's first bytes claim; None when they claim none (MP3 has no magic).
AudioForm ClaimedAudioForm(const YString& path)
{
    // Zero-filled, so that a file of 4 to 11 bytes leaves zeros in the tail and cannot match a
    // form type at offset 8.
    uint8_t head[12] = {};
    try
    {
        YFileStream stream(path, YFileStream::ReadExisting);
        if (stream.Read(head, 12) < 4)
            return AudioForm::None;
    }
    catch (const YException&)
    {
        // A file that cannot be opened or read claims nothing here; the attempts of the chain then
        // meet the failure themselves.
        return AudioForm::None;
    }
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return AudioForm::WAV;
    if (std::memcmp(head, "FORM", 4) == 0 &&
        (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0))
        return AudioForm::AIFF;
    if (std::memcmp(head, "YAF1", 4) == 0)
        return AudioForm::YAF;
    if (std::memcmp(head, "fLaC", 4) == 0)
        return AudioForm::FLAC;
    return AudioForm::None;
}

// Runs the attempts of the fallback chain one after the other until one succeeds. The
// failure of the form the file claims to be is kept: it names the file's real fault.
class FallbackChain
{
public:
    explicit FallbackChain(AudioForm claimed) : claimed(claimed) {}

    // Returns false on a YException so that the caller's || chain moves on to the next form.
    // Exceptions of other types are not caught and end the chain.
    template <typename Attempt>
    bool TryLoad(AudioForm form, Attempt attempt)
    {
        try
        {
            attempt();
            return true;
        }
        catch (const YException& failure)
        {
            // A file beyond the bound is refused as it is: no other reader reads it again.
            if (failure.GetCode() == YErrorTooLarge)
                throw;
            // No attempt is made with the form None, so a file that claims nothing never stores a
            // failure and ends in the general message of ThrowFailure.
            if (form == claimed)
                claimedFailure = std::current_exception();
            return false;
        }
    }

    // After every attempt failed: the claimed form's failure, else "Unknown audio format".
    [[noreturn]] void ThrowFailure(const YString& path) const
    {
        if (claimedFailure)
            std::rethrow_exception(claimedFailure);
        throw YException(YString(), YFormat(YString("Unknown audio format {0}.")).InsertArg(path), YErrorGeneral);
    }

private:
    AudioForm claimed;
    std::exception_ptr claimedFailure;
};
}

void ThrowInvalidFileContents(const char* text)
{
    throw YException(YString(), YFormat(YString("Invalid file contents. {0}")).InsertArg(YString(text)), YErrorStream);
}

void ThrowEmptyAudioFile()
{
    throw YException(YString("Empty audio file."));
}

void CheckDecodedSize(const char* form, int64_t frames, int32_t channels)
{
    // Both limits are needed: a few long channels can break the first, while many channels of
    // permitted length can still break the second through their total.
    const int64_t bound = YSampleBuffer::MaxDecodedSamples;
    if (frames <= YSampleBuffer::MaxLength && frames * channels <= bound)
        return;
    throw YException(YString(),
                     YFormat("The {0} data decodes to {1} samples ({2} frames of {3} channels), more than the {4} "
                             "samples one file may decode to. It has not been loaded.")
                         .InsertArg(YString(form))
                         .ArgInt(frames * channels)
                         .ArgInt(frames)
                         .ArgInt(channels)
                         .ArgInt(bound)
                         .GetText(),
                     YErrorTooLarge);
}

void ReadAudioBytes(YStream& stream, void* buffer, int64_t count, const char* failText)
{
    if (stream.Read(buffer, count) != count)
        ThrowInvalidFileContents(failText);
}

void ReadSampleFrames(YStream& stream, float* const* channels, int32_t offset, int64_t frameCount, int32_t bits,
                      int32_t channelCount, bool floatSamples, const char* failText,
                      const std::function<void(uint8_t* bytes, int64_t count)>& prepare)
{
    // bits must be at least 8 and channelCount at least 1, or the division on the next line is by
    // zero. 16-bit stereo gives 4 bytes a frame and 16384 frames a piece; 24-bit stereo gives 6
    // bytes and 10922 frames, 65532 bytes in all, so a piece never splits a frame.
    const int64_t frameBytes = int64_t(channelCount) * (bits / 8);
    // A single frame wider than 65536 bytes would give 0 frames a piece and a loop that never
    // ends, hence the minimum of 1.
    const int64_t pieceFrames = std::max<int64_t>(1, 65536 / frameBytes);
    YBuffer piece;
    // Sized for the largest piece, or for the whole data when that is smaller; the buffer is
    // reused by each round.
    piece.Resize(std::min(frameCount, pieceFrames) * frameBytes);
    for (int64_t done = 0; done < frameCount;)
    {
        const int64_t frames = std::min(frameCount - done, pieceFrames);
        ReadAudioBytes(stream, piece.GetData(), frames * frameBytes, failText);
        // Runs before the conversion, on exactly the bytes just read; the last piece may be
        // shorter than the buffer, whose remainder still holds old bytes.
        if (prepare)
            prepare(piece.GetData(), frames * frameBytes);
        ConvertSampleFrames(channels, offset + int32_t(done), piece.GetData(), frames, bits, channelCount, floatSamples,
                            0);
        done += frames;
    }
}

void CountAudioChunk(int32_t& walked)
{
    // Counts before it compares: starting from 0, the 1024th chunk passes and the 1025th throws.
    if (++walked > MaxAudioChunks)
        ThrowInvalidFileContents("The file holds more than 1024 chunks.");
}

int64_t GetRemainingBytes(YStream& stream)
{
    // A seek may have put the position beyond the end, which would make the difference negative.
    const int64_t remaining = stream.GetSize() - stream.GetPosition();
    return remaining > 0 ? remaining : 0;
}

YString GetAudioFileExtension(const YString& path)
{
    // 0 means that no separator has been found yet; a separator at index 0 already gives 1, so the
    // two cases stay distinct.
    int32_t nameStart = 0;
    for (int32_t i = path.GetLength() - 1; i >= 0 && nameStart == 0; --i)
        if (path[i] == u'\\')
            nameStart = i + 1;
    for (int32_t i = path.GetLength() - 1; i >= 0 && nameStart == 0; --i)
        if (path[i] == u'/')
            nameStart = i + 1;
    // Stops at the start of the file name, so a dot in a folder name does not count:
    // "C:\kits.old\kick" gives an empty text. "kick.tar.wav" gives "wav", and a name ending in a
    // dot gives an empty text as well.
    for (int32_t i = path.GetLength() - 1; i >= nameStart; --i)
        if (path[i] == u'.')
            return path.Mid(i + 1, path.GetLength() - i - 1);
    return YString();
}

namespace
{
// Runs the stream reader on the file, read within the bound of audio files. A decoder's
// refusal of what the data would decode to names the file.
void ReadAudioFile(const YString& path, const std::function<void(YStream&)>& reader)
{
    YBoundedStream file(path, YSampleBuffer::MaxFileSize, "audio file");
    try
    {
        file.Decode(reader);
    }
    catch (const YException& failure)
    {
        const YString message = failure.GetMessage();
        // These prefixes must match the start of the decoders' messages, such as the one
        // CheckDecodedSize builds from its form name. "The MP3 data decodes to ..." loses its
        // first 13 characters and becomes "The audio file "{path}" decodes to ...". The prefixes
        // are plain ASCII, so their byte count also serves as a character count in Mid.
        for (const char* form : {"The MP3 data ", "The FLAC data "})
        {
            const int32_t length = int32_t(std::strlen(form));
            if (failure.GetCode() == YErrorTooLarge && message.GetLength() > length &&
                message.ToUtf8().compare(0, size_t(length), form) == 0)
                throw YException(YString(),
                                 YString("The audio file \"") + path + "\" " +
                                     message.Mid(length, message.GetLength() - length),
                                 YErrorTooLarge);
        }
        // Other failures go on unchanged, among them the bounded stream's own refusal, which
        // already names the file.
        throw;
    }
}
} // namespace

void LoadAIFFFile(YSampleBuffer& buffer, const YString& path)
{
    ReadAudioFile(path, [&](YStream& stream) { LoadAIFF(buffer, stream); });
}

void LoadYAFFile(YSampleBuffer& buffer, const YString& path)
{
    ReadAudioFile(path, [&](YStream& stream) { buffer.LoadYAF(stream); });
}

void LoadFLACFile(YSampleBuffer& buffer, const YString& path, int32_t limit)
{
    ReadAudioFile(path, [&](YStream& stream) { LoadFLAC(buffer, stream, limit); });
}

void LoadMP3File(YSampleBuffer& buffer, const YString& path)
{
    ReadAudioFile(path, [&](YStream& stream) { buffer.LoadMP3(stream); });
}

// Loads the samples first and then walks the same stream again for its custom chunks. Only the
// first pass can fail the load through a YException of its reader; the result is what ReadWAV
// reported, whatever happens to the chunks.
bool YSampleBuffer::LoadWAV(const YString& path, bool takeCutData)
{
    YBoundedStream stream(path, MaxFileSize, "audio file");
    bool cut = false;
    stream.Decode([&](YStream& file) { cut = ReadWAV(file, takeCutData); });
    try
    {
        // The sample reader leaves the position wherever it stopped, while the chunk list is read
        // from the start of the file.
        stream.Seek(0, YStream::FromStart);
        SetCustomChunks(new YCustomChunkList);
        customChunks->Read(stream);
    }
    catch (const YException&)
    {
        // The samples are loaded; the chunks read so far stay in the list.
    }
    catch (...)
    {
        ReportSystemException(YTextView("Load custom chunks"));
    }
    return cut;
}

// A known extension is final: a file named .wav that holds FLAC data fails with the WAV reader's
// error and never enters the fallback chain.
void YSampleBuffer::LoadFile(const YString& path)
{
    const YString extension = GetAudioFileExtension(path);
    if (ExtensionIs(extension, "wav"))
    {
        LoadWAV(path);
        return;
    }
    if (ExtensionIs(extension, "aif", false))
        return LoadAIFFFile(*this, path);
    if (ExtensionIs(extension, "yaf"))
        return LoadYAFFile(*this, path);
    if (ExtensionIs(extension, "flac"))
        return LoadFLACFile(*this, path, INT32_MAX);
    if (ExtensionIs(extension, "mp3"))
        return LoadMP3File(*this, path);

    // Every reader refuses a file that gives no sample, so a chain that succeeds has
    // loaded at least one.
    const bool mpeg = ExtensionIs(extension, "mpg") || ExtensionIs(extension, "mpeg");
    // The first bytes do not change the order of the attempts; they only decide whose failure is
    // reported if all of them fail.
    FallbackChain chain(ClaimedAudioForm(path));
    // The || stops at the first success. The MP3 reader is tried only for "mpg" and "mpeg", so a
    // file with any other unknown extension is never read as MP3.
    const bool loaded = chain.TryLoad(AudioForm::WAV, [&] { LoadWAV(path); }) ||
                        chain.TryLoad(AudioForm::AIFF, [&] { LoadAIFFFile(*this, path); }) ||
                        chain.TryLoad(AudioForm::YAF, [&] { LoadYAFFile(*this, path); }) ||
                        chain.TryLoad(AudioForm::FLAC, [&] { LoadFLACFile(*this, path, INT32_MAX); }) ||
                        (mpeg && chain.TryLoad(AudioForm::MP3, [&] { LoadMP3File(*this, path); }));
    if (!loaded)
        chain.ThrowFailure(path);
}

namespace
{
std::mutex g_SamplesRootLock;
// Made on first use, freed at the library's end.
constinit YLibraryObject<YString> g_SamplesRoot;
} // namespace

YString GetSamplesRoot()
{
    std::lock_guard<std::mutex> hold(g_SamplesRootLock);
    // The result is constructed before the lock is released, and it is returned by value so that
    // no caller keeps a reference to the guarded text.
    return g_SamplesRoot.Get();
}

void SetSamplesRoot(const YString& root)
{
    std::lock_guard<std::mutex> hold(g_SamplesRootLock);
    g_SamplesRoot.Get() = root;
}

YString GetDefaultSamplesFolder()
{
    // With program files in "C:\Program Files" this gives "C:\Samples".
    return YFile::JoinPath(YFile::GetParentPath(GetSpecialFolderPath(SpecialFolderProgramFiles)), YString("Samples"));
}
