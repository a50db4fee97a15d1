#pragma once

#include <array>
#include <cstdint>

class YStyleElement;

// The look of one control type: the style element that stands for it and the frame that
// element gives the control (borders, content offsets, inversion while clicked).
struct YStyleLook
{
    // The control types ("controltype" of a control), one look each.
    enum Type : int32_t
    {
        Empty,
        NoBackground,
        Window,
        Panel,
        Control,
        Display,
        Editor,
        Static,
        Button,
        CaptionButton,
        CheckBox,
        Tracker,
        VTracker,
        Rotator,
        Knob,
        HScrollBar,
        VScrollBar,
        Edit,
        Switcher,
        Value,
        Selector,
        ProgressBar,
        TabSet,
        Menu,
        MenuBar,
        TypeCount
    };

    // Takes the frame (borders, content offsets, invertclicked) of the element.
    void TakeFrameOf(const YStyleElement& element);

    const YStyleElement* Element = nullptr;
    int32_t BorderX = 0;
    int32_t BorderY = 0;
    int32_t ContentOffsetX = 0;
    int32_t ContentOffsetY = 0;
    bool InvertClicked = false;
};

// The looks of all control types with their default layout borders, built from the
// control kinds of a loaded style definition.
class YStyleLooks
{
public:
    struct Border
    {
        int32_t X = 0;
        int32_t Y = 0;
    };
    // What a control type's look is made of: the element that stands for it (none: the
    // type paints nothing) and the element whose frame and default layout border it takes
    // (none: the look stays clear).
    struct Source
    {
        const YStyleElement* Element = nullptr;
        const YStyleElement* Frame = nullptr;
    };
    using Sources = std::array<Source, YStyleLook::TypeCount>;

    // How much a check box's border and content offset grow for its check column: half
    // of the mark's width and the space beside it, truncated.
    static int32_t GetCheckColumnWidening(int32_t markWidth, int32_t contentSpace)
    {
        return (markWidth + contentSpace + 1) / 2;
    }

    // The look of a control type; a type outside the table has an empty look.
    const YStyleLook& Get(int32_t type) const;
    // The default layout border of a control type; (0, 0) outside the table.
    Border GetDefaultLayoutBorder(int32_t type) const;

    // Every look empty, every default layout border zero.
    void Clear();
    // Builds every look from its source; the check box's look widens by checkWidening.
    // The framed looks (window, panel, control, display, editor, menu) widen their borders
    // by how much the style's zoom enlarges 8 pixels (scaledEightX - 8, scaledEightY - 8),
    // unless their element's first normal image is already made for high resolutions.
    // The default layout borders of "window" and "menu" stay zero.
    void Build(const Sources& sources, int32_t checkWidening, int32_t scaledEightX, int32_t scaledEightY);

private:
    // The look of the type takes the element, and the frame and default layout border of
    // the frame element.
    void Set(int32_t type, const YStyleElement* element, const YStyleElement& frame, bool setsLayoutBorder);
    void Widen(int32_t type, const YStyleElement& element, int32_t scaledEightX, int32_t scaledEightY);

    std::array<YStyleLook, YStyleLook::TypeCount> looks{};
    std::array<Border, YStyleLook::TypeCount> defaultLayoutBorders{};
};
