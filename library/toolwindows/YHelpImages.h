#pragma once

#include "core/YString.h"
#include "graphics/YRect.h"

#include <cstdint>

class YBitmap;
class YCaptionButton;
class YControl;

// The pictures of a help export, saved as PNG files into one images folder that the pages
// reach as "images/". A control's picture is cut out of its window's screenshot; a caption
// item without a button of its own is painted on its own. The answers are the attributes
// of an HTML img element, with a blank before and after.
//
// File names come from identifiers, which GUI descriptions set: they lose "/", "\", ".."
// and control characters and are cut short, so every file stays directly in the folder.
// A name that is taken gets a number 0 to 999; when all are taken the save fails instead
// of replacing a file.
class YHelpImages
{
public:
    explicit YHelpImages(const YString& folder);

    const YString& GetFolder() const { return folder; }

    // Saves the control's region of the screenshot as prefix + identifier path:
    // " src=\"images/F\" width=\"W\" " with W three quarters of the pixel width (halves
    // to even), at most 800. Empty when the screenshot or the region is empty. Failures
    // of the files throw YException.
    YString SaveControlImage(const YControl& control, const YBitmap& screenshot, const YString& prefix) const;
    // The item's button's image when the caption made one (the prefix then unused), else
    // the item's content painted on its own as prefix + the captioned control's identifier
    // path + "_" + the item's identifier: " src=\"images/F\" ". Empty when the screenshot
    // is empty.
    YString SaveCaptionItemImage(YControl& captioned, const YCaptionButton& item, const YBitmap& screenshot,
                                 const YString& prefix) const;

    // The control's part of its window (window coordinates, inclusive): its shown size at
    // its place, widened to its linked control's; a control without look of its own
    // shrinks to its children's bounding box.
    static YRect GetImageRegion(const YControl& control);
    // Three quarters of the pixel width, halves to even, at most 800.
    static int32_t GetShownWidth(int32_t pixels);
    // The text without "/", "\", ".." and control characters.
    static YString MakeSafeName(const YString& text);

private:
    // The base name cut to 250 characters minus the folder path's length and to what a
    // file name holds, then numbered when taken; the file name with ".png".
    YString FindFreeFileName(YString base) const;
    // Saves the picture under the free name for the base; answers the file name.
    YString SavePicture(const YBitmap& picture, const YString& base) const;

    YString folder;
};
