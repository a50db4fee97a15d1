#pragma once

#include "guidesc/YMarkupElement.h"

#include <cstdint>

// An element that places a box of natural size (or of its width and height attributes)
// inside the space it is given.
class YMarkupSizedElement : public YMarkupElement
{
public:
    enum Align : int32_t { Left = 0, Center = 1, Right = 2 };

    int32_t Layout(YMarkupContext& context, int32_t width, int32_t maxHeight) override;
    int32_t Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth) override;
    int32_t GetMinWidth(YMarkupContext& context) override;
    int32_t GetMinHeight(YMarkupContext& context) override;
    void Paint(YMarkupContext& context, const YRect& rect, bool inverted) override;
    bool CanWrap() const override { return false; }

    virtual void GetNaturalSize(YMarkupContext& context, int32_t& width, int32_t& height) = 0;
    virtual void PaintContent(YMarkupContext& context, const YRect& content, bool inverted) = 0;

    YMarkupSize width;
    YMarkupSize height;
    int32_t align = Left;
    int32_t valign = Center;

protected:
    YMarkupSizedElement() = default;
    YMarkupSizedElement(const YMarkupSizedElement&) = default;
};

// An inline image: a standard icon, a style bitmap or an image-table entry.
class YMarkupImage : public YMarkupSizedElement
{
public:
    enum Source : int32_t { None, Table, Icon, StyleBitmap };
    YMarkupImage() = default;
    std::unique_ptr<YMarkupElement> Clone() const override;
    void GetNaturalSize(YMarkupContext& context, int32_t& width, int32_t& height) override;
    void PaintContent(YMarkupContext& context, const YRect& content, bool inverted) override;

    int32_t source = None;
    int32_t index = 0; // icon or bitmap index, or table key

private:
    YMarkupImage(const YMarkupImage&) = default;
};

// A horizontal line with space around it.
class YMarkupHLine : public YMarkupSizedElement
{
public:
    YMarkupHLine();
    std::unique_ptr<YMarkupElement> Clone() const override;
    void GetNaturalSize(YMarkupContext& context, int32_t& width, int32_t& height) override;
    void PaintContent(YMarkupContext& context, const YRect& content, bool inverted) override;

    int32_t size = 1;
    int32_t colourIndex = 1;
    uint8_t alpha = 200;
    int32_t hspace = 6;
    int32_t vspace = 6;

private:
    YMarkupHLine(const YMarkupHLine&) = default;
};

// A filled rectangle with an optional outline.
class YMarkupRectangle : public YMarkupSizedElement
{
public:
    YMarkupRectangle() = default;
    std::unique_ptr<YMarkupElement> Clone() const override;
    void GetNaturalSize(YMarkupContext& context, int32_t& width, int32_t& height) override;
    void PaintContent(YMarkupContext& context, const YRect& content, bool inverted) override;

    YColor colour{0xFFFF0000u};
    YColor borderColour{0x00FFFFFFu};

private:
    YMarkupRectangle(const YMarkupRectangle&) = default;
};

// A horizontal level bar between min and max with a marked middle.
class YMarkupIndicator : public YMarkupSizedElement
{
public:
    YMarkupIndicator() = default;
    std::unique_ptr<YMarkupElement> Clone() const override;
    void GetNaturalSize(YMarkupContext& context, int32_t& width, int32_t& height) override;
    void PaintContent(YMarkupContext& context, const YRect& content, bool inverted) override;

    YColor colour{0xFFFF0000u};
    YColor borderColour{0xFF000000u};
    double value = 0, min = 0, max = 1, middle = 0;

private:
    YMarkupIndicator(const YMarkupIndicator&) = default;
};
