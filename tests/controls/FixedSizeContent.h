/*
 * Builds a content record whose painter answers each size query with the two numbers given at
 * construction, whatever space is offered, so a layout's expected result needs no font measuring.
 */
#pragma once

#include "graphics/YDrawer.h"
#include "graphics/YItemContent.h"

#include <cstdint>

// A content of a fixed preferred size, painted by nobody.
class FixedSizePainter : public YItemPainter
{
public:
    FixedSizePainter(int32_t width_, int32_t height_) : width(width_), height(height_) {}
    YItemPainter* Clone() const override { return new FixedSizePainter(width, height); }
    int32_t Paint(const YItemContentRef&, YDrawer&, const YRect&, uint8_t) override { return 0; }
    void GetSize(const YItemContentRef&, YDrawer&, int32_t& w, int32_t& h) override
    {
        w = width;
        h = height;
    }
    bool CanWrap() override { return false; }
    int32_t GetWidth(const YItemContentRef&, YDrawer&, int32_t) override { return width; }
    // Both trailing arguments are ignored: nothing is written through the pointer, so a caller
    // must initialise what it points to.
    int32_t GetHeight(const YItemContentRef&, YDrawer&, int32_t, int32_t*) override { return height; }
    int32_t GetMinimumWidth(const YItemContentRef&, YDrawer&) override { return width; }
    int32_t GetMinimumHeight(const YItemContentRef&, YDrawer&) override { return height; }

    int32_t width;
    int32_t height;
};

inline YItemContentRef FixedSizeContent(int32_t width, int32_t height)
{
    YItemContentRef content = YItemContentRef::MakeNew();
    YItemContent* record = content.GetForWriting();
    record->painter = new FixedSizePainter(width, height);
    // The assignment replaces any flags the new record had; no pointer to the painter is kept
    // here, so OwnsPainter leaves its deletion to the record.
    record->contentFlags = YItemContent::PaintedByOwner | YItemContent::OwnsPainter;
    return content;
}
