#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YItemContent.h"

#include <cstdint>

// A bitmap that a content record owns and shows: preset swatches and previews made for
// one row. The record reaches it through its image callback, so a copy of the record
// (which never carries an owned attachment) shows nothing rather than a freed picture.
class YContentBitmap : public YItemAttachment
{
public:
    // Makes the content private, replaces a bitmap it owned and shows a new opaque white
    // bitmap of the size, owned by the content; answers the bitmap to draw.
    static YBitmap& Show(YItemContentRef& content, int32_t width, int32_t height);
    // The bitmap the record owns; none when it owns none.
    static YBitmap* Find(const YItemContentRef& content);

    YBitmap bitmap;

private:
    static YBitmap* Resolve(const YItemContentRef& owner) { return Find(owner); }
};
