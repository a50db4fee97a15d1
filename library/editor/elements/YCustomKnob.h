#pragma once

#include "controls/YDragValueControl.h"
#include "editor/elements/YEditorElement.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "core/YIntegerList.h"
#include "graphics/YGeometry.h"
#include "graphics/YImageSet.h"
#include "graphics/YPackedFrames.h"

#include <cstdint>

class YDataNode;
class YDrawer;
class YImageLibrary;
class YParameterBase;

// The editor's value-driven picture element: a frame of a vertical strip chosen by the
// value, an arc between the value's origin and the value, a picture rotated by the value,
// a highlight band from the origin to the value and fillers that uncover the picture only
// up to the value. The user drags it like any drag value control. It is the base of the
// switch and the button elements, which reuse its loading and painting.
class YCustomKnob : public YDragValueControl, public YEditorElement
{
public:
    // The default gap at the bottom of the sweep, in degrees on each side.
    static constexpr double DefaultBaseAngleDegrees = 40.0;
    // More frames than a strip can sensibly hold are refused ("count").
    static constexpr int32_t MaxFrameCount = 4096;
    // Lengths from a description are held to what a screen can show, as every control's are.
    static constexpr int32_t MaxLength = 1 << 20;
    static int32_t HoldLength(int32_t length)
    {
        return length < -MaxLength ? -MaxLength : length > MaxLength ? MaxLength : length;
    }

    YCustomKnob(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false);
    ~YCustomKnob() override;

    // Reads the element's attributes and images and sets its size; throws YException
    // when no frame height can be found or "height" does not divide the strip.
    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;

    // --- Settings the loader and the editor give ---
    // Without "count" and "height" a strip is taken to hold square frames (knobs only).
    void SetSquareFrames(bool on) { squareFrames = on; }
    // Shows the pressed draw state (1 while the left button is held) instead of the value.
    void SetPressedDisplay(bool on) { pressedDisplay = on; }
    bool HasPressedDisplay() const { return pressedDisplay; }
    void SetFillerInverted(bool on) { fillerInverted = on; }
    // The element whose drag also counts as this one's (a knob or a slider), and the knob
    // repainted with this one. Each link is dropped when its element goes.
    void SetLeader(YDragValueControl* element);
    void SetFollower(YCustomKnob* element);
    YDragValueControl* GetLeader() const { return leader; }
    YCustomKnob* GetFollower() const { return follower; }
    // The parameter whose value text the units text shows (none: the value's own text).
    void SetDisplayParameter(const YParameterBase* parameter) { displayParameter = parameter; }

    // --- What Load found ---
    int32_t GetFrameCount() const { return frameCount; }
    int32_t GetFrameHeight() const { return frameHeight; }
    bool HasFramesFromSquare() const { return framesFromSquare; }
    const YIntegerList& GetFillersX() const { return fillersX; }
    const YIntegerList& GetFillersY() const { return fillersY; }
    double GetBaseAngle() const { return baseAngle; }
    uint8_t GetDisabledAlpha() const { return disabledAlpha; }
    YImageSet& GetMainImage() { return mainImage; }

    // The normalised value painted: the pressed state (1 while pressed) without a value or
    // with the pressed display, else the value's quantised position.
    double GetDisplayedPosition() const;

    // --- YDragValueControl ---
    // Ends the drag, repainting the window (EndDragRepaintingWindow): after a drag that ran
    // the whole window repaints, so every element shows the value the drag left.
    void EndDrag() override;
    using YDragValueControl::EndDrag;

    // --- YControl ---
    // Paints every layer itself; true (the standard contents follow) only for an element
    // with no picture and no units text.
    bool Paint(YDrawer& drawer) override;
    // Repaints the element, then its follower.
    void Invalidate() override;

protected:
    // The set drawn while the element is enabled, or its disabled twin: the set to use and
    // its opacity (255, or the disabled alpha for a normal set that stands in).
    struct Layer
    {
        YImageSet* set = nullptr;
        uint8_t alpha = 255;
    };
    Layer ChooseLayer(YImageSet& normal, YImageSet& disabled) const;
    // ((bitmap alpha + 1) x layer alpha) >> 8.
    uint8_t PictureAlpha(uint8_t layerAlpha) const;
    // The frame height, which is also the element's height.
    void SetFrameHeight(int32_t height);
    void SetBlend(bool on) { blend = on; }
    void SetBitmapAlpha(uint8_t alpha) { bitmapAlpha = alpha; }

private:
    void LoadImages(YDataNode& element, YImageLibrary* library);
    // The frame geometry of the strip and the fillers.
    void LoadGeometry(YDataNode& element);
    // LoadGeometry's steps: the frame count asked (checked against MaxFrameCount), the first
    // image set's reference picture, its strip divided into frames (returning its width), and
    // the filler lists or automatic fillers.
    void LoadFrameCount(YDataNode& element, bool hasCount);
    const YBitmap* FirstReference() const;
    int32_t DivideStrip(YDataNode& element, const YBitmap& reference, bool hasCount);
    void LoadFillers(YDataNode& element, const YBitmap* reference);
    // Appends the automatic filler positions; false when neither automatic form is asked.
    bool LoadAutomaticFillers(YDataNode& element, const YBitmap* reference);
    // The visible area the fillers leave of the element, (0, 0, w-1, h-1) without fillers.
    YRect GetFillerArea(int32_t width, int32_t height, double position) const;
    void PaintFrames(YDrawer& drawer, const YRect& target, double position);
    void PaintArc(YDrawer& drawer, const YRect& target, double position, double origin);
    void PaintRotated(YDrawer& drawer, const YRect& target, double position);
    void PaintHighlight(YDrawer& drawer, const YRect& target, double position, double origin);
    // The value text inside the element, at full strength while it or its leader drags.
    void PaintUnits(YDrawer& drawer, const YRect& target);
    void OnLinkDestroyed(YControlEventArgs& args);

    // The arc picture of the last paint: the arc image's pixels inside the sector at the
    // element's size, so that repaints with the same value only blit the part that shows.
    struct ArcPicture
    {
        const YBitmap* source = nullptr;
        double from = 0.0;
        double to = 0.0;
        YRect region;  // the part of the element cut, element coordinates
        YPoint size;   // the element's size it was cut for
        YBitmap picture;
        YRect inked;   // the pixels that are not fully transparent, picture coordinates
    };

    YImageSet mainImage;
    YImageSet mainImageDisabled;
    YImageSet arcImage;
    YImageSet arcImageDisabled;
    YImageSet rotatedImage;
    YImageSet rotatedImageDisabled;
    YImageSet highlightImage;
    YImageSet highlightImageDisabled;
    uint8_t bitmapAlpha = 255;
    uint8_t disabledAlpha = 30;
    double baseAngle = 0.0;
    int32_t frameHeight = 0;
    int32_t frameCount = 2;
    bool squareFrames = true;
    bool framesFromSquare = false;
    bool blend = false;
    bool fillerInverted = false;
    bool alwaysShowArc = false;
    bool pressedDisplay = false;
    YIntegerList fillersX;
    YIntegerList fillersY;
    YPoint corner{0, 0};
    YDragValueControl* leader = nullptr;
    YCustomKnob* follower = nullptr;
    bool invalidating = false;
    const YParameterBase* displayParameter = nullptr;
    ArcPicture arc;
    // The main strip's frames, packed while the software drawer copies them one to one.
    YPackedFrames frames;
    // The value text shown inside the element ("unitsinside").
    struct UnitsText
    {
        bool shown = false;
        bool onlyWhenDragging = false;
        uint8_t depth = 255; // text and background alpha while not dragging
        YColor colour{0xFFFFFFFFu};
        YColor background{0x00000000u};
        YPoint border{0, 0};
        YFontTemplate font;
    } units;
};
