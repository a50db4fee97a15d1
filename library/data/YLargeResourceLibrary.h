#pragma once

#include <cstdint>
#include <memory>

#include "data/YDataNode.h"
#include "data/YLargeResourceStream.h"
#include "data/YMemoryMappedFileStream.h"

class YResourceSourceProvider;
class YStringArray;

// An archive of resources that may be larger than memory (the preset backup): the
// stored bytes of every resource, one after the other, then a definition tree (this
// node once read) that locates each resource with "filestart" and "filesize", then a
// 28-byte trailer: the MD5 digest of the definition, its stored size D (64-bit) and the
// flags (32-bit), all little-endian.
//
// Archives are outside input. The digest only detects damage; it authenticates nothing,
// and the scrambled-data flag is obfuscation, not protection. So the reader checks every
// size and offset against the file, limits what the definition may inflate to, and a
// restore keeps every path inside its target folder.
class YLargeResourceLibrary : public YDataNode
{
public:
    enum Flags : uint32_t
    {
        CompressResources = 1,
        CompressDefinition = 2,
        UseBzip2 = 4,        // bzip2 instead of zlib
        WithoutTasks = 8,    // writing only: compress on the calling thread
        ScrambledZlib = 16   // zlib bytes pass through the byte scrambler
    };
    static constexpr int64_t TrailerSize = 28;
    static constexpr int64_t MaxDefinitionSize = 0x200000;
    // The definition's tree: an element of a few attributes for each of some thousands of
    // files and their folders.
    static constexpr YDataNodeBounds DefinitionBounds{
        .bytes = int64_t(16) << 20, .elements = 65536, .attributes = 262144, .depth = 64};
    // Resources compressed by one batch of worker tasks.
    static constexpr int32_t TaskBatchSize = 65;

    YLargeResourceLibrary() = default;
    ~YLargeResourceLibrary();

    // Not from the data-tree node pool, which only holds plain nodes.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* library) { ::operator delete(library); }

    // --- Reading ---
    // Maps the file and reads its definition.
    void Open(const YString& path);
    // Reads the trailer and the definition from the stream, which the library then reads
    // its resources from; mapped, when given, are the stream's bytes in memory.
    void ReadDefinition(YStream& stream, const uint8_t* mapped = nullptr);
    uint32_t GetFlags() const { return flags; }
    // The resource of a node of the definition (its "filestart" and "filesize").
    // Resources share the archive's stream unless it is mapped: one open at a time.
    std::unique_ptr<YLargeResourceStream> OpenItem(YDataNode& node);

    // --- Restoring ---
    // The place of a "file" or "dir" element below the target folder, from its "path";
    // a path that would lead outside the folder is refused.
    static YString GetTargetPath(YDataNode& node, const YString& targetFolder);
    // Writes the node's resource into a new file; the file is replaced only when all of
    // its "filesize" bytes arrived.
    void ExtractItem(YDataNode& node, const YString& targetPath);
    // Restores every "dir" and "file" element below the target folder. All paths are
    // checked first, so an archive with one hostile path writes nothing.
    void ExtractFiles(const YString& targetFolder);

    // --- Writing ---
    // Writes the resources the provider opens for the nodes of the definition tree, then
    // the definition and the trailer. Fails when any resource could not be stored.
    static void Write(const YString& baseFolder, YDataNode& root, YStream& output, YResourceSourceProvider& provider,
                      uint32_t flags);
    static void WriteDefinition(const YDataNode& root, YStream& output, uint32_t flags);
    // Appends a "dir" (for a folder below the base) or "file" element with the "path".
    static void AddPath(const YString& path, YDataNode& parent, const YString& baseFolder);
    static void AddPaths(const YStringArray& paths, YDataNode& parent, const YString& baseFolder);

private:
    YMemoryMappedFileStream file;
    YStream* archive = nullptr;
    const uint8_t* mapped = nullptr;
    // Where the definition begins: every resource lies before it.
    int64_t resourcesEnd = 0;
    uint32_t flags = 0;
};
