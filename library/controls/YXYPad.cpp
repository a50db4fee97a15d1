// The XY pad's model: its points and their colours, the exponent of the weights, the
// pad's geometry, its caption texts and its help.
#include "controls/YXYPad.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YFont.h"
#include "params/YMultiParameter.h"
#include "params/YValueObject.h"
#include "params/YXYPadWeights.h"

#include <algorithm>
#include <cmath>

namespace
{
// The HSV colour of point i of n: hue i / n over six sectors, saturation and value 0.5.
YColor PointColor(int32_t i, int32_t n)
{
    constexpr double s = 0.5, v = 0.5;
    const double h = 6.0 * i / n;
    const int32_t sector = int32_t(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    auto byte = [](double c) { return uint8_t(std::lrint(c * 255)); };
    const double* c = rgb[sector];
    return YColor::FromRGBA(byte(c[0]), byte(c[1]), byte(c[2]), 255);
}

// The help's remark on the halves that Alt, the right button's Alt, Home, End and text
// entry act on.
constexpr const char* HalfHelp = "If the mouse cursor is in the lower/right half of the XY pad, only X value will be "
                                 "edited. If it is in the upper/left half, only Y value will be edited.";

void AddHelpLine(YDataNode& node, const YString& line)
{
    node.AddSubItem(YString("controlitem"))->SetValue(YVariant(line));
}
} // namespace

YXYPad::YXYPad(YControl* parent, const YString& identifier, const YString& xName_, YValueObject* xValue,
               const YString& yName_, YValueObject* yValue, bool ownsX, bool ownsY, int32_t pointCount)
    : YValueControl(parent, identifier, xValue, ownsX, yValue, ownsY), xName(xName_), yName(yName_)
{
    SetValueFlag(UnorderedInterval, true);
    SetControlType(5); // "display"
    SetLayoutPlacement(0);
    SetFlag(Flag::LayoutSaveRatioX, true);
    SetFlag(Flag::LayoutSaveRatioY, true);
    Actualise();
    SetPointCount(pointCount);
}

YXYPad::~YXYPad() = default;

// ---------------------------------------------------------------------------------------
// Points

void YXYPad::SetPointCount(int32_t n)
{
    n = std::max(n, 0);
    if (n == GetPointCount())
        return;
    options = n != 4 ? (options | CircleMode) : (options & ~CircleMode);
    pointLabels.resize(size_t(n));
    for (YItemContentRef& label : pointLabels)
        if (label.IsEmpty())
            label = YItemContentRef::MakeNew();
    pointColors.Free();
    pointColors.AddCopies(n, YColor());
    for (int32_t i = 0; i < n; ++i)
        pointColors[i] = PointColor(i, n);
    weights.assign(size_t(n), 0.0);
    positions.assign(size_t(n), YPointF{});
}

void YXYPad::SetPointMode(int32_t n)
{
    SetPointCount(n);
    padFlags = uint8_t((padFlags & (Dragging | XLocked | YLocked | NamesOutside)) | ShowPointLabels);
    options &= ~DrawAxes;
}

void YXYPad::GetPointPositions(int32_t n, YPointF* out)
{
    for (int32_t i = 0; i < n; ++i)
        GetXYPadPointPosition(n, i, out[i].x, out[i].y);
}

void YXYPad::ComputePointWeights(int32_t n, YPointF position, double* out, YPointF* outPositions, double exponent)
{
    ComputeXYPadPointWeights(n, position.x, position.y, exponent, out);
    if (outPositions)
        GetPointPositions(n, outPositions);
}

// ---------------------------------------------------------------------------------------
// Exponent

double YXYPad::GetExponent() const
{
    return exponentOwner ? exponentOwner->XYRatioPower : ownExponent;
}

void YXYPad::BindExponent(YMultiParameter& multiParameter)
{
    UnbindExponent();
    exponentOwner = &multiParameter;
    multiParameter.OnDestroy.Subscribe(this, &YXYPad::OnExponentOwnerDestroyed);
}

void YXYPad::UnbindExponent()
{
    if (exponentOwner)
        exponentOwner->OnDestroy.RemoveSubscriber(this);
    exponentOwner = nullptr;
}

void YXYPad::OnExponentOwnerDestroyed(YEventArgs& /*args*/)
{
    exponentOwner = nullptr;
}

// ---------------------------------------------------------------------------------------
// Geometry

bool YXYPad::HasValues()
{
    return GetValueObject() && GetMaxValueObject();
}

YPointF YXYPad::GetPadPosition()
{
    YPointF p{GetValueObject()->GetNormalized(), GetMaxValueObject()->GetNormalized()};
    if (options & YUpwards)
        p.y = 1 - p.y;
    if (options & CircleMode)
        YXYPadGeometry::ClampToCircle(p.x, p.y);
    return p;
}

YRect YXYPad::GetPadRect()
{
    YRect rect = GetControlRect();
    if ((padFlags & (ShowNames | NamesOutside)) != (ShowNames | NamesOutside))
        return rect;
    uint8_t state = 0;
    GetDrawState(state);
    const YFont* font = GetLook().GetStdFont(GetFontIndex(), this, state);
    const int32_t margin = (font ? font->GetLineHeight() : 0) + ScaleMetric(1);
    if (!yName.IsEmpty())
        rect.left += margin;
    if (!xName.IsEmpty())
        rect.bottom -= margin;
    return rect;
}

int32_t YXYPad::ScaleMetric(int32_t size)
{
    return GetLook().ScaleX(size);
}

void YXYPad::GetHandlePosition(double& x, double& y)
{
    if (!HasValues())
    {
        x = y = -1;
        return;
    }
    const YPointF p = GetPadPosition();
    const YPoint handle = YXYPadGeometry(GetPadRect()).HandlePixel(p.x, p.y);
    x = handle.x;
    y = handle.y;
}

// ---------------------------------------------------------------------------------------
// Texts

YString YXYPad::GetCaptionText()
{
    return captionForMax ? yName : xName;
}

void YXYPad::EditAsText(bool max)
{
    captionForMax = max;
    EditValueAsText(max);
    captionForMax = false;
}

void YXYPad::UpdateStyle()
{
    YValueControl::UpdateStyle();
    yNameImage.Clear();
}

void YXYPad::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    node.SetAttribute(YHashedString::Constant("control"),
                      YVariant(YString("XY pad lets you edit 2 values at once using the 2 dimensions of the screen.")));
    const YString half(HalfHelp);
    AddHelpLine(node, YString("<control>Click and drag using the left mouse button</control> to change the values."));
    AddHelpLine(node, YString("<control>Hold Alt and click and drag using the left mouse button</control> to change "
                              "only one of the values. ") + half);
    AddHelpLine(node, YString("<control>Hold Ctrl and click and drag using the left mouse button</control>, or use "
                              "<control>arrow keys</control> or <control>mouse wheel</control> to modify the values "
                              "more precisely."));
    // The right button resets only with Ctrl held.
    AddHelpLine(node, YString("<control>Hold Ctrl and click using the right mouse button</control> the select the "
                              "default values."));
    AddHelpLine(node, YString("<control>Hold Ctrl and Alt and click using the right mouse button</control> the "
                              "select the default value for one of the coordinates. ") + half);
    AddHelpLine(node, YString("<control>Home key</control> sets the minimal possible value, conversely <control>end "
                              "key</control> sets the maximal one. ") + half);
    AddHelpLine(node, YString("<control>Esc or Backspace keys</control> restore the original value when either one "
                              "is pressed during dragging."));
    if (HasValueFlag(TextEntryEnabled))
        AddHelpLine(node, YString("<control>Shift + left mouse button</control> or <control>double-click using left "
                                  "mouse button</control> lets you edit the values as text. You can use the virtual "
                                  "keyboard or type on your computer keyboard. ") + half);
}
