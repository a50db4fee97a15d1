#pragma once

#include "core/YString.h"
#include "graphics/YBitmap.h"
#include "graphics/YListItem.h"

#include <cstdint>

// A row of the file selector's file list: a file or folder name, the name shown for it
// and its icon (an icon given from outside, else its own, else for a folder the style's
// "directory" icon). Found by its file name in natural order (digits by value, letters
// without regard to case).
class YFileListItem : public YListItem
{
public:
    enum Flags : uint8_t
    {
        Directory = 1
    };
    // The style's standard icon of folders ("directory").
    static constexpr int32_t DirectoryIcon = 42;

    YFileListItem(const YString& fileName, const YString& shownName, uint8_t flags);

    const YString& GetFileName() const { return fileName; }
    const YString& GetShownName() const { return shownName; }
    void SetFileName(const YString& name) { fileName = name; }
    void SetShownName(const YString& name)
    {
        shownName = name;
        content = YItemContentRef();
    }
    bool IsDirectory() const { return (flags & Directory) != 0; }
    // The item's own icon, for filling; the content is made again afterwards.
    YBitmap& GetIcon()
    {
        content = YItemContentRef();
        return icon;
    }
    // An icon that the caller keeps alive, shown in place of the own one (none: the own).
    void SetIconOverride(YBitmap* bitmap)
    {
        iconOverride = bitmap;
        content = YItemContentRef();
    }

    int32_t GetHeight(YControl* list, YDrawer& measure, int32_t width, bool isCurrent) override;
    YItemContentRef GetContent(YControl* list, int32_t& state) override;
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return fileName; }
    int32_t CompareText(const YString& text) const override;

private:
    // The shown content, made once and kept until the name or the icon changes (a list
    // measures every row on each refill).
    const YItemContentRef& MakeContent();

    YString fileName;
    YString shownName;
    YBitmap icon;
    YBitmap* iconOverride = nullptr;
    YItemContentRef content;
    uint8_t flags;
};
