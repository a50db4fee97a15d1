#include "toolwindows/YHelpImages.h"

#include "core/YException.h"
#include "data/YFile.h"
#include "graphics/YBitmap.h"
#include "graphics/YItemContent.h"
#include "gui/YCaptionButton.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include <algorithm>

namespace
{
constexpr int32_t IdentifierLength = 56;
constexpr int32_t PathBudget = 250;
// Room for the number and ".png" within the 255 bytes of a file name.
constexpr int32_t MaxNameBytes = 240;
constexpr int32_t MaxNumber = 999;
constexpr int32_t MaxShownWidth = 800;

// The rectangle of the control's shown size at its place in the window.
YRect ShownRect(const YControl& control)
{
    int32_t width = 0;
    int32_t height = 0;
    control.GetCollapseAwareSize(width, height);
    const int32_t left = control.GetWindowX();
    const int32_t top = control.GetWindowY();
    return YRect{left, top, left + width - 1, top + height - 1};
}

YRect BoundingBox(const YRect& a, const YRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return YRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

// The UTF-8 length of one UTF-16 unit (a surrogate half counts two of a pair's four).
int32_t Utf8Bytes(char16_t unit)
{
    if (unit < 0x80)
        return 1;
    if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF))
        return 2;
    return 3;
}

// The leading units of the text that keep within the byte budget, a surrogate pair
// never split.
YString CutToBytes(const YString& text, int32_t budget)
{
    int32_t used = 0;
    int32_t count = 0;
    while (count < text.GetLength() && used + Utf8Bytes(text[count]) <= budget)
        used += Utf8Bytes(text[count++]);
    if (count > 0 && count < text.GetLength() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF)
        --count;
    return text.Mid(0, count);
}

YString ImageAttributes(const YString& fileName)
{
    YString attributes(" src=\"images/");
    attributes += fileName.View();
    attributes += YTextView("\" ");
    return attributes;
}
} // namespace

YHelpImages::YHelpImages(const YString& folder_) : folder(folder_) {}

YRect YHelpImages::GetImageRegion(const YControl& control)
{
    const YRect own = ShownRect(control);
    if (const YControl* linked = control.GetLinkedControl())
        return BoundingBox(own, ShownRect(*linked));
    if (control.GetControlType() != 0 || control.GetChildCount() == 0)
        return own;
    YRect children;
    for (const YControl* child : control.GetChildren())
        children = BoundingBox(children, ShownRect(*child));
    return YRect{std::max(children.left, own.left), std::max(children.top, own.top),
                 std::min(children.right, own.right), std::min(children.bottom, own.bottom)};
}

int32_t YHelpImages::GetShownWidth(int32_t pixels)
{
    const int64_t triple = int64_t(pixels) * 3;
    int64_t shown = triple / 4;
    const int64_t rest = triple % 4;
    if (rest > 2 || (rest == 2 && (shown & 1)))
        ++shown;
    return int32_t(std::min<int64_t>(shown, MaxShownWidth));
}

YString YHelpImages::MakeSafeName(const YString& text)
{
    YString safe;
    for (int32_t i = 0; i < text.GetLength(); ++i)
    {
        const char16_t c = text[i];
        if (c != u'/' && c != u'\\' && c >= 32 && c != 127)
            safe += c;
    }
    // Removing one ".." may join dots into another.
    for (int32_t at = safe.FindNoCase(YString(".."), 0); at >= 0; at = safe.FindNoCase(YString(".."), 0))
        safe.Delete(at, 2);
    return safe;
}

YString YHelpImages::FindFreeFileName(YString base) const
{
    base = CutToBytes(base.Mid(0, std::max(0, PathBudget - folder.GetLength())), MaxNameBytes);
    YString name = base + YString(".png");
    for (int32_t number = 0; YFile::Exists(YFile::JoinPath(folder, name)); ++number)
    {
        if (number > MaxNumber)
            throw YException(YString("All image names from ") + base + YString("0.png to ") + base +
                             YString("999.png are taken in \"") + folder + YString("\"."));
        name = base + YString::FromInt(number) + YString(".png");
    }
    return name;
}

YString YHelpImages::SavePicture(const YBitmap& picture, const YString& base) const
{
    const YString name = FindFreeFileName(base);
    picture.SavePNGFile(YFile::JoinPath(folder, name));
    return name;
}

YString YHelpImages::SaveControlImage(const YControl& control, const YBitmap& screenshot, const YString& prefix) const
{
    const YRect region = GetImageRegion(control);
    if (screenshot.IsEmpty() || region.IsEmpty())
        return YString();
    YBitmap picture(region.GetWidth(), region.GetHeight());
    YRect target{0, 0, region.GetWidth() - 1, region.GetHeight() - 1};
    picture.CopyRect(target, screenshot, YPoint{region.left, region.top});
    const YString name = SavePicture(picture, MakeSafeName(prefix + control.GetIdentifierPath(IdentifierLength)));
    YString attributes = ImageAttributes(name);
    attributes += YTextView("width=\"");
    attributes += YString::FromInt(GetShownWidth(picture.GetWidth())).View();
    attributes += YTextView("\" ");
    return attributes;
}

YString YHelpImages::SaveCaptionItemImage(YControl& captioned, const YCaptionButton& item, const YBitmap& screenshot,
                                          const YString& prefix) const
{
    if (screenshot.IsEmpty())
        return YString();
    if (item.CreatedButton)
        return SaveControlImage(*item.CreatedButton, screenshot, YString());
    YStyleInterface& style = captioned.GetLook();
    int32_t width = 0;
    int32_t height = 0;
    {
        YDrawerToYBitmap measuring(nullptr, &captioned, &style);
        item.Caption.GetSize(measuring, width, height);
    }
    if (width <= 0 || height <= 0)
        return YString();
    YBitmap picture(width, height);
    YDrawerToYBitmap drawer(&picture, &captioned, &style);
    item.Caption.Paint(drawer, YRect{0, 0, width - 1, height - 1}, -1, 255);
    YString base = prefix + captioned.GetIdentifierPath(IdentifierLength) + YString("_") + item.Identifier;
    return ImageAttributes(SavePicture(picture, MakeSafeName(base)));
}
