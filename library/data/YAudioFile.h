#pragma once

#include "core/YString.h"

#include <cstdint>
#include <functional>

class YSampleBuffer;
class YStream;

// Shared helpers of the audio-file readers and the file-level loaders.

// Throws YException "Invalid file contents. " + text with code 256.
[[noreturn]] void ThrowInvalidFileContents(const char* text);

// Throws YException "Empty audio file." (code 0): every reader refuses a file that gives
// no channel or no sample.
[[noreturn]] void ThrowEmptyAudioFile();

// Refuses, before any sample memory is taken, a stream that decodes to more samples of all
// channels together than YSampleBuffer::MaxDecodedSamples (or a channel longer than a
// buffer holds): YException "The {form} data decodes to {n} samples ({frames} frames of
// {channels} channels), more than the {bound} samples one file may decode to. It has not
// been loaded." with code YErrorTooLarge. The file loaders put the file's name in place
// of "The {form} data".
void CheckDecodedSize(const char* form, int64_t frames, int32_t channels);

// Reads exactly count bytes or throws ThrowInvalidFileContents(failText).
void ReadAudioBytes(YStream& stream, void* buffer, int64_t count, const char* failText);

// Reads frameCount frames of interleaved sample bytes (channelCount samples of bits / 8
// bytes each) in pieces of about 64 KiB and converts each into the channels from sample
// index offset (ConvertSampleFrames), so that the file's bytes are never held whole.
// prepare, when given, turns each piece into the little-endian form first. A short read
// throws ThrowInvalidFileContents(failText).
void ReadSampleFrames(YStream& stream, float* const* channels, int32_t offset, int64_t frameCount, int32_t bits,
                      int32_t channelCount, bool floatSamples, const char* failText,
                      const std::function<void(uint8_t* bytes, int64_t count)>& prepare = {});

// The most chunks the WAV and AIFF readers walk through, and the WAV reader keeps: far
// more than any file holds. A damaged file of millions of empty chunks would otherwise
// hold its reader for minutes.
constexpr int32_t MaxAudioChunks = 1024;
// Counts one more chunk of a walk; beyond MaxAudioChunks throws "Invalid file contents.
// The file holds more than 1024 chunks.".
void CountAudioChunk(int32_t& walked);

// The bytes from the stream's position to its end (never negative).
int64_t GetRemainingBytes(YStream& stream);

// The extension of a path: the text after the last "." of its file name (the part after
// the last "\" or "/"), empty when the file name has none.
YString GetAudioFileExtension(const YString& path);

// Open a file stream for reading on the path, run the format's stream reader, close it.
// Each file is read within YSampleBuffer::MaxFileSize (YBoundedStream): a larger file is
// refused with "The audio file \"{path}\" is too large ..." (code YErrorTooLarge).
void LoadAIFFFile(YSampleBuffer& buffer, const YString& path);
void LoadYAFFile(YSampleBuffer& buffer, const YString& path);
void LoadFLACFile(YSampleBuffer& buffer, const YString& path, int32_t limit);
void LoadMP3File(YSampleBuffer& buffer, const YString& path);

// The stream readers of AIFF/AIFC and FLAC, and the FLAC writer.
void LoadAIFF(YSampleBuffer& buffer, YStream& stream);
// Decodes at most limit samples per channel; reaching the limit fails the load. Every
// frame lands at its own sample number. Damaged or missing frames, and samples that do
// not match the stream's MD5 signature, fail the load after the buffer has been filled
// with what decoded (silence where frames were lost, the end where the stream ended).
void LoadFLAC(YSampleBuffer& buffer, YStream& stream, int32_t limit);
// Encodes every channel as 16-bit FLAC (source bits below 24) or 24-bit FLAC, with the
// reader's scale, so integer sources come back unchanged; samples beyond full scale are
// clipped.
void SaveFLAC(const YSampleBuffer& buffer, YStream& stream);

// The samples root: the folder that users' sample files are found from. It starts empty;
// the window system's configuration sets it (falling back to the default samples folder
// when the configured folder does not exist). Any thread may read it.
YString GetSamplesRoot();
void SetSamplesRoot(const YString& root);
// The default samples folder: the parent of the program-files folder joined with "Samples".
YString GetDefaultSamplesFolder();
