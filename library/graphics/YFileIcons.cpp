// YFile's icons of files and folders.
#include "data/YFile.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YStringMap.h"
#include "data/YDataPaths.h"
#include "data/YFileIconImages.h"
#include "data/YFileTypeGroup.h"
#include "data/YObjectMap.h"
#include "graphics/YBitmap.h"
#include "platform/YLibraryObject.h"

#include <cstdint>
#include <memory>

namespace
{
// Pictures at least this wide are drawn at half their pixel size.
constexpr int32_t HalfSizeWidth = 20;

// A folder's own picture file lies in whatever folder the user browses: larger files are
// no icon and are never read.
constexpr int64_t MaxIconFileSize = 256 * 1024;

// The folder's own picture, loaded from its PNG file once; null (logged) when it is too
// large or cannot be loaded. The cache is made on first use, freed at the library's end.
YBitmap* GetIconFile(const YString& iconFile)
{
    static constinit YLibraryObject<YStringMap<YBitmap*, YMapValues::Owned>> icons;
    YStringMap<YBitmap*, YMapValues::Owned>& cache = icons.Get();
    if (YBitmap* const* found = cache.Find(iconFile))
        return *found;
    auto bitmap = std::make_unique<YBitmap>();
    try
    {
        bitmap->DecodeImageFile(iconFile, &YBitmap::ReadPNG, MaxIconFileSize);
    }
    catch (const YException& error)
    {
        ReportSwallowedException("Load directory icon", error);
        return nullptr;
    }
    if (bitmap->GetWidth() >= HalfSizeWidth)
        bitmap->SetDensity(2);
    YBitmap* icon = bitmap.release();
    cache.Add(iconFile, icon);
    return icon;
}

// A built-in icon, decoded on first use and kept under the address of its data. The cache
// is made on first use, freed at the library's end.
YBitmap* GetBuiltInIcon(YFileIcon which)
{
    static constinit YLibraryObject<YObjectMap<YBitmap>> icons;
    YObjectMap<YBitmap>& cache = icons.Get();
    const YEmbeddedImage& image = FileIconImages[int32_t(which)];
    const auto key = int64_t(reinterpret_cast<uintptr_t>(image.data));
    if (YBitmap* found = cache.Find(key))
        return found;
    auto bitmap = std::make_unique<YBitmap>();
    bitmap->LoadYIMGFromMemory(image.data, image.size);
    bitmap->SetDensity(2);
    YBitmap* icon = bitmap.release();
    cache.Add(key, icon);
    return icon;
}

// The nearest ".directoryicon" in the folder or above it, or empty.
YString FindIconFile(const YString& folder)
{
    for (YString current = folder; current.GetLength() > 0; current = YFile::GetParentPath(current))
    {
        const YString iconFile = YFile::JoinPath(current, YString(".directoryicon"));
        if (YFile::Exists(iconFile))
            return iconFile;
    }
    return YString();
}

YFileIcon GetFolderIcon(const YString& path)
{
    static constexpr struct
    {
        int32_t folder;
        YFileIcon icon;
    } SpecialFolders[] = {{SpecialFolderUserProfile, YFileIcon::User},
                          {SpecialFolderDocuments, YFileIcon::Documents},
                          {SpecialFolderDownloads, YFileIcon::Downloads},
                          {SpecialFolderDesktop, YFileIcon::Desktop}};
    for (const auto& special : SpecialFolders)
    {
        const YString folder = GetSpecialFolderPath(special.folder);
        if (folder.GetLength() > 0 && CompareNoCase(path.View(), folder.View(), INT32_MAX) == 0)
            return special.icon;
    }
    return YFileIcon::Folder;
}

YFileIcon GetFileTypeIcon(const YString& path)
{
    if (YFileTypeGroup::AudioFiles().Accept(path))
        return YFileIcon::Audio;
    if (YFileTypeGroup::ImageFiles().Accept(path))
        return YFileIcon::Image;
    if (YFileTypeGroup::TextFiles().Accept(path))
        return YFileIcon::Text;
    return YFileIcon::File;
}
} // namespace

YBitmap* YFile::GetIcon(const YString& path_)
{
    // A relative path is taken below the current folder, so that the search for an own
    // icon never looks at names relative to wherever the process happens to stand.
    const YString path = MakeAbsolutePath(path_);
    if (!IsDirectory(path))
        return GetBuiltInIcon(GetFileTypeIcon(path));
    if (IsDirectoryOnVolume(path))
    {
        const YString iconFile = FindIconFile(path);
        if (iconFile.GetLength() > 0)
            return GetIconFile(iconFile);
    }
    return GetBuiltInIcon(GetFolderIcon(path));
}
