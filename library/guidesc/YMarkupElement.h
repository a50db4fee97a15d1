#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class YDrawer;
class YMarkupText;

// What one measure or paint of a mark-up text works with.
struct YMarkupContext
{
    YMarkupText* owner = nullptr;
    YDrawer* drawer = nullptr;
    int32_t defaultFont = 0;   // for runs of font -1
    YColor defaultColour;      // for runs of colour index -1
};

// A width or height attribute: pixels (scaled when used), a percentage or a style metric.
struct YMarkupSize
{
    enum Kind : int32_t { Pixels = 0, Percent = 1, Metric = 2 };
    int32_t kind = Pixels;
    int32_t value = 0;
    int32_t metric = 0;
    // Pixels of 0 mean no size.
    bool IsSet() const { return kind != Pixels || value != 0; }
};

// The colour rules of mark-up painting (all keep the alpha channel except opacity).
YColor InvertColour(YColor colour);
YColor ContrastFlip(YColor colour);
YColor ShadeColour(YColor colour);
YColor WithOpacity(YColor colour, uint8_t opacity);

// One element of a mark-up text: measured, laid out and painted through a context.
class YMarkupElement
{
public:
    YMarkupElement() = default;
    YMarkupElement& operator=(const YMarkupElement&) = delete;
    virtual ~YMarkupElement() = default;

    // A deep copy: owned runs, inline elements and children are cloned.
    virtual std::unique_ptr<YMarkupElement> Clone() const = 0;
    // Lays out for the width and stores the height.
    virtual int32_t Layout(YMarkupContext& context, int32_t width, int32_t maxHeight) = 0;
    // The height needed at the available width; writes the widest line or box.
    virtual int32_t Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth) = 0;
    virtual int32_t GetMinWidth(YMarkupContext& context) = 0;
    virtual int32_t GetMinHeight(YMarkupContext& context) = 0;
    // Paints into the rectangle (inclusive bounds) at the heights of the last layout.
    virtual void Paint(YMarkupContext& context, const YRect& rect, bool inverted) = 0;
    virtual bool CanWrap() const = 0;

    int32_t GetHeight() const { return height; }

    // Background fields: fill in the text colour (invert, fill alpha) or a colour.
    bool invert = false;
    uint8_t fillAlpha = 0;
    YColor fill{0x00FFFFFFu};

protected:
    YMarkupElement(const YMarkupElement&) = default;
    // Draws border rectangles and the fill; returns the inverted flag for the contents.
    bool PaintBackground(YMarkupContext& context, YRect rect, bool inverted, int32_t borders,
                         uint8_t borderAlpha) const;

    int32_t height = 0;
};

// A container of elements stacked top to bottom.
class YMarkupTextBase : public YMarkupElement
{
public:
    YMarkupTextBase() = default;
    std::unique_ptr<YMarkupElement> Clone() const override;
    int32_t Layout(YMarkupContext& context, int32_t width, int32_t maxHeight) override;
    int32_t Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth) override;
    int32_t GetMinWidth(YMarkupContext& context) override;
    int32_t GetMinHeight(YMarkupContext& context) override;
    void Paint(YMarkupContext& context, const YRect& rect, bool inverted) override;
    bool CanWrap() const override;

    YMarkupElement& Append(std::unique_ptr<YMarkupElement> element);
    int32_t GetElementCount() const { return int32_t(elements.size()); }
    YMarkupElement& GetElement(int32_t index) const { return *elements[size_t(index)]; }

protected:
    YMarkupTextBase(const YMarkupTextBase& other);
    // The elements stacked from the rectangle's top, each at its stored height.
    void PaintElements(YMarkupContext& context, const YRect& rect, bool inverted);

private:
    std::vector<std::unique_ptr<YMarkupElement>> elements;
};
