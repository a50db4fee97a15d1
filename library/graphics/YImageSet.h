#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>
#include <initializer_list>

class YBitmap;
class YImage;
class YImageLibrary;
struct YColorizeSettings;

// One picture in several sizes: images from libraries and the half-size copies of them
// (kept with their images, YImage::GetHalf), none owned, and entries inserted as owned.
// New entries go to the front.
class YImageSet
{
public:
    YImageSet() = default;
    YImageSet(const YImageSet&) = delete;
    YImageSet& operator=(const YImageSet&) = delete;
    ~YImageSet();

    // Finds the image of the name in the library, then in the global library, or binds a
    // new one to the file of that name inside the folder and adds it to the library. With
    // enabled colourising settings the colourised variant "name#key" takes its place.
    // Inserts the image at the front; false when no image could be had (a name that would
    // leave the folder counts as missing).
    bool AddImage(const YString& name, YImageLibrary* library, const YColorizeSettings& settings,
                  const YString& folder);
    // At the index clamped to 0..count; an owned entry is deleted with the set.
    void Insert(int32_t index, YImage* image, bool owned);
    // The named image and its numbered variants: knob, knob2, knob3, ... or knob5, knob6,
    // ..., up to the number 63, while they can be added.
    void Load(const YString& name, YImageLibrary* library, const YColorizeSettings& settings,
              const YString& folder);
    // The bitmap of the first entry at least 8 pixels wide whose width + 2 reaches the
    // size (the last entry always fits); with allowHalf, a half-size copy of the first
    // entry when that is close enough. Null for an empty set. The set counts as a user of
    // the image it takes the bitmap from (YImage::AddUser) until it is asked for another
    // image, ReleasePictures or its end, so a library's images must outlive the sets that
    // show them. A set shows one size: the picture of the size asked before gives up the
    // pixels it can make again once no other set shows it.
    YBitmap* GetBitmapForSize(int32_t size, bool allowHalf);
    // The image GetBitmapForSize takes its bitmap from, found without producing pixels;
    // null when none is there yet (an empty set, or a half-size copy still to be made).
    YImage* FindImageForSize(int32_t size, bool allowHalf) const;
    // Stops using the images' pictures (nothing shows the set for now): pictures that no
    // other set uses give up the pixels they can produce again. The next
    // GetBitmapForSize produces them afresh.
    void ReleasePictures();
    static void ReleasePicturesOf(std::initializer_list<YImageSet*> sets);
    // Takes the half-size copies it added out of the set and deletes its owned entries;
    // the library's entries stay.
    void DeleteOwned();

    int32_t GetCount() const { return entries.GetCount(); }
    YImage* GetImage(int32_t index) const { return entries[index]; }

private:
    void Remove(YImage* image);
    // The entry for the size (see GetBitmapForSize); half set when a half-size copy of it
    // is to be taken instead. Null for an empty set.
    YImage* Choose(int32_t size, bool allowHalf, bool& half) const;
    // The image's bitmap, counting the set as its user instead of the image it showed.
    YBitmap* Use(YImage* image);

    YArray<YImage*, 4> entries;
    YImage* shown = nullptr; // the image whose bitmap the set gave last, counted as its user
    YArray<YImage*, 4> owned;
    YArray<YImage*, 4> halves;
};
