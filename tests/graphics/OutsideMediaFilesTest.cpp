// The readers of pictures and sounds that a style, a skin or the user names, and the file
// copy: a file that reports no size and never ends, and a small file that claims far
// more than it holds, end their reader with its message (or, for a picture, as an empty
// one) and cost no more than the pieces the reader works in. Each reader runs in a
// process of its own, killed at its deadline or beyond its memory, so that a reader
// without bounds fails the test and nothing else.

#include "core/YException.h"
#include "data/YFile.h"
#include "data/YSampleBuffer.h"
#include "graphics/YBitmap.h"

#include "data/AudioTestFiles.h"
#include "support/ChildProcess.h"
#include "support/FileTestSupport.h"
#include "support/ImageFixtures.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr int64_t MiB = 1024 * 1024;
// What a reader may hold at most for these files: its pieces and buffers, never the file
// or a picture or sound the file only claims.
constexpr int64_t Allowance = 16 * MiB;

YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// The message of the action's YException, or "(none)".
std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const YException& failure)
    {
        return failure.GetMessage().ToUtf8();
    }
    return "(none)";
}

// Runs the reader of the file apart and expects it to end within the allowance, its
// failure saying the fragment ("(none)": it did not fail).
void ExpectEndsWithinAllowance(const std::function<void(const std::string& path)>& read, const std::string& path,
                               const char* said)
{
    const ChildOutcome outcome = RunApart(
        [&] {
            const std::string message = MessageOf([&] { read(path); });
            return message.find(said) != std::string::npos ? std::string() : "refused as: " + message;
        },
        Allowance);
    EXPECT_TRUE(outcome.ended) << (outcome.overCap ? "over its memory" : "not ended in time");
    EXPECT_LE(outcome.peak, Allowance);
    EXPECT_EQ(outcome.report, "");
}

// Loads the picture; one that holds pixels throws "a picture was read".
void LoadPicture(const std::string& path)
{
    YBitmap bitmap;
    bitmap.LoadImageFile(Text(path));
    if (!bitmap.IsEmpty())
        throw YException(YString("a picture was read"));
}
void LoadSound(const std::string& path) { YSampleBuffer().LoadFile(Text(path)); }

// A reader of a file by its name, and the fragment its refusal of an endless file says.
// A picture reader takes the file's first bytes, all zero, as an empty TGA picture: the
// last reader that LoadImageFile tries.
struct EndlessRow
{
    const char* file;
    std::function<void(const std::string& path)> read;
    const char* refusal;
};

const EndlessRow endlessRows[] = {
    {"skin.png", LoadPicture, "(none)"},
    {"skin.jpg", LoadPicture, "(none)"},
    {"skin.yimg", LoadPicture, "(none)"},
    {"skin.tga", LoadPicture, "(none)"},
    {"take.wav", LoadSound, "not a RIFF standard file"},
    {"take.aif", LoadSound, "AIFF"},
    {"take.yaf", LoadSound, "YAF"},
    {"take.flac", LoadSound, "Could not load FLAC file."},
    {"take.mp3", LoadSound, "is too large (more than 536870912 bytes are read)."},
    {"copied.bin",
     [](const std::string& path) { YFile::CopyFile(Text(path), Text(path + ".copy")); },
     "it changed while it was copied (it reported 0 bytes)"},
};
} // namespace

// A link to /proc/self/pagemap, which reports no size and gives 8 bytes for every page of
// the reader's address space (hundreds of gigabytes), under each reader's file name.
TEST(OutsideMediaFiles, AFileThatReportsNoSizeAndNeverEndsIsRefusedWithinItsBound)
{
    TemporaryFolder folder;
    for (const EndlessRow& row : endlessRows)
    {
        SCOPED_TRACE(row.file);
        const std::string path = folder.Native(row.file);
        MakeEndlessFile(path);
        ExpectEndsWithinAllowance(row.read, path, row.refusal);
        EXPECT_FALSE(folder.Has(std::string(row.file) + ".copy"));
    }
}

namespace
{
// A small file that claims a picture or sound far beyond what it holds, and what the
// reader says of it: a picture is refused before its pixels are allocated, and a sound
// file's list of other chunks ends at its bound, its samples kept.
struct ClaimRow
{
    const char* name;
    const char* file;
    std::function<std::string()> bytes;
    std::function<void(const std::string& path)> read;
    const char* refusal;
};

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Mono 16-bit samples, then a million empty chunks of eight bytes each.
std::string WavWithAMillionChunks()
{
    Bytes chunks;
    AppendChunk(chunks, "fmt ", WavFormat(1, 1, 44100, 16));
    AppendChunk(chunks, "data", Bytes(64, 0));
    for (int i = 0; i < 1000000; ++i)
        AppendChunk(chunks, "junk", Bytes());
    return AsText(RiffWave(chunks));
}

const ClaimRow claimRows[] = {
    {"a PNG header of 100000 x 100000 pixels", "claim.png", [] { return HeaderOnlyPNG(100000, 100000); }, LoadPicture,
     "Could not load image"},
    {"a JPEG frame of 60000 x 60000 pixels", "claim.jpg", [] { return JPEGAnnouncing(60000, 60000); }, LoadPicture,
     "Could not load image"},
    {"a run-length TGA of 65535 x 65535 pixels", "claim.tga",
     [] { return MakeTGA(TGAShape{65535, 65535, 32, true}, std::string(5, '\x7F')); }, LoadPicture,
     "Could not load image"},
    {"a WAV file of a million empty chunks after its samples", "chunks.wav", WavWithAMillionChunks,
     [](const std::string& path) {
         YSampleBuffer buffer;
         buffer.LoadFile(Text(path));
         if (buffer.GetLength() != 32)
             throw YException(YString("samples lost"));
     },
     "(none)"},
};
} // namespace

TEST(OutsideMediaFiles, ASmallFileClaimingFarMoreCostsNoMoreThanTheReadersPieces)
{
    TemporaryFolder folder;
    for (const ClaimRow& row : claimRows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = folder.Native(row.file);
        folder.WriteFile(row.file, row.bytes());
        ExpectEndsWithinAllowance(row.read, path, row.refusal);
    }
}
