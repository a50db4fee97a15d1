#pragma once

#include "controls/YValueControl.h"
#include "controls/YXYPadGeometry.h"
#include "core/YArray.h"
#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YItemContent.h"

#include <cstdint>
#include <vector>

class YMultiParameter;
class YValueObject;

// Edits two values at once in a rectangle: the horizontal position is the first value
// (X, the control's value), the vertical position the second (Y, the control's max
// value). Besides the handle it shows reference points with lines to the handle, each as
// strong as the weight the point gets at the handle's position: four points in the
// corners with bilinear weights, or three or more points on the pad's circle with
// inverse-distance weights (ComputePointWeights, which a multiparameter's XY pair mixes
// its banks with).
class YXYPad : public YValueControl
{
public:
    // The state and display flags.
    enum PadFlag : uint8_t
    {
        Dragging = 0x01,
        XLocked = 0x02, // only Y changes
        YLocked = 0x04, // only X changes
        ShowValueText = 0x08,
        ValueTextNames = 0x10, // the value text carries the names
        ShowNames = 0x20,      // the axis names
        NamesOutside = 0x40,   // the names in margins left of and below the pad
        ShowPointLabels = 0x80 // four-point pads only
    };
    static constexpr uint8_t InitialPadFlags = ShowValueText | ValueTextNames | ShowNames;
    // The option flags.
    enum Option : uint8_t
    {
        DrawAxes = 0x01,
        YUpwards = 0x02,  // the top of the pad is Y = 1
        CircleMode = 0x04 // the handle stays inside the pad's circle
    };
    static constexpr uint8_t InitialOptions = DrawAxes | YUpwards;
    // The pad's own exponent of the inverse-distance weights, the multiparameter's default.
    static constexpr double DefaultExponent = 3.0;

    YXYPad(YControl* parent, const YString& identifier, const YString& xName, YValueObject* xValue,
           const YString& yName, YValueObject* yValue, bool ownsX, bool ownsY, int32_t pointCount);
    ~YXYPad() override;

    // --- Reference points ---
    int32_t GetPointCount() const { return int32_t(pointLabels.size()); }
    // n points (a negative count counts as 0): circle mode unless n is 4, labels kept up to
    // n or added empty, colour i the HSV colour with hue i / n, saturation and value 0.5.
    void SetPointCount(int32_t n);
    // The bank pad's look: n points, their labels in place of the value text and the axis
    // names, no axes.
    void SetPointMode(int32_t n);
    YItemContentRef& GetPointLabel(int32_t index) { return pointLabels[index]; }
    YColor GetPointColor(int32_t index) const { return pointColors[index]; }
    // Reference point i of n in pad positions (y downwards): the corners for 4, else on
    // the pad's circle (three points start at the top, other counts at the right middle).
    static void GetPointPositions(int32_t n, YPointF* positions);
    // The weights of the n points at a pad position (non-negative, summing to 1):
    // bilinear for 4, else the inverse distances raised to the exponent; positions, when
    // given, receives the points.
    static void ComputePointWeights(int32_t n, YPointF position, double* weights, YPointF* positions,
                                    double exponent);

    // --- Exponent of the weights ---
    // The exponent in use: the bound multiparameter's XY exponent while one is bound,
    // else the pad's own.
    double GetExponent() const;
    void SetOwnExponent(double exponent) { ownExponent = exponent; }
    // Follows the multiparameter's XY exponent until it is unbound, another is bound or
    // the multiparameter goes; then the pad's own exponent applies again.
    void BindExponent(YMultiParameter& multiParameter);
    void UnbindExponent();

    // --- Flags ---
    uint8_t GetPadFlags() const { return padFlags; }
    void SetPadFlags(uint8_t flags) { padFlags = flags; }
    uint8_t GetOptions() const { return options; }
    void SetOptions(uint8_t flags) { options = flags; }
    const YString& GetXName() const { return xName; }
    const YString& GetYName() const { return yName; }

    // --- Geometry and painting ---
    // Where the handle sits (pixels as doubles); (-1, -1) when a value is missing.
    void GetHandlePosition(double& x, double& y);
    // The pad's whole picture in the line colour; point colours on: each point's line in
    // its own colour. Answers the handle's pixel, (0, 0) when nothing was painted.
    YPoint PaintPad(YDrawer& drawer, YColor lineColor, bool usePointColors, bool drawHandle);
    // The area the handle moves in: the hit rectangle, less a font line for each shown name
    // when the names lie outside.
    virtual YRect GetPadRect();
    // A length of the pad's painting scaled as the window's style scales.
    virtual int32_t ScaleMetric(int32_t size);
    // The grid in the colour with alpha 40 of 255: lines at the quarters, a line outside
    // the top and the right edge.
    virtual void PaintGrid(YDrawer& drawer, YColor color, const YRect& rect);

    // --- YValueControl ---
    // The X name; the Y name while the max value's text entry opens.
    YString GetCaptionText() override;

    // --- YControl ---
    void UpdateStyle() override;
    void PaintContents(YDrawer& drawer) override;
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

private:
    bool HasValues();
    // The handle's pad position: the normalised values, Y turned when it points upwards,
    // pulled into the circle in circle mode.
    YPointF GetPadPosition();
    void StorePadPosition(double x, double y);
    YPoint ToControlPoint(const YControlEvent& event) const;
    // The values' pad rectangle split: true above and left of the diagonal (Y's half).
    bool IsYHalf(YPoint point);
    // Text entry for X or Y, titled with its name.
    void EditAsText(bool max);
    void StopDragging();
    // The input handlers; each answers the event as handled (1) or passes it on.
    int32_t OnLeftPress(const YControlEvent& event);
    int32_t OnLeftRelease(const YControlEvent& event);
    int32_t OnRightRelease(const YControlEvent& event);
    int32_t OnDrag(YControlEvent& event);
    int32_t OnWheel(YControlEvent& event);
    int32_t OnKey(YControlEvent& event);
    // Painting steps.
    void PaintAxes(YDrawer& drawer, YColor color, const YRect& pad);
    void PaintNames(YDrawer& drawer, YColor color, const YRect& pad);
    void PaintPointLabels(YDrawer& drawer, const YRect& pad);
    void PaintValueText(YDrawer& drawer, YColor color, const YRect& pad, YPoint handle, int32_t handleRadius);
    YFont* GetPadFont(YDrawer& drawer);
    void OnExponentOwnerDestroyed(YEventArgs& args);

    YPoint reference;
    double savedX = 0.5;
    double savedY = 0.5;
    YString xName;
    YString yName;
    YAlphaMask yNameImage;
    std::vector<YItemContentRef> pointLabels;
    YArray<YColor, 0, YHeapKind::Aligned> pointColors;
    // Scratch of the paint: weights and positions for the points, sized with the count.
    std::vector<double> weights;
    std::vector<YPointF> positions;
    uint8_t padFlags = InitialPadFlags;
    uint8_t options = InitialOptions;
    bool captionForMax = false;
    double ownExponent = DefaultExponent;
    YMultiParameter* exponentOwner = nullptr;
};
