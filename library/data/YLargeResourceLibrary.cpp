/*
 * Reads an archive from its end: the trailer gives the size and flags of the definition before it,
 * which is checked against its digest and then parsed into this node's tree. That step also
 * records where the resources end, and OpenItem tests each resource against this limit. Extraction
 * first resolves the target paths, then copies each resource through OpenItem. AddPath and
 * AddPaths build the matching elements for a new tree.
 */
#include "data/YLargeResourceLibrary.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "core/YStringArray.h"
#include "core/YStringCompare.h"
#include "data/YBzip2Stream.h"
#include "data/YMemoryStream.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YMD5Stream.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"

namespace
{
constexpr YHashedString kFileStart = YHashedString::Constant("filestart");
constexpr YHashedString kFileSize = YHashedString::Constant("filesize");
constexpr YHashedString kPath = YHashedString::Constant("path");

[[noreturn]] void ThrowCorrupt()
{
    throw YException(YString::Literal("Resource library file is corrupt."), 0);
}

[[noreturn]] void ThrowDefinitionSize(uint64_t size)
{
    throw YException(YString(),
                     YFormat("Invalid large resource library format (incorrect definition size {0}).").ArgUInt64(size),
                     0);
}

// The stored definition inflated with the flagged decompressor, no further than a
// tree reader would take in.
void InflateDefinition(YMemoryStream& stored, YMemoryStream& inflated, uint32_t flags)
{
    YZlibStream zlib;
    YBzip2Stream bzip2;
    YCompressingStream& decompressor = (flags & YLargeResourceLibrary::UseBzip2) ? static_cast<YCompressingStream&>(bzip2)
                                                                                 : zlib;
    // Set whichever decompressor was chosen; with bzip2 the zlib object is simply not used.
    zlib.SetScrambled((flags & YLargeResourceLibrary::ScrambledZlib) != 0);
    const int64_t limit = YDataNode::GetByteLimit(YLargeResourceLibrary::DefinitionBounds);
    decompressor.SetOutputLimit(limit);
    decompressor.Open(&stored, false, 100);
    // Asking for one byte more than the limit lets an oversized definition run into the
    // decompressor's own limit, instead of the copy stopping quietly right at it.
    CopyStream(decompressor, inflated, limit + 1);
    decompressor.Close();
}

bool IsNamed(const YDataNode& node, const char* name)
{
    return CompareNoCase(node.GetName().View(), YTextView(name)) == 0;
}
} // namespace

YLargeResourceLibrary::~YLargeResourceLibrary() = default;

void YLargeResourceLibrary::Open(const YString& path)
{
    // Cleared before the file is opened, so that after a failed open OpenItem refuses every
    // resource instead of using the previous archive.
    archive = nullptr;
    mapped = nullptr;
    file.Open(path);
    ReadDefinition(file, file.GetView());
}

void YLargeResourceLibrary::ReadDefinition(YStream& stream, const uint8_t* mappedBytes)
{
    archive = nullptr;
    mapped = nullptr;
    const int64_t fileSize = stream.GetSize();
    if (fileSize < TrailerSize)
        ThrowStreamReadError();
    stream.Seek(fileSize - TrailerSize, YStream::FromStart);
    uint8_t digest[YMD5Stream::DigestSize];
    if (stream.Read(digest, sizeof digest) != int64_t(sizeof digest))
        ThrowStreamReadError();
    const uint64_t storedSize = ReadUInt64LE(stream);
    const uint32_t storedFlags = ReadUInt32LE(stream);
    // The unsigned comparison comes first, so a huge stored size cannot turn negative in the cast.
    // In a file of 1000 bytes the definition may take at most 972.
    if (storedSize > uint64_t(MaxDefinitionSize) || int64_t(storedSize) > fileSize - TrailerSize)
        ThrowDefinitionSize(storedSize);

    // With 1000 bytes in the file and a stored size of 200, the definition starts at 772 and the
    // resources occupy the bytes before it.
    const int64_t definitionStart = fileSize - TrailerSize - int64_t(storedSize);
    stream.Seek(definitionStart, YStream::FromStart);
    YMemoryStream stored;
    if (CopyStream(stream, stored, int64_t(storedSize)) != int64_t(storedSize))
        ThrowStreamReadError();
    stored.Seek(0, YStream::FromStart);
    YMemoryStream inflated;
    if (storedFlags & CompressDefinition)
        InflateDefinition(stored, inflated, storedFlags);
    YMemoryStream& definition = (storedFlags & CompressDefinition) ? inflated : stored;

    // The digest covers the definition after inflation, so the decompressor has to run on bytes
    // not yet checked; this is why its output is limited.
    YMD5Stream md5;
    md5.Write(definition.GetData(), definition.GetSize());
    md5.Finish();
    uint8_t computed[YMD5Stream::DigestSize];
    md5.GetDigest(computed);
    if (std::memcmp(computed, digest, sizeof digest) != 0)
        ThrowCorrupt();

    definition.Seek(0, YStream::FromStart);
    LoadFromStream(definition, DefinitionBounds);
    // Set only after the tree has loaded: a failure above leaves archive null. The pointer does
    // not own the stream, which must stay alive as long as items are opened from it.
    archive = &stream;
    mapped = mappedBytes;
    resourcesEnd = definitionStart;
    flags = storedFlags;
}

std::unique_ptr<YLargeResourceStream> YLargeResourceLibrary::OpenItem(YDataNode& node)
{
    const int64_t fileStart = node.GetRequiredAttribute(kFileStart).ToInt64();
    const int64_t fileSize = node.GetRequiredAttribute(kFileSize).ToInt64();
    YLargeResourceStream::Compression kind = YLargeResourceStream::Plain;
    // The flags hold for the whole archive, and UseBzip2 has no effect on resources unless
    // CompressResources is set too.
    if (flags & CompressResources)
        kind = (flags & UseBzip2) ? YLargeResourceStream::Bzip2 : YLargeResourceStream::Zlib;
    // A stored resource must lie wholly before the definition; a compressed one must at
    // least begin there, and its decompressor fails where its bytes end.
    const bool inside = archive && fileStart >= 0 && fileSize >= 0 && fileStart <= resourcesEnd &&
                        (kind != YLargeResourceStream::Plain || fileSize <= resourcesEnd - fileStart);
    // The size is compared with the space left, not added to the start, since a sum of two values
    // from the file could overflow. With resourcesEnd at 772, a plain resource at 700 may have up
    // to 72 bytes.
    if (!inside)
        throw YException(YString(),
                         YFormat("Invalid large resource library format (resource at {0} of size {1}).")
                             .ArgInt(fileStart)
                             .ArgInt(fileSize),
                         YErrorStream);
    auto item = std::make_unique<YLargeResourceStream>();
    item->Setup(mapped, archive, fileStart, fileSize, resourcesEnd, kind, (flags & ScrambledZlib) != 0);
    return item;
}

YString YLargeResourceLibrary::GetTargetPath(YDataNode& node, const YString& targetFolder)
{
    return YFile::JoinPathInside(targetFolder, node.GetRequiredAttribute(kPath).ToText());
}

void YLargeResourceLibrary::ExtractItem(YDataNode& node, const YString& targetPath)
{
    std::unique_ptr<YLargeResourceStream> item = OpenItem(node);
    // For a compressed resource this is the length after decompression, which is why OpenItem does
    // not hold it against the space left in the archive.
    const int64_t expected = node.GetRequiredAttribute(kFileSize).ToInt64();
    YFileStream target(targetPath, YFileStream::WriteNew);
    if (CopyStream(item->GetStream(), target, expected) != expected)
        ThrowCorrupt(); // the unclosed file is discarded
    target.Close();
}

void YLargeResourceLibrary::ExtractFiles(const YString& targetFolder)
{
    // The first pass only resolves paths, and a refusal there ends the restore before the disk is
    // touched. It visits direct children and skips elements with other names.
    std::vector<std::pair<YDataNode*, YString>> entries;
    for (YDataNode* node = GetFirstSubItem(); node; node = node->GetNext())
        if (IsNamed(*node, "file") || IsNamed(*node, "dir"))
            entries.emplace_back(node, GetTargetPath(*node, targetFolder));
    for (auto& [node, path] : entries)
    {
        if (IsNamed(*node, "dir"))
            YFile::CreatePath(path);
        else
        {
            // A file may be listed before its folder, or without one, so its parent is created
            // here as well.
            YFile::CreatePath(YFile::GetParentPath(path));
            ExtractItem(*node, path);
        }
    }
}

void YLargeResourceLibrary::AddPath(const YString& path, YDataNode& parent, const YString& baseFolder)
{
    // The kind is looked up on disk below the base folder, but the element keeps the path without
    // the base, so a restore can join it to another folder.
    const bool folder = YFile::IsDirectory(YFile::JoinPath(baseFolder, path));
    parent.AddSubItem(YString::Literal(folder ? "dir" : "file"))->SetAttribute(kPath, YVariant(path));
}

void YLargeResourceLibrary::AddPaths(const YStringArray& paths, YDataNode& parent, const YString& baseFolder)
{
    // A folder adds just its own element; its contents need entries of their own in the list.
    for (const YString& path : paths)
        AddPath(path, parent, baseFolder);
}
