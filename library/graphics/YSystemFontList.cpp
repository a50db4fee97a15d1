#include "graphics/YSystemFontList.h"

#include "core/YEntryGuard.h"
#include "core/YFormat.h"
#include "core/YPointerArray.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YModule.h"
#include "data/YPathFilter.h"
#include "data/YStoreContext.h"
#include "graphics/YFontFace.h"
#include "graphics/YFontLibrary.h"
#include "platform/YLibraryObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
const char* const CacheFileName = "SystemFonts11all.cache";
// The fonts the cache keeps; a system with more opens the others at every scan.
constexpr int32_t MaxCachedFonts = 10000;
// A few hundred bytes per font at most, each a "Font" element of six attributes.
constexpr YDataNodeBounds CacheBounds{
    .bytes = int64_t(16) << 20, .elements = 1 + MaxCachedFonts, .attributes = 6 * MaxCachedFonts, .depth = 1};

const YHashedString SizeKey("Size");
const YHashedString TimeKey("Time");

// What a font file was when it was read: a file with another size or modification time
// is another file.
struct FileStamp
{
    int64_t size = -1;
    int64_t time = 0; // nanoseconds since 1970

    static FileStamp Of(const struct stat& info)
    {
        return {int64_t(info.st_size), int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    }
    static FileStamp OfElement(YDataNode& element)
    {
        FileStamp stamp;
        if (element.HasAttribute(SizeKey))
            stamp.size = element.GetAttribute().ToInt64();
        if (element.HasAttribute(TimeKey))
            stamp.time = element.GetAttribute().ToInt64();
        return stamp;
    }
    void Store(YDataNode& element) const
    {
        element.SetAttribute(SizeKey, YVariant(size));
        element.SetAttribute(TimeKey, YVariant(time));
    }
    bool operator==(const FileStamp&) const = default;
};

void ReportUnusable(const YString& path, const YString& reason)
{
    std::fprintf(stderr, "Fonts: \"%s\" is not used: %s\n", path.ToUtf8().c_str(), reason.ToUtf8().c_str());
}

struct FontListState
{
    YOwnedPtrArray<YFontEntry> entries;
    bool scanned = false;
};

FontListState& State()
{
    static constinit YLibraryObject<FontListState> state; // freed at the library's end
    return state.Get();
}

int32_t CompareNames(const YString& a, const YString& b)
{
    return CompareNoCase(a, b, 0x7FFFFFFF);
}

class FontFileFilter : public YPathFilter
{
public:
    bool Accept(const YString& nameOrPath) const override
    {
        const YString extension = YFile::GetExtension(nameOrPath);
        return CompareNames(extension, YString("ttf")) == 0 || CompareNames(extension, YString("otf")) == 0;
    }
};

void ListFontFiles(const YString& folder, YStringArray& paths)
{
    if (folder.IsEmpty() || !YFile::IsDirectory(folder))
        return;
    const FontFileFilter filter;
    YFile::GetFileList(false, true, YString(), folder, true, paths, &filter, nullptr);
}

struct ConfiguredFolders
{
    // "\x01" is no value of FONTCONFIG_FILE: the first call reads the configuration.
    std::string configuredFile = "\x01";
    YStringArray folders;
};

// The font folders of fontconfig's configuration. The configuration is read once per
// configuration file (FONTCONFIG_FILE), not at every scan: parsing it costs more than a
// scan with an up-to-date cache.
const YStringArray& ConfiguredFontFolders()
{
    static std::mutex lock;
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<ConfiguredFolders> configured;
    std::lock_guard<std::mutex> guard(lock);
    std::string& configuredFile = configured.Get().configuredFile;
    YStringArray& folders = configured.Get().folders;
    const char* file = std::getenv("FONTCONFIG_FILE");
    if (configuredFile == (file ? file : ""))
        return folders;
    configuredFile = file ? file : "";
    folders = YStringArray();
    if (FcConfig* config = FcInitLoadConfig())
    {
        if (FcStrList* list = FcConfigGetFontDirs(config))
        {
            while (FcChar8* folder = FcStrListNext(list))
                folders.Add(YString::FromUtf8(reinterpret_cast<const char*>(folder)));
            FcStrListDone(list);
        }
        FcConfigDestroy(config);
    }
    return folders;
}

void ListConfiguredFontFiles(YStringArray& paths)
{
    for (const YString& folder : ConfiguredFontFolders())
        ListFontFiles(folder, paths);
}

// FreeType's reader of a stream over a file descriptor; a count of 0 asks whether the
// offset can be reached.
unsigned long ReadFromDescriptor(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    const int descriptor = int(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count)
    {
        const ssize_t got = ::pread(descriptor, buffer + done, count - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// Why a file that reports the size is no font file to open, or empty.
YString RefusalOfSize(int64_t size)
{
    if (size <= 0)
        return YString::Literal("it reports no bytes.");
    if (size > YFontFace::MaxFileSize)
        return YFormat("it is too large ({0} bytes; at most {1} are read).")
            .ArgInt(size)
            .ArgInt(YFontFace::MaxFileSize)
            .GetText();
    return YString();
}

// Face name and styles of a font file and its stamp, or false when it is no regular file
// of a font's size, FreeType cannot open it or it has no family name. The file is opened
// as every reader of outside files opens one, so a named pipe among the fonts never holds
// the scan.
bool ReadFontFile(const YString& path, YFontEntry& entry, FileStamp& stamp)
{
    int descriptor = -1;
    try
    {
        descriptor = YFileStream::OpenRegularFile(path);
    }
    catch (const YException& failure)
    {
        ReportUnusable(path, failure.GetMessage());
        return false;
    }
    struct stat info = {};
    FT_StreamRec stream = {};
    stream.descriptor.value = descriptor;
    stream.read = ReadFromDescriptor;
    FT_Open_Args arguments = {};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = &stream;
    bool named = false;
    const bool stated = fstat(descriptor, &info) == 0;
    const YString refusal = stated ? RefusalOfSize(info.st_size) : YString();
    if (!refusal.IsEmpty())
        ReportUnusable(path, refusal);
    else if (stated)
    {
        stamp = FileStamp::Of(info);
        stream.size = static_cast<unsigned long>(info.st_size);
        FT_Face face = nullptr;
        std::lock_guard<std::mutex> libraryLock(YFontLibrary::GetFaceLock());
        if (FT_Open_Face(YFontLibrary::GetHandle(), &arguments, 0, &face) == 0)
        {
            RunGuarded("YFont::ReScanSystemFonts", [&] {
                YFontFace::SetNamesFromFace(face, entry);
                named = true;
            });
            FT_Done_Face(face);
        }
    }
    ::close(descriptor);
    return named;
}

bool ComesBefore(const YFontEntry* a, const YFontEntry* b)
{
    const int32_t names = CompareNames(a->faceName, b->faceName);
    if (names != 0)
        return names < 0;
    if (a->italic != b->italic)
        return !a->italic;
    return !a->bold && b->bold;
}

// The cache tree and which of its elements a scan matched so far.
struct FontCache
{
    YDataNode root{YString("YSystemFontCacheAll")};
    std::set<const YDataNode*> matched;
    bool changed = false;

    // A cache that cannot be read, or is refused, is written anew after the scan.
    void Load()
    {
        changed = !RunGuarded("Load font cache", [&] {
            root.LoadFromFile(YModule::GetDataPath_File_User(YString(CacheFileName), false), CacheBounds);
            return true;
        }, false);
        root.SetName(YString("YSystemFontCacheAll"));
    }
    // Drops the elements of files that no scanned folder holds any more, that changed
    // since they were cached, and every element that is no font.
    void DropUnmatched()
    {
        for (YDataNode* element = root.GetFirstSubItem(); element;)
        {
            YDataNode* next = element->GetNext();
            if (!matched.count(element))
                root.RemoveSubItem(element);
            element = next;
        }
    }
    // The path's stamp is the one its element was cached with.
    static bool StillHolds(YDataNode& element, const YString& path)
    {
        std::string systemPath;
        struct stat info = {};
        return YFile::TryGetSystemPath(path, systemPath) && ::stat(systemPath.c_str(), &info) == 0 &&
               S_ISREG(info.st_mode) && FileStamp::Of(info) == FileStamp::OfElement(element);
    }
};

// Adds the faces of the font files to the list: those the cache knows from it, the
// others read with FreeType and added to the cache.
void ScanFontFiles(YStringArray& paths, FontCache& cache, FontListState& state)
{
    paths.SortNoCase();
    for (YDataNode* element = cache.root.GetFirstSubItem(); element && paths.GetCount() > 0;
         element = element->GetNext())
    {
        if (element->GetName() != "Font" || cache.matched.count(element))
            continue;
        const YString path = element->GetAttributeText(YHashedString("Path"), YString());
        const int32_t found = paths.BinarySearchNoCase(0, paths.GetCount() - 1, path);
        if (found < 0 || !FontCache::StillHolds(*element, paths[found]))
            continue;
        auto entry = std::make_unique<YFontEntry>();
        entry->Store(YStoreContext{0, element});
        state.entries.Add(entry.release());
        cache.matched.insert(element);
        paths.RemoveAt(found);
    }
    for (int32_t i = 0; i < paths.GetCount(); ++i)
    {
        auto entry = std::make_unique<YFontEntry>();
        entry->path = paths[i];
        FileStamp stamp;
        if (!ReadFontFile(paths[i], *entry, stamp))
            continue;
        if (int64_t(cache.matched.size()) < MaxCachedFonts)
        {
            YDataNode* element = cache.root.AddSubItem(YString("Font"));
            entry->Store(YStoreContext{YStoreContext::Saving, element});
            stamp.Store(*element);
            cache.matched.insert(element);
            cache.changed = true;
        }
        state.entries.Add(entry.release());
    }
}

// The faces an interface falls back to when its own is missing, in order of preference.
constexpr const char* FallbackFaces[] = {"Roboto", "DejaVu Sans", "Liberation Sans", "Noto Sans", "Arial"};
} // namespace

void YFontEntry::Store(const YStoreContext& context)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
    {
        node.SetAttribute("Path", YVariant(path));
        node.SetAttribute("Face", YVariant(faceName));
        if (italic)
            node.SetAttribute("I", YVariant(true));
        if (bold)
            node.SetAttribute("B", YVariant(true));
        return;
    }
    if (node.HasAttribute("Path"))
        path = node.GetAttribute().ToText();
    if (node.HasAttribute("Face"))
        faceName = node.GetAttribute().ToText();
    italic = node.HasAttribute("I") && node.GetAttribute().ToBool();
    bold = node.HasAttribute("B") && node.GetAttribute().ToBool();
}

bool YSystemFontList::MatchInstalledFont(const char* pattern, std::string& file, std::string& family)
{
    file.clear();
    family.clear();
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, query, &result);
    FcChar8* matchedFile = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch)
    {
        file = reinterpret_cast<const char*>(matchedFile);
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
            family = reinterpret_cast<const char*>(matchedFamily);
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(query);
    FcConfigDestroy(config);
    return !file.empty();
}

void YSystemFontList::ReScan()
{
    RunGuarded("YFont::ReScanSystemFonts", [] {
        FontListState& state = State();
        state.entries.DeleteAll();
        FontCache cache;
        cache.Load();
        YStringArray paths;
        ListFontFiles(YModule::GetDataPath_Global(YString("Fonts")), paths);
        ScanFontFiles(paths, cache, state);
        // Fontconfig's folders when the framework's holds no face that can be used.
        if (state.entries.GetCount() == 0)
        {
            YStringArray configured;
            ListConfiguredFontFiles(configured);
            ScanFontFiles(configured, cache, state);
        }
        cache.DropUnmatched();
        if (cache.changed)
            RunGuarded("Save font cache", [&] {
                cache.root.SaveToFile(YModule::GetDataPath_File_User(YString(CacheFileName), false), false);
            });
        std::stable_sort(state.entries.begin(), state.entries.end(), ComesBefore);
    });
}

void YSystemFontList::EnsureScanned()
{
    FontListState& state = State();
    if (state.scanned)
        return;
    state.scanned = true;
    ReScan();
}

void YSystemFontList::FindSystemFont(const YString& faceName, bool bold, bool italic, bool anyStyle, YFontEntry& out)
{
    EnsureScanned();
    FontListState& state = State();
    YFontEntry** first = std::lower_bound(state.entries.begin(), state.entries.end(), faceName,
                                          [](const YFontEntry* entry, const YString& name) {
                                              return CompareNames(entry->faceName, name) < 0;
                                          });
    if (first == state.entries.end() || CompareNames((*first)->faceName, faceName) != 0)
        throw YException(YString(), YFormat("Font {0} was not found in the system.").InsertArg(faceName), 0);
    const YFontEntry* chosen = nullptr;
    for (YFontEntry** entry = first; entry != state.entries.end() && CompareNames((*entry)->faceName, faceName) == 0;
         ++entry)
        if ((*entry)->bold == bold && (*entry)->italic == italic)
        {
            chosen = *entry;
            break;
        }
    if (!chosen && !anyStyle)
        throw YException(YString(),
                         YFormat("Font {0} was not found in the system with correct styles.").InsertArg(faceName), 0);
    out = chosen ? *chosen : **first;
}

bool YSystemFontList::FindFallbackFont(bool bold, bool italic, YFontEntry& out)
{
    EnsureScanned();
    FontListState& state = State();
    if (state.entries.GetCount() == 0)
        return false;
    for (const char* face : FallbackFaces)
        try
        {
            FindSystemFont(YString(face), bold, italic, true, out);
            return true;
        }
        catch (const YException&)
        {
            // The next face is tried.
        }
    const YFontEntry* chosen = state.entries[0];
    for (const YFontEntry* entry : state.entries)
        if (entry->bold == bold && entry->italic == italic)
        {
            chosen = entry;
            break;
        }
    out = *chosen;
    return true;
}

int32_t YSystemFontList::GetCount()
{
    return State().entries.GetCount();
}

const YFontEntry& YSystemFontList::GetEntry(int32_t index)
{
    return *State().entries[index];
}

void YSystemFontList::Forget()
{
    FontListState& state = State();
    state.entries.DeleteAll();
    state.scanned = false;
}

void YSystemFontList::Refuse(const YString& path, const YString& reason)
{
    FontListState& state = State();
    bool listed = false;
    for (int32_t i = state.entries.GetCount() - 1; i >= 0; --i)
        if (CompareNames(state.entries[i]->path, path) == 0)
        {
            state.entries.RemoveAt(i);
            listed = true;
        }
    if (listed)
        ReportUnusable(path, reason);
}

void EnsureSystemFontsScanned()
{
    YSystemFontList::EnsureScanned();
}
