/*
 * Collects the sizes of one picture and hands out the bitmap that suits a requested size. Load
 * calls AddImage for each numbered name, which finds or binds an image, swaps in a colourised
 * variant if asked, and puts it at the front. GetBitmapForSize lets Choose pick an entry by its
 * stored width alone, then Use moves the set's user count to that image before its pixels are
 * produced.
 */
#include "graphics/YImageSet.h"

#include "core/YException.h"
#include "data/YFile.h"
#include "graphics/YColorize.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"

#include <cmath>
#include <memory>

namespace
{
// Settings that change the picture: enabled, with a visible colour or an adjustment.
bool AsksForVariant(const YColorizeSettings& settings)
{
    // Contrast is neutral at 1, the other adjustments at 0. Differences below 1e-10 count as none,
    // so rounding noise does not create a variant.
    constexpr double tolerance = 1e-10;
    return settings.enabled &&
           (settings.colour.GetAlpha() != 0 || std::abs(settings.brightness) >= tolerance ||
            std::abs(settings.saturation) >= tolerance || std::abs(settings.hue) >= tolerance ||
            std::abs(settings.contrast - 1.0) >= tolerance);
}

YImage* FindInLibraries(YImageLibrary* library, const YString& name)
{
    YImage* image = library ? library->Find(name) : nullptr;
    return image ? image : YImageLibrary::GetGlobal().Find(name);
}

// The image bound to the file of the name inside the folder, or null when the name leaves
// the folder or the file cannot be bound.
std::unique_ptr<YImage> BindFile(const YString& folder, const YString& name)
{
    auto image = std::make_unique<YImage>();
    try
    {
        image->SetFile(YFile::JoinPathInside(folder, name), YColorizeSettings(), false);
    }
    catch (const YException&)
    {
        return nullptr;
    }
    return image;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

YImageSet::~YImageSet()
{
    DeleteOwned();
}

void YImageSet::ReleasePictures()
{
    if (shown)
        shown->RemoveUser();
    shown = nullptr;
}

void YImageSet::ReleasePicturesOf(std::initializer_list<YImageSet*> sets)
{
    for (YImageSet* set : sets)
        set->ReleasePictures();
}

YBitmap* YImageSet::Use(YImage* image)
{
    if (shown != image)
    {
        // The picture of the size shown before goes first: a half-size copy has been made
        // from it already, and a picture a copy is made from is made again for the copy.
        ReleasePictures();
        // Counted before GetBitmap, so the image has a user by the time its pixels are made.
        image->AddUser();
        shown = image;
    }
    return image->GetBitmap();
}

void YImageSet::DeleteOwned()
{
    // Comes first because the shown image may be an owned one, and its user count must be lowered
    // while it still exists.
    ReleasePictures();
    // A half-size copy belongs to the image it was made from, so it is taken out here but not
    // deleted.
    for (YImage* added : halves)
        Remove(added);
    halves.Free();
    for (int32_t i = 0; i < owned.GetCount(); ++i)
    {
        Remove(owned[i]);
        delete owned[i];
    }
    owned.Free();
}

void YImageSet::Remove(YImage* image)
{
    // Runs backwards so that removing an entry does not shift an unchecked one past the index;
    // repeated entries of the image all go.
    for (int32_t e = entries.GetCount() - 1; e >= 0; --e)
        if (entries[e] == image)
            entries.RemoveAt(e);
}

bool YImageSet::AddImage(const YString& name, YImageLibrary* library, const YColorizeSettings& settings,
                         const YString& folder)
{
    YImage* image = FindInLibraries(library, name);
    if (!image)
    {
        // Without a library there is no owner for a newly bound image, so only the global lookup
        // can succeed.
        if (!library || folder.IsEmpty())
            return false;
        std::unique_ptr<YImage> made = BindFile(folder, name);
        if (!made)
            return false;
        image = made.get();
        // Add owns the image from the call on, even when it throws.
        library->Add(name, made.release());
    }
    if (library && AsksForVariant(settings))
    {
        YString settingsKey;
        settings.GetKey(settingsKey);
        YString key = name;
        key += YString("#");
        key += settingsKey;
        // Equal settings give an equal key, so sets using the same library share one variant.
        YImage* variant = FindInLibraries(library, key);
        if (!variant)
        {
            auto made = std::make_unique<YImage>();
            made->SetCopySource(image);
            made->SetColorize(settings);
            // Gives the variant its size now, so Choose can judge it before its pixels exist.
            made->GetStoredBitmap().TakeSizeOf(image->GetStoredBitmap());
            variant = made.get();
            library->Add(key, made.release());
        }
        image = variant;
    }
    // Loading knob, knob2 and knob3 therefore leaves knob3 first and knob last.
    Insert(0, image, false);
    return true;
}

void YImageSet::Insert(int32_t index, YImage* image, bool isOwned)
{
    if (isOwned)
        owned.Add(image);
    entries.InsertAt(index, image);
}

void YImageSet::Load(const YString& name, YImageLibrary* library, const YColorizeSettings& settings,
                     const YString& folder)
{
    if (name.IsEmpty() || !AddImage(name, library, settings, folder))
        return;
    // The trailing digits, never the first character: knob5 goes on with knob6, 7 with 72.
    int32_t digits = name.GetLength();
    while (digits > 1 && IsDigit(name[digits - 1]))
        --digits;
    int64_t next = 2;
    if (digits < name.GetLength())
    {
        int64_t number = 0;
        // Stops once the number passes 63, so a long run of digits cannot overflow. Leading zeros
        // vanish: knob05 goes on with knob6, while knob70 gives 71 and the loop below adds
        // nothing.
        for (int32_t i = digits; i < name.GetLength() && number <= 63; ++i)
            number = number * 10 + (name[i] - u'0');
        next = number + 1;
    }
    const YString prefix = name.Mid(0, digits);
    for (int64_t d = next; d <= 63; ++d)
        if (!AddImage(prefix + YString::FromInt(d), library, settings, folder))
            break;
}

YImage* YImageSet::Choose(int32_t size, bool allowHalf, bool& half) const
{
    half = false;
    const int32_t count = entries.GetCount();
    if (count == 0)
        return nullptr;
    for (int32_t i = 0; i < count; ++i)
    {
        const YBitmap& stored = entries[i]->GetStoredBitmap();
        const int64_t width = stored.GetWidth();
        if (width < 8 || (width + 2 < size && i != count - 1))
            continue;
        // With an even-sized front entry 100 wide, sizes up to 52 take the half (50 + 2), and 53
        // to 102 the full picture.
        half = allowHalf && i == 0 && width % 2 == 0 && stored.GetHeight() % 2 == 0 && width / 2 + 2 >= size;
        return entries[i];
    }
    // Reached only when the last entry is under 8 pixels wide; it is used anyway, so a non-empty
    // set gives an image.
    return entries[count - 1];
}

YBitmap* YImageSet::GetBitmapForSize(int32_t size, bool allowHalf)
{
    bool half = false;
    YImage* image = Choose(size, allowHalf, half);
    if (!image)
        return nullptr;
    if (half)
    {
        image = image->GetHalf();
        // In front of its original, so a later request meets the 50 pixel copy before the 100
        // pixel picture.
        entries.InsertAt(0, image);
        halves.Add(image);
    }
    return Use(image);
}

YImage* YImageSet::FindImageForSize(int32_t size, bool allowHalf) const
{
    bool half = false;
    YImage* image = Choose(size, allowHalf, half);
    return half ? nullptr : image;
}
