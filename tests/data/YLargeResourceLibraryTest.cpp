/*
 * Writes archives, reads them back, damages them and restores files from them. An archive is the
 * resource bytes, a definition tree and a 28-byte tail: 16 bytes of MD5 digest, a 64-bit
 * definition size and 32-bit flags, both little-endian. WriteArchive takes the contents from a
 * MemoryProvider, and ExpectContents compares them with what both ways of reading return.
 * HandMadeArchive and ArchiveWithDefinition go round the normal writing path to produce damaged or
 * extreme input. A library needs Open or ReadDefinition before OpenItem or ExtractFiles.
 */
#include "data/YLargeResourceLibrary.h"

#include "core/YHashedString.h"
#include "core/YStringArray.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YMD5Stream.h"
#include "data/YResourceSourceProvider.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "StreamTestSupport.h"

namespace
{
// Files below a temporary folder.
void WriteFile(const TemporaryFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
    std::ofstream(folder.File(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             std::streamsize(bytes.size()));
}

std::string ReadFile(const TemporaryFolder& folder, const std::string& name)
{
    std::ifstream file(folder.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

YString PathOf(const TemporaryFolder& folder, const std::string& name)
{
    return YString::FromUtf8(folder.File(name).c_str());
}

const YHashedString kPath("path");
// filestart is the resource's offset in the archive. filesize is the number of bytes it gives when
// read, so for a compressed resource it is the size before compression.
const YHashedString kFileStart("filestart");
const YHashedString kFileSize("filesize");

// Gives the same bytes for the same count and seed. In each run of 300 the first 150 cycle through
// a to e, and the rest take the top byte of a simple generator, so compressors meet both easy and
// hard stretches. Position 7 holds 'c', since 7 % 5 is 2. The unsigned multiplication wraps, which
// is well defined.
std::string Noise(size_t count, uint32_t seed)
{
    std::string bytes(count, ' ');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (i % 300 < 150) ? char('a' + i % 5) : char((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

// Resources kept in memory, one per "path"; a path listed in failing gives a stream
// that fails when read.
class MemoryProvider : public YResourceSourceProvider
{
public:
    std::map<std::string, std::string> Contents;
    std::string Failing;

    // Null stands for an element without a resource. The writer then adds no filestart to the
    // node, as ExpectContents checks for the "dir" element.
    std::unique_ptr<YStream> OpenSource(const YString&, YDataNode& node) override
    {
        const std::string path = node.GetAttributeText(kPath, YString()).ToUtf8();
        if (!Failing.empty() && path == Failing)
            return std::make_unique<FailingStream>();
        auto found = Contents.find(path);
        if (found == Contents.end())
            return nullptr;
        auto stream = std::make_unique<YMemoryStream>();
        stream->Write(found->second.data(), int64_t(found->second.size()));
        // Writing left the position at the end, and a reader would get nothing from there.
        stream->Seek(0, YStream::FromStart);
        return stream;
    }

private:
    class FailingStream : public YStream
    {
    public:
        // The stream opens normally and throws only when read, so the failure strikes while the
        // archive is already being written.
        int64_t Read(void*, int64_t) override { throw YException(YString("The disk is unreadable."), 256); }
    };
};

// A definition with one "file" element per path, and a "dir" element without a resource.
void MakeDefinition(YDataNode& root, const std::vector<std::string>& paths)
{
    root.SetName(YString("PresetBackup"));
    // This element comes first, so a walk over the files alone starts at the second sub-item.
    root.AddSubItem(YString("dir"))->SetAttribute(kPath, YVariant(YString("Folder")));
    for (const std::string& path : paths)
        root.AddSubItem(YString("file"))->SetAttribute(kPath, YVariant(YString::FromUtf8(path.c_str())));
}

std::vector<uint8_t> WriteArchive(YDataNode& root, MemoryProvider& provider, uint32_t flags)
{
    YMemoryStream out;
    // The base path has no effect here, because MemoryProvider ignores the first argument of
    // OpenSource.
    YLargeResourceLibrary::Write(YString("/base"), root, out, provider, flags);
    return BytesOf(out);
}

// Reads every resource of the archive, from memory without a mapping and from a mapped
// file, and compares it with the provider's content.
void ExpectContents(const std::vector<uint8_t>& archive, const MemoryProvider& provider, uint32_t flags)
{
    TemporaryFolder folder;
    WriteFile(folder, "a.presetbackup", archive);
    for (bool mapped : {false, true})
    {
        SCOPED_TRACE(mapped ? "mapped" : "stream");
        YLargeResourceLibrary library;
        YMemoryStream stream;
        // The stream reads the archive's own bytes, and the library reads its items through the
        // stream, so both have to stay alive during the loop below.
        stream.AttachBuffer(archive.data(), int64_t(archive.size()));
        if (mapped)
            library.Open(PathOf(folder, "a.presetbackup"));
        else
            library.ReadDefinition(stream);
        EXPECT_EQ(library.GetFlags(), flags);
        EXPECT_EQ(library.GetName().ToUtf8(), "PresetBackup");
        size_t found = 0;
        for (YDataNode* node = library.GetFirstSubItem(); node; node = node->GetNext())
        {
            const std::string path = node->GetAttributeText(kPath, YString()).ToUtf8();
            auto content = provider.Contents.find(path);
            if (content == provider.Contents.end())
            {
                // An element unknown to the provider must not carry a position, or a reader would
                // take it for a resource.
                EXPECT_FALSE(node->HasAttribute(kFileStart)) << path;
                continue;
            }
            ++found;
            EXPECT_EQ(node->GetRequiredAttribute(kFileSize).ToInt64(), int64_t(content->second.size()));
            std::unique_ptr<YLargeResourceStream> item = library.OpenItem(*node);
            EXPECT_EQ(ReadRest(item->GetStream()), content->second) << path;
            char more = 0;
            // One more read that returns 0 shows that the item ends exactly at its size and does
            // not run on into the next resource.
            EXPECT_EQ(item->GetStream().Read(&more, 1), 0);
        }
        // The loop alone would not notice elements missing from the definition, so the number of
        // resources found is compared too.
        EXPECT_EQ(found, provider.Contents.size());
    }
}

// An archive written by hand: the resource bytes, then a definition whose single "file"
// element places the resource as given.
std::vector<uint8_t> HandMadeArchive(const std::string& resources, int64_t fileStart, int64_t fileSize,
                                     uint32_t flags)
{
    // The position and size go into the definition unchecked, which lets tests claim places
    // outside the resources.
    YMemoryStream out;
    out.Write(resources.data(), int64_t(resources.size()));
    YDataNode root(YString("PresetBackup"));
    YDataNode* file = root.AddSubItem(YString("file"));
    file->SetAttribute(kPath, YVariant(YString("x.presets")));
    file->SetAttribute(kFileStart, YVariant(fileStart));
    file->SetAttribute(kFileSize, YVariant(fileSize));
    YLargeResourceLibrary::WriteDefinition(root, out, flags);
    return BytesOf(out);
}

// An archive whose definition region holds the bytes as given, with a matching digest.
std::vector<uint8_t> ArchiveWithDefinition(const std::string& stored, const std::string& digested, uint32_t flags)
{
    YMemoryStream out;
    out.Write(stored.data(), int64_t(stored.size()));
    // The digest covers the definition before compression. For a compressed definition the caller
    // passes the packed bytes as stored and the plain ones as digested.
    YMD5Stream md5;
    md5.Write(digested.data(), int64_t(digested.size()));
    md5.Finish();
    md5.Digest(out);
    // The order of the tail is fixed: digest, size, flags. Readers find it by counting back from
    // the end of the file.
    WriteUInt64LE(out, stored.size());
    WriteUInt32LE(out, flags);
    return BytesOf(out);
}

void ReadDefinitionOf(const std::vector<uint8_t>& archive)
{
    YLargeResourceLibrary library;
    YMemoryStream stream;
    stream.AttachBuffer(archive.data(), int64_t(archive.size()));
    library.ReadDefinition(stream);
}
} // namespace

TEST(YLargeResourceLibrary, EveryFlagCombinationReadsBackWhatWasWritten)
{
    for (uint32_t flags : {0u, 1u, 2u, 3u, 1u | 8u, 3u | 8u, 1u | 4u, 3u | 4u, 3u | 4u | 8u, 3u | 16u, 3u | 8u | 16u})
    {
        SCOPED_TRACE(flags);
        // More than one batch of tasks with zlib; bzip2 is slow to start, so fewer there.
        const int count = (flags & YLargeResourceLibrary::UseBzip2) ? 5 : YLargeResourceLibrary::TaskBatchSize + 5;
        MemoryProvider provider;
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
        {
            paths.push_back("Product" + std::to_string(i % 3) + "\\Type" + std::to_string(i) + ".presets");
            // The size grows by 37 per resource and starts at 0, so each round also contains an
            // empty resource.
            provider.Contents[paths.back()] = Noise(size_t(i * 37), uint32_t(i));
        }
        paths.push_back("big.presets");
        provider.Contents["big.presets"] = Noise(200000, 99); // several 64 KiB pieces
        YDataNode root;
        MakeDefinition(root, paths);
        ExpectContents(WriteArchive(root, provider, flags), provider, flags);
    }
}

TEST(YLargeResourceLibrary, TaskAndSequentialWritersStoreTheSameResources)
{
    MemoryProvider provider;
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i)
    {
        paths.push_back("p" + std::to_string(i));
        // Sizes run from 1000 to 96000 bytes, so tasks may finish in another order than they were
        // started.
        provider.Contents[paths.back()] = Noise(size_t(1000 + i * 5000), uint32_t(i));
    }
    YDataNode withTasks;
    // Writing stores positions in the nodes, so each run needs a tree of its own.
    YDataNode sequential;
    MakeDefinition(withTasks, paths);
    MakeDefinition(sequential, paths);
    ExpectContents(WriteArchive(withTasks, provider, 3), provider, 3);
    ExpectContents(WriteArchive(sequential, provider, 3 | 8), provider, 3 | 8);
    // Sequential resources lie in walk order.
    int64_t previous = -1;
    for (YDataNode* node = sequential.GetFirstSubItem()->GetNext(); node; node = node->GetNext())
    {
        const int64_t start = node->GetRequiredAttribute(kFileStart).ToInt64();
        // Rising offsets are expected only with flag 8. For the archive written by tasks just the
        // contents are compared.
        EXPECT_GT(start, previous);
        previous = start;
    }
}

TEST(YLargeResourceLibrary, EmptyArchivesAndEmptyResources)
{
    MemoryProvider provider;
    YDataNode root;
    // The provider does not know this path, so the archive consists of a definition without any
    // resource.
    MakeDefinition(root, {"none.presets"});
    ExpectContents(WriteArchive(root, provider, 3), provider, 3);

    // An empty resource differs from a missing one: it has a position and a size of 0, and it
    // opens as a stream that ends at once.
    provider.Contents["zero.presets"] = "";
    YDataNode withEmpty;
    MakeDefinition(withEmpty, {"zero.presets"});
    ExpectContents(WriteArchive(withEmpty, provider, 1), provider, 1);
}

TEST(YLargeResourceLibrary, ItemStreamsStopAtTheirSizeAndRefuseToSeek)
{
    const std::string resources = "0123456789";
    // Start 2 and size 3 cover bytes 2 to 4, "234". The digits behind them show whether a read of
    // 8 bytes runs past the item.
    const std::vector<uint8_t> archive = HandMadeArchive(resources, 2, 3, 0);
    YLargeResourceLibrary library;
    YMemoryStream stream;
    stream.AttachBuffer(archive.data(), int64_t(archive.size()));
    library.ReadDefinition(stream);
    std::unique_ptr<YLargeResourceStream> item = library.OpenItem(*library.GetFirstSubItem());
    char bytes[8] = {};
    EXPECT_EQ(item->GetStream().Read(bytes, 8), 3);
    EXPECT_EQ(std::string(bytes, 3), "234");
    EXPECT_EQ(item->GetStream().Read(bytes, 8), 0);
    ExpectYException([&] { item->GetStream().Seek(0, YStream::FromStart); },
                     "Seeking operation is forbidden for the size-stream.", 256);
}

TEST(YLargeResourceLibrary, DefinitionSizeLimitIsTwoMebibytes)
{
    // A plain XML definition padded to exactly the limit opens.
    std::string xml = "<PresetBackup><file path=\"a\"/></PresetBackup>";
    // White space after the root element is valid XML, so the padding changes the size but not the
    // tree.
    xml += std::string(size_t(YLargeResourceLibrary::MaxDefinitionSize) - xml.size(), ' ');
    YLargeResourceLibrary library;
    std::vector<uint8_t> archive = ArchiveWithDefinition(xml, xml, 0);
    YMemoryStream stream;
    stream.AttachBuffer(archive.data(), int64_t(archive.size()));
    library.ReadDefinition(stream);
    EXPECT_EQ(library.GetSubItemCount(), 1);

    // One more space gives 2 * 1024 * 1024 + 1 = 2097153 bytes, the first size to be refused.
    xml += ' ';
    ExpectYException([&] { ReadDefinitionOf(ArchiveWithDefinition(xml, xml, 0)); },
                     "Invalid large resource library format (incorrect definition size 2097153).", 0);
}

TEST(YLargeResourceLibrary, DamagedArchivesFailCleanly)
{
    MemoryProvider provider;
    provider.Contents["a.presets"] = Noise(3000, 1);
    for (uint32_t flags : {0u, 3u})
    {
        SCOPED_TRACE(flags);
        YDataNode root;
        MakeDefinition(root, {"a.presets"});
        const std::vector<uint8_t> good = WriteArchive(root, provider, flags);
        // The size field starts 12 bytes before the end, in front of the 4 bytes of flags. Its two
        // low bytes are enough for a definition this small.
        const size_t definitionSize = size_t(good[good.size() - 12]) | size_t(good[good.size() - 11]) << 8;
        const size_t definitionStart = good.size() - 28 - definitionSize;

        // Any changed byte of the definition or of the digest is noticed.
        for (size_t at = definitionStart; at < good.size() - 12; ++at)
        {
            std::vector<uint8_t> damaged = good;
            damaged[at] ^= 0xFF;
            // Only the exception is expected here, not its text, since a damaged compressed
            // definition may fail to unpack before its digest is compared.
            EXPECT_THROW(ReadDefinitionOf(damaged), YException) << "byte " << at << " of " << good.size() << " from " << definitionStart;
        }
        std::vector<uint8_t> digest = good;
        // A change in the digest alone leaves the definition readable, so this always ends in the
        // digest comparison and its message.
        digest[good.size() - 28] ^= 1;
        ExpectYException([&] { ReadDefinitionOf(digest); }, "Resource library file is corrupt.", 0);

        // Sizes that do not fit the file.
        ExpectYException([&] { ReadDefinitionOf(std::vector<uint8_t>(good.end() - 27, good.end())); },
                         "Could not read the required data from stream.", 256);
        std::vector<uint8_t> tooLong = good;
        // At most good.size() - 28 bytes lie in front of the tail, so this is the smallest size
        // that cannot fit.
        const uint64_t claimed = good.size() - 27;
        for (int i = 0; i < 8; ++i)
            tooLong[good.size() - 12 + size_t(i)] = uint8_t(claimed >> (8 * i));
        ExpectYException([&] { ReadDefinitionOf(tooLong); },
                         "Invalid large resource library format (incorrect definition size " +
                             std::to_string(claimed) + ").",
                         0);
        // Eight bytes of 0xFF are -1 as a signed number. The message shows that the size is
        // treated as unsigned and refused as too large.
        std::vector<uint8_t> huge = good;
        for (int i = 0; i < 8; ++i)
            huge[good.size() - 12 + size_t(i)] = 0xFF;
        ExpectYException([&] { ReadDefinitionOf(huge); },
                         "Invalid large resource library format (incorrect definition size 18446744073709551615).", 0);
    }
}

TEST(YLargeResourceLibrary, CompressedDefinitionInflatesNoFurtherThanTheTreeLimit)
{
    // Four MiB of zeros pack into a few KiB, far below the limit for a stored definition, so only
    // the limit on unpacked data can stop them.
    const std::string zeros(4 << 20, '\0');
    const int64_t saved = YDataNode::MaxDataSize;
    // The limit is static and shared by the whole process, so it is put back at the end for the
    // tests that follow.
    YDataNode::MaxDataSize = 1 << 20;
    ExpectYException([&] { ReadDefinitionOf(ArchiveWithDefinition(ZlibCompressed(zeros), zeros, 2)); },
                     "Decompressed data exceeds the allowed size.", 256);
    YDataNode::MaxDataSize = saved;
}

TEST(YLargeResourceLibrary, ResourcesOutsideTheFileAreRefused)
{
    const std::string plain = "0123456789";
    const std::string packed = ZlibCompressed(plain);
    struct Case
    {
        const char* Name;
        std::string Resources;
        int64_t Start;
        int64_t Size;
        uint32_t Flags;
    };
    // The plain resources end at offset 10. A start of 11 lies behind them, and 5 + 6 = 11 passes
    // the end by one. 5 + INT64_MAX does not fit in 64 bits, so a check that added the two would
    // go wrong, while comparing the size with the 5 bytes left does not.
    const std::vector<Case> refused = {
        {"negative start", plain, -1, 2, 0},
        {"negative size", plain, 0, -1, 0},
        {"start past the resources", plain, 11, 0, 0},
        {"stored end past the resources", plain, 5, 6, 0},
        {"stored end overflows", plain, 5, INT64_MAX, 0},
        {"compressed start past the resources", packed, int64_t(packed.size()) + 1, 10, 1},
        {"start far beyond the file", plain, int64_t(1) << 40, 1, 1},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.Name);
        const std::vector<uint8_t> archive = HandMadeArchive(c.Resources, c.Start, c.Size, c.Flags);
        for (bool mapped : {false, true})
        {
            TemporaryFolder folder;
            WriteFile(folder, "a", archive);
            YLargeResourceLibrary library;
            YMemoryStream stream;
            stream.AttachBuffer(archive.data(), int64_t(archive.size()));
            mapped ? library.Open(PathOf(folder, "a")) : library.ReadDefinition(stream);
            try
            {
                // The definition itself is valid and reads without error. The refusal comes from
                // OpenItem, before a byte of the resource is asked for.
                library.OpenItem(*library.GetFirstSubItem());
                ADD_FAILURE() << "opened";
            }
            catch (const YException& e)
            {
                EXPECT_EQ(e.GetCode(), 256);
            }
        }
    }

    // A compressed resource that claims more than its bytes give fails while read, and
    // a restore then leaves no file behind.
    TemporaryFolder folder;
    const std::vector<uint8_t> archive = HandMadeArchive(packed.substr(0, 5), 0, 10, 1);
    WriteFile(folder, "short", archive);
    YLargeResourceLibrary library;
    library.Open(PathOf(folder, "short"));
    EXPECT_THROW(ReadRest(library.OpenItem(*library.GetFirstSubItem())->GetStream()), YException);
    EXPECT_THROW(library.ExtractFiles(PathOf(folder, "out")), YException);
    // x.presets is the path that HandMadeArchive gives to its only element.
    EXPECT_FALSE(std::filesystem::exists(folder.File("out/x.presets")));

    // A stored resource whose size runs to the end of the resources reads whole.
    const std::vector<uint8_t> edge = HandMadeArchive(plain, 4, 6, 0);
    YMemoryStream stream;
    stream.AttachBuffer(edge.data(), int64_t(edge.size()));
    library.ReadDefinition(stream);
    // 4 + 6 = 10 ends exactly with the resources, one byte short of the refused case with 5 + 6.
    EXPECT_EQ(ReadRest(library.OpenItem(*library.GetFirstSubItem())->GetStream()), "456789");
}

TEST(YLargeResourceLibrary, RestoreWritesFilesAndFoldersBelowTheTarget)
{
    MemoryProvider provider;
    // The backslash separates folders in the archive's paths, so this resource is restored as
    // Prod/Bass.presets.
    provider.Contents["Prod\\Bass.presets"] = Noise(5000, 3);
    provider.Contents["top.presets"] = "top";
    YDataNode root;
    MakeDefinition(root, {"Prod\\Bass.presets", "top.presets"});
    const std::vector<uint8_t> archive = WriteArchive(root, provider, 3);
    TemporaryFolder folder;
    WriteFile(folder, "backup", archive);
    // The old contents are longer than "top", so writing over them without truncating would leave
    // a visible remainder.
    WriteFile(folder, "target/top.presets", BytesOf(std::string("old contents")));
    YLargeResourceLibrary library;
    library.Open(PathOf(folder, "backup"));
    library.ExtractFiles(PathOf(folder, "target"));
    EXPECT_EQ(ReadFile(folder, "target/Prod/Bass.presets"), provider.Contents["Prod\\Bass.presets"]);
    EXPECT_EQ(ReadFile(folder, "target/top.presets"), "top");
    // The folder comes from the "dir" element, which has no resource of its own.
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("target/Folder")));
}

TEST(YLargeResourceLibrary, HostilePathsWriteNothing)
{
    // The list covers steps to the parent with both kinds of slash, absolute paths, a drive, a
    // network share, an empty path and an empty part within a path.
    for (const char* hostile : {"../x", "/etc/x", "a/../../x", "..\\x", "a\\..\\..\\x", "C:\\x", "\\\\server\\share\\x",
                                "", "a//x"})
    {
        SCOPED_TRACE(hostile);
        MemoryProvider provider;
        provider.Contents["good.presets"] = "good";
        provider.Contents[hostile] = "evil";
        YDataNode root;
        // The harmless file comes first. A restore that checked each path only when reaching it
        // would already have written this file, so the test demands that all paths are checked
        // before the first write.
        MakeDefinition(root, {"good.presets", hostile});
        const std::vector<uint8_t> archive = WriteArchive(root, provider, 3);
        TemporaryFolder folder;
        WriteFile(folder, "backup", archive);
        // The target lies two levels down, so a path such as "../x" would land inside the folder
        // that is counted below.
        std::filesystem::create_directories(folder.File("inner/target"));
        YLargeResourceLibrary library;
        library.Open(PathOf(folder, "backup"));
        try
        {
            library.ExtractFiles(PathOf(folder, "inner/target"));
            ADD_FAILURE() << "restored";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetCode(), YErrorInvalidArgument);
        }
        // Nothing anywhere in the folder but the backup and the empty target.
        size_t entries = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
        {
            (void)entry;
            ++entries;
        }
        // The three entries are backup, inner and inner/target.
        EXPECT_EQ(entries, 3u);
    }
}

TEST(YLargeResourceLibrary, BackupWithAnUnreadableFileFails)
{
    for (uint32_t flags : {3u, 3u | 8u, 0u})
    {
        SCOPED_TRACE(flags);
        MemoryProvider provider;
        std::vector<std::string> paths;
        for (int i = 0; i < 10; ++i)
        {
            paths.push_back("f" + std::to_string(i));
            provider.Contents[paths.back()] = Noise(2000, uint32_t(i));
        }
        // The failing file sits among good ones, so its error has to survive the successful work
        // around it.
        provider.Failing = "f4";
        YDataNode root;
        MakeDefinition(root, paths);
        try
        {
            WriteArchive(root, provider, flags);
            ADD_FAILURE() << "backup reported success";
        }
        catch (const YException& e)
        {
            EXPECT_NE(e.GetMessage().ToUtf8().find("The disk is unreadable."), std::string::npos) << e.GetMessage().ToUtf8();
            // The path in front of the cause is demanded only for flags 3. The other rounds check
            // the cause alone.
            if (flags == 3u)
            {
                EXPECT_NE(e.GetMessage().ToUtf8().find("f4: "), std::string::npos);
            }
        }
    }

    // Files from a folder: a listed file that is missing fails the backup.
    TemporaryFolder folder;
    WriteFile(folder, "base/a.presets", BytesOf(std::string("a")));
    std::filesystem::create_directories(folder.File("base/sub"));
    YStringArray list;
    list.Add(YString("a.presets"));
    list.Add(YString("sub"));
    list.Add(YString("gone.presets"));
    YDataNode root(YString("PresetBackup"));
    YLargeResourceLibrary::AddPaths(list, root, PathOf(folder, "base"));
    // The missing file gets an element too. It is not dropped from the list, so its absence comes
    // to light in Write as an error.
    ASSERT_EQ(root.GetSubItemCount(), 3);
    EXPECT_EQ(root.GetFirstSubItem()->GetName().ToUtf8(), "file");
    EXPECT_EQ(root.GetFirstSubItem()->GetNext()->GetName().ToUtf8(), "dir");
    YFileSourceProvider files;
    YMemoryStream out;
    EXPECT_THROW(YLargeResourceLibrary::Write(PathOf(folder, "base"), root, out, files, 3), YException);

    // Takes out the element of the missing file. The same tree is then written again after the
    // failed attempt, and the restore below shows that nothing from that attempt disturbs it.
    root.RemoveSubItem(root.GetLastSubItem());
    YFileStream backup(PathOf(folder, "backup"), YFileStream::WriteNew);
    YLargeResourceLibrary::Write(PathOf(folder, "base"), root, backup, files, 3);
    // A WriteNew stream puts the file under its name only when closed, so this has to come before
    // Open.
    backup.Close();
    YLargeResourceLibrary library;
    library.Open(PathOf(folder, "backup"));
    library.ExtractFiles(PathOf(folder, "restored"));
    EXPECT_EQ(ReadFile(folder, "restored/a.presets"), "a");
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("restored/sub")));
}
