#include "styles/YStyleTrackerElement.h"

#include "controls/YProgressBar.h"
#include "controls/YValueControl.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "gui/YControl.h"
#include "graphics/YDrawer.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleElementPainter.h"
#include "styles/YStyleGroupSupport.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

namespace
{
constexpr YHashedString SelectorOverlayKey = YHashedString::Constant("selectoroverlay");
constexpr YHashedString BorderSizeKey = YHashedString::Constant("bordersize");
constexpr YHashedString ValueBorderSizeKey = YHashedString::Constant("valuebordersize");
constexpr YHashedString EnableValueButtonKey = YHashedString::Constant("enablevaluebutton");
constexpr YHashedString EnablePointerKey = YHashedString::Constant("enablepointer");
constexpr YHashedString ResizePointerXKey = YHashedString::Constant("resizepointerx");
constexpr YHashedString ResizePointerYKey = YHashedString::Constant("resizepointery");
constexpr uint8_t FillMode = YStyleGroupSupport::FillMode;
} // namespace

void YStyleTrackerElement::Clear()
{
    YStyleGroupSupport::ClearElement(image);
    YStyleGroupSupport::ClearElement(selector);
    YStyleGroupSupport::ClearElement(valuebutton);
    YStyleGroupSupport::ClearElement(pointer);
}

void YStyleTrackerElement::Load(YDataNode& node, const YStyleElementLoader& loader)
{
    const YStyleElementContext& scale = loader.GetContext();
    using Support = YStyleGroupSupport;
    const int32_t mode = YStyleElementState::LoadOversampledOnly;
    Support::LoadChild(image, node, "image", loader, mode);
    Support::LoadChild(selector, node, "selector", loader, mode);
    selectoroverlay = ReadStyleInt(node, SelectorOverlayKey, 0);
    bordersize = ReadStyleInt(node, BorderSizeKey, 0);
    valuebordersize = ReadStyleInt(node, ValueBorderSizeKey, 0);
    enablevaluebutton = Support::ReadFlag(node, EnableValueButtonKey, false);
    if (enablevaluebutton)
    {
        Support::LoadChild(valuebutton, node, "valuebutton", loader, mode);
        YStyleElementState& normal = valuebutton.states[YStyleElement::Normal];
        if (!normal.images.empty())
        {
            int32_t& minw = normal.images.front()->layout.minw;
            minw = scale.ScaleX(std::max(minw, MinimumValueButtonWidth));
        }
        normal.rectangle.width = scale.ScaleX(std::max(normal.rectangle.width, MinimumValueButtonWidth));
    }
    enablepointer = Support::ReadFlag(node, EnablePointerKey, false);
    if (enablepointer)
    {
        resizepointerx = ReadStyleInt(node, ResizePointerXKey, 1);
        resizepointery = ReadStyleInt(node, ResizePointerYKey, 1);
        Support::LoadChild(pointer, node, "pointer", loader, mode);
    }
}

void YStyleTrackerElement::LoadVertical(YDataNode* node, YDataNode& trackerNode, const YStyleElementLoader& loader)
{
    vertical = true;
    if (node && (node->GetAttributeCount() > 0 || node->GetSubItemCount() > 0))
    {
        Load(*node, loader);
        return;
    }
    Load(trackerNode, loader);
    image.Rotate90();
    selector.Rotate90();
    pointer.Rotate90();
}

YStyleTrackerShape YStyleTrackerElement::GetShape() const
{
    YStyleTrackerShape shape;
    shape.vertical = vertical;
    shape.enableValueButton = enablevaluebutton;
    shape.enablePointer = enablepointer;
    shape.selectorOverlay = selectoroverlay != 0;
    shape.borderSize = bordersize;
    shape.valueBorderSize = valuebordersize;
    shape.resizePointerX = resizepointerx;
    shape.resizePointerY = resizepointery;
    YStyleGroupSupport::GetNormalSize(valuebutton, shape.valueButtonWidth, shape.valueButtonHeight);
    YStyleGroupSupport::GetNormalSize(pointer, shape.pointerWidth, shape.pointerHeight);
    YStyleGroupSupport::GetNormalSize(image, shape.imageWidth, shape.imageHeight);
    return shape;
}

YStyleTrackerGeometry YStyleTrackerElement::Layout(YControl& control, YRect rect, bool valueButtonWanted) const
{
    return YStyleTrackerGeometry(GetShape(), rect, valueButtonWanted,
                                 control.GetLook().ScaleY(MinimumValueButtonHeight));
}

bool YStyleTrackerElement::WantsValueButton(YControl& control)
{
    const auto* valueControl = dynamic_cast<const YValueControl*>(&control);
    return valueControl && valueControl->HasValueFlag(YValueControl::TrackerStyleOption);
}

double YStyleTrackerElement::GetPositionValue(YControl& control, int32_t x, int32_t width) const
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    control.GetCollapseAwareSize(shownWidth, shownHeight);
    return Layout(control, YRect{0, 0, width - 1, shownHeight - 1}, WantsValueButton(control)).GetPositionValue(x);
}

YRect YStyleTrackerElement::GetValueButtonRect(YControl& control) const
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    control.GetCollapseAwareSize(shownWidth, shownHeight);
    return Layout(control, YRect{0, 0, shownWidth - 1, shownHeight - 1}, WantsValueButton(control))
        .GetValueButton();
}

bool YStyleTrackerElement::Paint(YControl& control, YDrawer& drawer, double first, double second, YRect rect,
                                 uint8_t drawState, bool valueButtonWanted)
{
    const YRect savedClip = drawer.GetClipRect();
    const YStyleTrackerGeometry geometry = Layout(control, rect, valueButtonWanted);
    if (!geometry.GetValueButton().IsEmpty())
        YStyleElementPainter::PaintElementState(valuebutton, control, drawer, geometry.GetValueButton(), drawState,
                                                FillMode);

    // The track and selector keep their nine-slice shape over the whole track; the clip
    // shows each where it belongs.
    const YStyleTrackerGeometry::Range range = geometry.GetRange(first, second);
    const YRect track = geometry.GetPaintedTrack();
    YRect clip = savedClip;
    for (const YStyleTrackerGeometry::Piece& piece : geometry.GetPieces(range, savedClip))
    {
        if (!(piece.clip == clip))
        {
            clip = piece.clip;
            drawer.SetClipRect(clip);
        }
        YStyleElementPainter::PaintElementState(piece.selector ? selector : image, control, drawer, track, drawState,
                                                FillMode);
    }
    if (!(clip == savedClip))
        drawer.SetClipRect(savedClip);

    if (!enablepointer || control.GetControlType() == YProgressBar::ProgressBarLook)
        return true;
    // The pointers lie above the caption and the value text.
    control.PaintContents(drawer);
    const auto* valueControl = dynamic_cast<const YValueControl*>(&control);
    if (!valueControl)
        return false;
    if (valueControl->GetValueObject())
        YStyleElementPainter::PaintElementState(pointer, control, drawer,
                                                geometry.GetPointerRect(vertical ? range.low : range.high), drawState,
                                                FillMode);
    if (valueControl->GetMaxValueObject())
        YStyleElementPainter::PaintElementState(pointer, control, drawer,
                                                geometry.GetPointerRect(vertical ? range.high : range.low), drawState,
                                                FillMode);
    return false;
}
