#include "editors/YBandGraphInput.h"

#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "dsp/YBandGraph.h"
#include "dsp/YGraphLayerOwner.h"
#include "editors/YGraphEditor.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr uint8_t Ctrl = YModifierKeys::Ctrl, Alt = YModifierKeys::Alt, Shift = YModifierKeys::Shift;
constexpr int32_t MarkedBands = 256;

int32_t Truncated(double pixel)
{
    return int32_t(std::clamp(pixel, -1e9, 1e9));
}

double Limit(double value, double minimum, double maximum)
{
    return std::max(std::min(value, maximum), minimum);
}

// The width or dynamic gain a pixel of handle movement changes.
double StepOf(uint8_t keys)
{
    return (keys & Ctrl) ? YBandGraphInput::FineStep : YBandGraphInput::CoarseStep;
}
} // namespace

YBandGraphInput::Pixel YBandGraphInput::PixelOf(int32_t band) const
{
    const YEqualizerBand& b = *graph.Bands[size_t(band)];
    return Pixel{Truncated(graph.GetMappingX().ToPixel(b.X)), Truncated(graph.GetMappingY().ToPixel(b.Y))};
}

int32_t YBandGraphInput::CountSelected() const
{
    return int32_t(std::count_if(graph.Bands.begin(), graph.Bands.end(), [](const auto& b) { return b->Selected; }));
}

void YBandGraphInput::Reset()
{
    pointIndex = widthIndex = dynamicIndex = -1;
    rubberBandActive = false;
    lastX = lastY = 0;
    std::fill(std::begin(changedMask), std::end(changedMask), 0);
}

int32_t YBandGraphInput::HitPoint(int32_t x, int32_t y) const
{
    const int32_t reach = (3 * graph.GetSizes().radius) / 2;
    int32_t disabled = -1;
    for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
    {
        const Pixel p = PixelOf(i);
        if (std::abs(p.x - x) > reach || std::abs(p.y - y) > reach)
            continue;
        if (graph.Bands[size_t(i)]->Enabled)
            return i;
        disabled = i;
    }
    return disabled;
}

int32_t YBandGraphInput::HitWidthHandle(int32_t x, int32_t y, bool grab)
{
    const YBandGraph::Sizes& s = graph.GetSizes();
    for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
    {
        const YEqualizerBand& band = *graph.Bands[size_t(i)];
        if (!band.Enabled || !YBandGraph::HasWidth(band.BandType))
            continue;
        const Pixel p = PixelOf(i);
        if (std::abs(p.y - y) <= s.radius && std::abs(p.x - x) <= s.outer)
        {
            handleDirection = (graph.HandleFlags & YBandGraph::WidthSingleHandle) || !grab || x < p.x;
            return i;
        }
    }
    return -1;
}

int32_t YBandGraphInput::HitDynamicGainHandle(int32_t x, int32_t y, bool grab)
{
    const uint8_t flags = graph.HandleFlags;
    const bool above = flags & YBandGraph::DynamicHandleAbove, below = flags & YBandGraph::DynamicHandleBelow;
    if (!(flags & YBandGraph::ShowDynamicGain) || (!above && !below))
        return -1;
    const YBandGraph::Sizes& s = graph.GetSizes();
    for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
    {
        const YEqualizerBand& band = *graph.Bands[size_t(i)];
        if (!band.Enabled || !YBandGraph::HasDynamicGain(band.BandType) || !band.DynamicEnabled)
            continue;
        const Pixel p = PixelOf(i);
        if (std::abs(p.x - x) > s.radius)
            continue;
        const bool reached = above && below ? std::abs(p.y - y) <= s.outer
                             : above        ? y <= p.y && p.y - y <= s.outer
                                            : y >= p.y && y - p.y <= s.outer;
        if (reached)
        {
            handleDirection = (flags & YBandGraph::DynamicSingleHandle) || !grab || y < p.y;
            return i;
        }
    }
    return -1;
}

void YBandGraphInput::NotifyBandChanged(int32_t band)
{
    if (graph.PointFlags & YBandGraph::NotifyWhileDragging)
        graph.Announce(graph.OnPointChanged, band);
    else if (band >= 0 && band < MarkedBands)
        changedMask[band / 64] |= uint64_t(1) << (band % 64);
}

void YBandGraphInput::StoreHelpInfo(YDataNode& node)
{
    static const char* const lines[] = {
        "<control>Left mouse button</control> can be used to drag a <i>point</i> or <i>point width</i>. Hold "
        "<control>Ctrl</control> for more precision. Hold <control>Shift</control> to keep the X coordinate fixed "
        "and move just with Y. Hold <control>Alt</control> to keep the Y coordinate fixed and move just with X. Hold "
        "<control>Alt + Shift</control> to control the X coordinate and point width.",
        "<control>Left mouse button double-click</control> enables or disables the point.",
        "<control>Shift and left mouse button click</control> on a point adds the point to the selection, which is "
        "highlighted by a circle around the point. It then lets you drag and change the parameters of all points in "
        "the selection at once.",
        ("<control>Mouse wheel</control> modifies a <i>point width</i>. Hold <control>Ctrl</control> for more "
         "accuracy.")};
    for (const char* line : lines)
        YControl::AddHelpItem(node, YString(line));
    if (ContextMenuHelp)
        YControl::AddHelpItem(
            node, YString("<control>Right mouse button</control> can be used to change filter type of a band."));
}

void YBandGraphInput::OnViewChanged(YGraphLayerOwner& editor)
{
    graph.OnViewChanged(editor);
}

int32_t YBandGraphInput::Press(YGraphLayerOwner& editor, const YControlEvent& event, int32_t x, int32_t y)
{
    const uint8_t keys = event.Modifiers;
    lastX = x;
    lastY = y;
    if (const int32_t k = HitPoint(x, y); k >= 0)
    {
        pointIndex = k;
        if (graph.activeBandTarget)
            *graph.activeBandTarget = k;
        YEqualizerBand& band = *graph.Bands[size_t(k)];
        const bool wasSelected = band.Selected;
        if (keys & Shift)
            band.Selected = !band.Selected;
        else if (!wasSelected)
            for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
                graph.Bands[size_t(i)]->Selected = i == k;
        graph.Post(graph.OnPointPressed, k);
        graph.Announce(graph.OnPointChanged, k);
        AnnounceGrab(OnPointGrabbed, k, event);
        if (!wasSelected && band.Selected)
            graph.Announce(graph.OnPointSelected, k);
        editor.InvalidateLayer(&graph);
        return 1;
    }
    if (const int32_t w = HitWidthHandle(x, y, true); w >= 0)
    {
        widthIndex = w;
        if (graph.activeBandTarget)
            *graph.activeBandTarget = w;
        if (!graph.Bands[size_t(w)]->Selected)
        {
            for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
                graph.Bands[size_t(i)]->Selected = i == w;
            editor.InvalidateLayer(&graph);
        }
        AnnounceGrab(OnWidthGrabbed, w, event);
        return 1;
    }
    if (const int32_t d = HitDynamicGainHandle(x, y, true); d >= 0)
    {
        dynamicIndex = d;
        if (graph.activeBandTarget)
            *graph.activeBandTarget = d;
        if (!graph.Bands[size_t(d)]->Selected)
        {
            for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
                graph.Bands[size_t(i)]->Selected = i == d;
            editor.InvalidateLayer(&graph);
        }
        AnnounceGrab(OnDynamicGainGrabbed, d, event);
        return 1;
    }
    bool anyEnabled = false;
    for (auto& band : graph.Bands)
    {
        band->Selected = false;
        anyEnabled = anyEnabled || band->Enabled;
    }
    if ((graph.PointFlags & YBandGraph::RubberBandSelection) && !(keys & (Ctrl | Alt | Shift)))
    {
        rubberBandActive = anyEnabled;
        rubberBand[0] = rubberBand[2] = graph.GetMappingX().ToValue(x);
        rubberBand[1] = rubberBand[3] = graph.GetMappingY().ToValue(y);
    }
    editor.InvalidateLayer(&graph);
    return 0;
}

int32_t YBandGraphInput::Move(YGraphLayerOwner& editor, int32_t x, int32_t y, uint8_t keys)
{
    const int32_t dragged = DraggedBand();
    if (dragged < 0)
    {
        lastX = x;
        lastY = y;
        if (!rubberBandActive)
            return 0;
        StretchRubberBand(editor, x, y);
        return 1;
    }
    const std::vector<int32_t> others = OtherSelectedBands(dragged);
    {
        YScopedLock hold(graph.Lock);
        YEqualizerBand& band = *graph.Bands[size_t(dragged)];
        if (dragged == pointIndex)
            DragPoint(editor, band, others, x, y, keys);
        else if (dragged == widthIndex)
            DragWidth(band, others, x, keys);
        else
            DragDynamicGain(band, others, y, keys);
        graph.ClampBands();
    }
    lastX = x;
    lastY = y;
    NotifyBandsChanged(editor, dragged, others);
    return 1;
}

int32_t YBandGraphInput::DraggedBand() const
{
    const auto isBand = [&](int32_t index) { return index >= 0 && index < int32_t(graph.Bands.size()); };
    if (isBand(pointIndex))
        return pointIndex;
    if (isBand(widthIndex))
        return widthIndex;
    return isBand(dynamicIndex) ? dynamicIndex : -1;
}

std::vector<int32_t> YBandGraphInput::OtherSelectedBands(int32_t band) const
{
    std::vector<int32_t> others;
    if (CountSelected() >= 2)
        for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
            if (i != band && graph.Bands[size_t(i)]->Selected)
                others.push_back(i);
    return others;
}

void YBandGraphInput::DragPoint(YGraphLayerOwner& editor, YEqualizerBand& band, const std::vector<int32_t>& others,
                                int32_t x, int32_t y, uint8_t keys)
{
    const Value start{band.X, band.Y};
    const double w0 = band.Width;
    const bool widthMode = (keys & Alt) && (keys & Shift) && YBandGraph::HasWidth(band.BandType);
    // Alt + Shift: the point follows x while upward movement widens it, heard alone.
    if (graph.soloTarget)
        *graph.soloTarget = widthMode;
    Value moved = start;
    if (widthMode)
    {
        moved.x = graph.GetMappingX().ToValue(x);
        band.Width = std::clamp(w0 + (lastY - y) * StepOf(keys), 0.0, 1.0);
    }
    else
        moved = MovedPoint(editor, start, x, y, keys);
    band.X = Limit(moved.x, graph.MinX, graph.MaxX);
    band.Y = Limit(moved.y, graph.MinY, graph.MaxY);
    MoveBandsBy(others, band.X - start.x, band.Y - start.y, band.Width - w0);
}

YBandGraphInput::Value YBandGraphInput::MovedPoint(YGraphLayerOwner& editor, Value start, int32_t x, int32_t y,
                                                   uint8_t keys) const
{
    Value moved = start;
    if (keys & Ctrl)
    {
        const YGraphView view = editor.GetGraphView();
        const double spanX = graph.HasFlag(FollowViewX) ? view.EndX - view.StartX : 1.0;
        const double spanY = graph.HasFlag(FollowViewY) ? view.EndY - view.StartY : 1.0;
        if (!(keys & Shift))
            moved.x = start.x + (graph.MaxX - graph.MinX) * FineStep * spanX * (x - lastX);
        if (!(keys & Alt))
            moved.y = start.y + (graph.MaxY - graph.MinY) * FineStep * spanY * (lastY - y);
    }
    else
    {
        if (!(keys & Shift))
            moved.x = start.x + (x - lastX) * graph.GetMappingX().Inverse;
        if (!(keys & Alt))
            moved.y = start.y + (y - lastY) * graph.GetMappingY().Inverse;
    }
    return moved;
}

void YBandGraphInput::MoveBandsBy(const std::vector<int32_t>& bands, double dx, double dy, double dw)
{
    for (int32_t i : bands)
    {
        YEqualizerBand& band = *graph.Bands[size_t(i)];
        band.X = Limit(band.X + dx, graph.MinX, graph.MaxX);
        band.Y = Limit(band.Y + dy, graph.MinY, graph.MaxY);
        band.Width = std::clamp(band.Width + dw, 0.0, 1.0);
    }
}

void YBandGraphInput::DragWidth(YEqualizerBand& band, const std::vector<int32_t>& others, int32_t x, uint8_t keys)
{
    double moved = handleDirection ? x - lastX : lastX - x;
    if (graph.HandleFlags & YBandGraph::WidthSingleHandle)
        moved = -moved;
    const double w0 = band.Width;
    band.Width = std::clamp(w0 - moved * StepOf(keys), 0.0, 1.0);
    const double change = band.Width - w0;
    for (int32_t i : others)
    {
        YEqualizerBand& other = *graph.Bands[size_t(i)];
        other.Width = std::clamp(other.Width + change, 0.0, 1.0);
    }
}

void YBandGraphInput::DragDynamicGain(YEqualizerBand& band, const std::vector<int32_t>& others, int32_t y,
                                      uint8_t keys)
{
    // t runs from 0 at -24 dB to 1 at +24 dB.
    const double t = band.DynamicGain / 48.0 + 0.5;
    const double moved = handleDirection ? y - lastY : lastY - y;
    const double t1 = std::clamp(t - moved * StepOf(keys), 0.0, 1.0);
    band.DynamicGain = 48.0 * t1 - 24.0;
    for (int32_t i : others)
    {
        YEqualizerBand& other = *graph.Bands[size_t(i)];
        other.DynamicGain = 48.0 * std::clamp(other.DynamicGain / 48.0 + 0.5 + (t1 - t), 0.0, 1.0) - 24.0;
    }
}

void YBandGraphInput::StretchRubberBand(YGraphLayerOwner& editor, int32_t x, int32_t y)
{
    rubberBand[2] = graph.GetMappingX().ToValue(x);
    rubberBand[3] = graph.GetMappingY().ToValue(y);
    const double x1 = std::min(rubberBand[0], rubberBand[2]) - 1e-10, x2 = std::max(rubberBand[0], rubberBand[2]) + 1e-10;
    const double y1 = std::min(rubberBand[1], rubberBand[3]) - 1e-10, y2 = std::max(rubberBand[1], rubberBand[3]) + 1e-10;
    for (auto& band : graph.Bands)
        band->Selected = band->Enabled && band->X >= x1 && band->X <= x2 && band->Y >= y1 && band->Y <= y2;
    editor.InvalidateLayer(&graph);
}

void YBandGraphInput::NotifyBandsChanged(YGraphLayerOwner& editor, int32_t band, const std::vector<int32_t>& others)
{
    NotifyBandChanged(band);
    for (int32_t i : others)
        NotifyBandChanged(i);
    editor.InvalidateLayer(&graph);
}

int32_t YBandGraphInput::Release(YGraphLayerOwner& editor)
{
    int32_t handled = 0;
    if (pointIndex >= 0 || widthIndex >= 0 || dynamicIndex >= 0)
    {
        editor.InvalidateLayer(&graph);
        handled = 1;
    }
    const int32_t active = graph.activeBandTarget ? graph.activeBandTarget->load() : -1;
    const int32_t count = std::min(int32_t(graph.Bands.size()), MarkedBands);
    for (int32_t i = 0; i < count; ++i)
        if ((changedMask[i / 64] >> (i % 64)) & 1 || i == active)
        {
            graph.Announce(graph.OnPointChanged, i);
            handled = 1;
        }
    if (graph.activeBandTarget)
        *graph.activeBandTarget = -1;
    if (graph.soloTarget)
        *graph.soloTarget = false;
    Reset();
    return handled;
}

int32_t YBandGraphInput::DoubleClick(YGraphLayerOwner& editor, int32_t x, int32_t y)
{
    if (const int32_t k = HitPoint(x, y); k >= 0)
        SwitchBand(editor, k);
    else if (const int32_t w = HitWidthHandle(x, y, true); w >= 0)
        ResetHandle(editor, w, true);
    else if (const int32_t d = HitDynamicGainHandle(x, y, true); d >= 0)
        ResetHandle(editor, d, false);
    else
        return EnableNearestDisabledBand(editor, x, y);
    return 1;
}

void YBandGraphInput::SwitchBand(YGraphLayerOwner& editor, int32_t band)
{
    std::vector<int32_t> others;
    {
        YScopedLock hold(graph.Lock);
        YEqualizerBand& switched = *graph.Bands[size_t(band)];
        switched.Enabled = !switched.Enabled;
        others = OtherSelectedBands(band);
        for (int32_t i : others)
            graph.Bands[size_t(i)]->Enabled = switched.Enabled.load();
    }
    graph.Announce(graph.OnPointEnabledChanged, band);
    for (int32_t i : others)
        graph.Announce(graph.OnPointChanged, i);
    editor.InvalidateLayer(&graph);
}

void YBandGraphInput::ResetHandle(YGraphLayerOwner& editor, int32_t band, bool width)
{
    {
        YScopedLock hold(graph.Lock);
        YEqualizerBand& reset = *graph.Bands[size_t(band)];
        if (width)
            reset.Width = YEqualizerBand::DefaultWidth;
        else
            reset.DynamicGain = 0.0;
    }
    graph.Announce(graph.OnPointChanged, band);
    editor.InvalidateLayer(&graph);
}

int32_t YBandGraphInput::EnableNearestDisabledBand(YGraphLayerOwner& editor, int32_t x, int32_t y)
{
    const double vx = graph.GetMappingX().ToValue(x), vy = graph.GetMappingY().ToValue(y);
    const int32_t nearest = NearestDisabledBand(vx, vy);
    if (nearest < 0)
        return 0;
    {
        YScopedLock hold(graph.Lock);
        YEqualizerBand& band = *graph.Bands[size_t(nearest)];
        band.Width = YEqualizerBand::DefaultWidth;
        band.BandType = YEqualizerBand::Peak;
        band.Enabled = true;
        band.X = Limit(vx, graph.MinX, graph.MaxX);
        band.Y = Limit(vy, graph.MinY, graph.MaxY);
    }
    pointIndex = nearest;
    lastX = x;
    lastY = y;
    if (graph.activeBandTarget)
        *graph.activeBandTarget = nearest;
    graph.Announce(graph.OnPointEnabledChanged, nearest);
    editor.InvalidateLayer(&graph);
    return 1;
}

int32_t YBandGraphInput::NearestDisabledBand(double vx, double vy) const
{
    int32_t nearest = -1;
    double best = 0.0;
    for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
    {
        const YEqualizerBand& band = *graph.Bands[size_t(i)];
        if (band.Enabled)
            continue;
        const double d = (band.X - vx) * (band.X - vx) + (band.Y - vy) * (band.Y - vy);
        if (nearest < 0 || d < best)
        {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

int32_t YBandGraphInput::RightRelease(YGraphLayerOwner& editor, int32_t x, int32_t y)
{
    const int32_t pressed = pressedIndex;
    if (pressed < 0)
        return 0;
    if (pressed >= int32_t(graph.Bands.size()))
        return 1;
    if (HitPoint(x, y) == pressed)
    {
        graph.Post(graph.OnPointContextClick, pressed);
        return 1;
    }
    const bool width = HitWidthHandle(x, y, true) == pressed;
    if (!width && HitDynamicGainHandle(x, y, true) != pressed)
        return 1;
    // A right click on a handle resets it, for the whole selection of two or more.
    std::vector<int32_t> changed{pressed};
    {
        YScopedLock hold(graph.Lock);
        const bool all = CountSelected() >= 2;
        for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
        {
            YEqualizerBand& band = *graph.Bands[size_t(i)];
            if (i != pressed && !(all && band.Selected))
                continue;
            if (width)
                band.Width = YEqualizerBand::DefaultWidth;
            else
                band.DynamicGain = 0.0;
            if (i != pressed)
                changed.push_back(i);
        }
        graph.ClampBands();
    }
    for (int32_t i : changed)
        graph.Announce(graph.OnPointChanged, i);
    editor.InvalidateLayer(&graph);
    return 1;
}

int32_t YBandGraphInput::Wheel(YGraphLayerOwner& editor, int32_t x, int32_t y, int32_t delta, uint8_t keys)
{
    if ((keys & Alt) || graph.Bands.empty())
        return 0;
    const int32_t k = HitPoint(x, y);
    if (k < 0 || !YBandGraph::HasWidth(graph.Bands[size_t(k)]->BandType))
        return 0;
    const int32_t steps = std::abs(delta) >= 120 ? delta / 120 : (delta > 0) - (delta < 0);
    const YBandGraph::Sizes& s = graph.GetSizes();
    const double step = (keys & Ctrl) ? FineStep : 1.0 / std::max(s.outer - s.inner, 1);
    std::vector<int32_t> others;
    {
        YScopedLock hold(graph.Lock);
        YEqualizerBand& band = *graph.Bands[size_t(k)];
        const double w0 = band.Width;
        band.Width = std::clamp(w0 + steps * step, 0.0, 1.0);
        const double change = band.Width - w0;
        if (CountSelected() >= 2)
            for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
                if (i != k && graph.Bands[size_t(i)]->Selected)
                {
                    YEqualizerBand& other = *graph.Bands[size_t(i)];
                    other.Width = std::clamp(other.Width + change, 0.0, 1.0);
                    others.push_back(i);
                }
        graph.ClampBands();
    }
    NotifyBandsChanged(editor, k, others);
    return 1;
}

void YBandGraphInput::AnnounceGrab(YEvent<YBandGrabEventArgs>& grabbed, int32_t band, const YControlEvent& event)
{
    const YControlEvent copy = event;
    YBandGrabEventArgs args;
    args.Band = band;
    args.Event = &copy;
    grabbed.ExecuteImmediately(args);
}

YString YBandGraphInput::PointText(YGraphEditor& editor, const YEqualizerBand& band) const
{
    YString text = YGraphEditor::DefaultCoordinatesText(editor, band.X, band.Y);
    if ((graph.HandleFlags & YBandGraph::ShowWidth) && YBandGraph::HasWidth(band.BandType))
    {
        text.Append(u'\n');
        text.Append(YBandGraph::FormatWidthText(band).View());
    }
    if ((graph.HandleFlags & YBandGraph::ShowDynamicGain) && YBandGraph::HasDynamicGain(band.BandType) &&
        band.DynamicEnabled)
    {
        text.Append(u'\n');
        text.Append(YBandGraph::FormatDynamicGainText(band).View());
    }
    return text;
}

void YBandGraphInput::PaintRubberBand(const YGraphView& view, YDrawer& drawer)
{
    const auto pixel = [](const YAxisMapping& mapping, double value) {
        return int32_t(std::clamp(std::rint(mapping.ToPixel(value)), -1e9, 1e9));
    };
    const int32_t x1 = pixel(graph.GetMappingX(), rubberBand[0]), x2 = pixel(graph.GetMappingX(), rubberBand[2]);
    const int32_t y1 = pixel(graph.GetMappingY(), rubberBand[1]), y2 = pixel(graph.GetMappingY(), rubberBand[3]);
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    const YRect area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    YColor fill = drawer.GetStdColor(3);
    fill = YColor::FromRGBA(fill.GetRed(), fill.GetGreen(), fill.GetBlue(), uint8_t((fill.GetAlpha() * 50 + 50) >> 8));
    drawer.FillRectangle(area, fill, YBlendMode::AlphaBlend);
    drawer.Rectangle(area, YColor::FromRGBA(3, 0, 0, 255), YBlendMode::AlphaBlend);
}

void YBandGraphInput::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (rubberBandActive)
        PaintRubberBand(view, drawer);
    auto* editor = dynamic_cast<YGraphEditor*>(GetOwner());
    const int32_t count = int32_t(graph.Bands.size());
    if (!editor || (pointIndex < 0 && widthIndex < 0 && dynamicIndex < 0))
        return;
    YString text;
    if (pointIndex >= 0 && pointIndex < count)
    {
        const YEqualizerBand& band = *graph.Bands[size_t(pointIndex)];
        editor->MousePos = YPoint{int32_t(std::clamp(std::rint(graph.GetMappingX().ToPixel(band.X)), -1e9, 1e9)),
                                  int32_t(std::clamp(std::rint(graph.GetMappingY().ToPixel(band.Y)), -1e9, 1e9))};
        if (graph.LabelCallback)
            text = graph.LabelCallback(graph, pointIndex);
        else
            text = PointText(*editor, band);
    }
    else if (widthIndex >= 0 && widthIndex < count)
        text = YBandGraph::FormatWidthText(*graph.Bands[size_t(widthIndex)]);
    else if (dynamicIndex >= 0 && dynamicIndex < count)
        text = YBandGraph::FormatDynamicGainText(*graph.Bands[size_t(dynamicIndex)]);
    else
        return;
    editor->SetInfoText(text, YColor(0u));
}

int32_t YBandGraphInput::ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event)
{
    int32_t x = event.X, y = event.Y;
    if (const auto* control = dynamic_cast<const YGraphEditor*>(&editor))
    {
        x -= control->GetWindowX();
        y -= control->GetWindowY();
    }
    const YRect& plot = editor.GetGraphView().Plot;
    const bool inside = x >= plot.left && x <= plot.right && y >= plot.top && y <= plot.bottom;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        Reset();
        return inside && !graph.Bands.empty() ? Press(editor, event, x, y) : 0;
    case YControlEventType::MouseMove:
        return Move(editor, x, y, event.Modifiers);
    case YControlEventType::LeftButtonUp:
        return Release(editor);
    case YControlEventType::LeftDoubleClick:
        Reset();
        return inside && !graph.Bands.empty() ? DoubleClick(editor, x, y) : 0;
    case YControlEventType::RightButtonDown:
        pressedIndex = -1;
        Reset();
        if (!inside)
            return 0;
        pressedIndex = HitPoint(x, y);
        if (pressedIndex < 0)
            pressedIndex = HitWidthHandle(x, y, true);
        if (pressedIndex < 0)
            pressedIndex = HitDynamicGainHandle(x, y, true);
        return pressedIndex >= 0 ? 1 : 0;
    case YControlEventType::RightButtonUp:
        return inside ? RightRelease(editor, x, y) : 0;
    case YControlEventType::MouseWheel:
        return inside ? Wheel(editor, x, y, event.WheelDelta, event.Modifiers) : 0;
    case YControlEventType::FocusLost:
        Reset();
        return 0;
    default:
        return 0;
    }
}

int32_t YBandGraphInput::GetCursorShape(YGraphLayerOwner& /*editor*/, int32_t x, int32_t y)
{
    if (pointIndex >= 0 || widthIndex >= 0 || dynamicIndex >= 0)
        return YCursorKind::Hidden;
    if (HitPoint(x, y) >= 0)
        return YCursorKind::Move;
    const YBandGraph::Sizes& s = graph.GetSizes();
    for (int32_t i = 0; i < int32_t(graph.Bands.size()); ++i)
    {
        const YEqualizerBand& band = *graph.Bands[size_t(i)];
        const Pixel p = PixelOf(i);
        if (band.Enabled && YBandGraph::HasWidth(band.BandType) && std::abs(p.y - y) <= s.radius &&
            std::abs(p.x - x) <= s.outer)
            return YCursorKind::HorizontalResize;
    }
    const bool direction = handleDirection;
    const int32_t dynamic = HitDynamicGainHandle(x, y, false);
    handleDirection = direction;
    return dynamic >= 0 ? YCursorKind::VerticalResize : YCursorKind::Undecided;
}
