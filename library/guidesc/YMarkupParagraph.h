#pragma once

#include "core/YString.h"
#include "core/YTextSource.h"
#include "guidesc/YMarkupElement.h"

#include <memory>
#include <vector>

class YFont;

// One piece of a paragraph in one style: text, or an inline element (text " ").
struct YMarkupRun
{
    YMarkupRun() = default;
    YMarkupRun(const YMarkupRun& other);
    YMarkupRun(YMarkupRun&&) = default;
    YMarkupRun& operator=(YMarkupRun&&) = default;

    std::unique_ptr<YMarkupElement> element;
    YString text;
    int32_t font = -1;        // standard font index; -1 the context's
    int32_t colourIndex = -1; // standard colour index; -1 the context's
    YColor explicitColour;    // alpha 0: none
    uint8_t opacity = 255;
    bool highlight = false;
};

class YMarkupParagraph;

// The character source of a paragraph's text layout: walks its runs and applies each
// run's style (font, colour, highlight).
class YMarkupRunCursor : public YTextSource
{
public:
    YMarkupRunCursor(YMarkupContext& context, const YMarkupParagraph& paragraph);

    bool AtEnd() override;
    bool IsCharacter() override;
    YFont* NextCharacter(char16_t& character) override;
    void GetObjectSize(int32_t& width, int32_t& height) override;
    void SetPosition(int32_t index) override;

    // The style of the run that held the item read last.
    YColor GetColour() const { return lastColour; }
    // The run that held the item read last.
    const YMarkupRun& GetLastRun() const;

private:
    void ApplyStyle(int32_t run);

    YMarkupContext& context;
    const YMarkupParagraph& paragraph;
    int32_t runIndex = 0;
    int32_t charIndex = 0;
    int32_t lastRun = 0;
    YFont* font = nullptr;
    YColor colour;
    YColor lastColour;
    bool highlight = false;
};

// A paragraph: runs laid out by the text layout with its alignment and single-line flag.
class YMarkupParagraph : public YMarkupElement
{
public:
    static constexpr uint8_t SingleLineFlag = 0x10;

    explicit YMarkupParagraph(uint8_t flags);
    std::unique_ptr<YMarkupElement> Clone() const override;
    int32_t Layout(YMarkupContext& context, int32_t width, int32_t maxHeight) override;
    int32_t Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth) override;
    int32_t GetMinWidth(YMarkupContext& context) override;
    int32_t GetMinHeight(YMarkupContext& context) override;
    void Paint(YMarkupContext& context, const YRect& rect, bool inverted) override;
    bool CanWrap() const override { return (flags & SingleLineFlag) == 0; }

    uint8_t flags;
    std::vector<YMarkupRun> runs; // never empty

private:
    YMarkupParagraph(const YMarkupParagraph& other) = default;
    int32_t FirstLineHeight(YMarkupContext& context) const;
};
