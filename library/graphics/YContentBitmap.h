#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YItemContent.h"

#include <cstdint>
#include <memory>

// A bitmap that a content record owns and shows: preset swatches and previews made for
// one row. The record reaches it through its image callback; a copy of the record (a list
// row makes its own) owns and shows a copy of the picture, never the original's.
class YContentBitmap : public YItemAttachment
{
public:
    std::unique_ptr<YItemAttachment> Clone() const override { return std::make_unique<YContentBitmap>(*this); }

    // Makes the content private, replaces a bitmap it owned and shows a new opaque white
    // bitmap of the size, owned by the content; answers the bitmap to draw.
    static YBitmap& Show(YItemContentRef& content, int32_t width, int32_t height);
    // The bitmap the record owns; none when it owns none.
    static YBitmap* Find(const YItemContentRef& content);

    YBitmap bitmap;

private:
    static YBitmap* Resolve(const YItemContentRef& owner) { return Find(owner); }
};
