#include "editors/YGraphEditor.h"

#include "controls/YScrollBar.h"
#include "controls/YZoomer.h"
#include "core/YNumberTexts.h"
#include "data/YDataNode.h"
#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"
#include "editors/YGraphEditorOverlay.h"
#include "window/YWindowConfiguration.h"
#include "gui/YCornerLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr double MinimalZoom = 1e-8;
constexpr double Tolerance = 1e-10;
} // namespace

YGraphEditor::YGraphEditor() : YGraphEditorBase()
{
    CreateZoomers();
}

YGraphEditor::YGraphEditor(YControl* parent, const YString& identifier) : YGraphEditorBase(parent, identifier)
{
    CreateZoomers();
}

void YGraphEditor::CreateZoomers()
{
    xText = yText = y2Text = &ValueOnly<&PercentValueText>;
    coordinatesText = &DefaultCoordinatesText;
    SetControlType(5); // "display"
    auto corners = std::make_unique<YCornerLayout>();
    zoomerX = new YZoomer(this, YString("ZoomerX"), YScrollBar::Horizontal, 0.0, 1.0, YZoomer::AllButtons, MinimalZoom);
    zoomerY = new YZoomer(this, YString("ZoomerY"), YScrollBar::Vertical, 0.0, 1.0, YZoomer::AllButtons, MinimalZoom);
    corners->SetTarget(*zoomerX, YCornerLayout::BottomEdge);
    corners->SetTarget(*zoomerY, YCornerLayout::RightEdge);
    AddLayout(std::move(corners));
    zoomerX->OnChange.Subscribe(this, &YGraphEditor::ZoomerChanged);
    zoomerY->OnChange.Subscribe(this, &YGraphEditor::ZoomerChanged);
}

YGraphEditor::~YGraphEditor()
{
    for (YGraphLayer* layer : layers)
        if (layer->GetOwner() == this)
            layer->Attach(nullptr, nullptr);
    layers.clear();
}

// --- Layers ---

void YGraphEditor::AddGraph(YGraphLayer* layer, bool takeRange)
{
    if (!layer)
        return;
    layers.push_back(layer);
    YControl* overlay = nullptr;
    if (!YWindowConfiguration::IsOn(YWindowConfiguration::Enable) && layer->HasFlag(YGraphLayer::WantsOverlay))
        overlay = new YGraphEditorOverlay(*this, *layer);
    layer->Attach(this, overlay);
    if (takeRange && layers.size() == 1)
        layer->GetValueRange(RangeX.Min, RangeX.Max, RangeY.Min, RangeY.Max);
    layer->OnViewChanged(*this);
    Invalidate();
}

void YGraphEditor::RemoveGraph(YGraphLayer* layer)
{
    const auto found = std::find(layers.begin(), layers.end(), layer);
    if (found == layers.end())
        return;
    if (layer->GetOwner() == this)
    {
        delete layer->GetOverlay();
        layer->Attach(nullptr, nullptr);
    }
    layers.erase(found);
}

void YGraphEditor::InvalidateLayer(YGraphLayer* layer)
{
    if (layer && layer->GetOverlay())
        layer->GetOverlay()->Invalidate();
    else
        Invalidate();
}

// --- View ---

void YGraphEditor::BindRange(YGraphRange* range)
{
    view = range ? range : &ownRange;
    zoomerX->SetLockBinding(range ? YValueBinding<bool>::Bind(&range->LX) : YValueBinding<bool>(), false);
    zoomerY->SetLockBinding(range ? YValueBinding<bool>::Bind(&range->LY) : YValueBinding<bool>(), false);
    UpdateGeometry();
}

void YGraphEditor::ZoomerChanged(YControlEventArgs&)
{
    OnZoomerChanged();
}

void YGraphEditor::OnZoomerChanged()
{
    TakeViewFromZoomers();
    Actualise();
    NotifyViewChanged();
}

void YGraphEditor::TakeViewFromZoomers()
{
    const double x = zoomerX->Position().Get(), width = zoomerX->Size().Get();
    const double y = zoomerY->Position().Get(), height = zoomerY->Size().Get();
    view->MinX = x;
    view->MaxX = x + width;
    view->MinY = 1.0 - (y + height);
    view->MaxY = 1.0 - y;
}

void YGraphEditor::NotifyViewChanged()
{
    for (YGraphLayer* layer : std::vector<YGraphLayer*>(layers))
        layer->OnViewChanged(*this);
}

void YGraphEditor::HideDecorations()
{
    SetOption(ShowZoomerX | ShowZoomerY | Frame | LabelsX | LabelsY | LabelsY2, false);
    zoomerX->SetVisible(false);
    zoomerY->SetVisible(false);
    UpdatePlotLayout();
}

void YGraphEditor::ZoomAt(YPoint point, int32_t mask, bool zoomIn)
{
    const double fx = FractionX(point.x), fy = FractionY(point.y);
    auto step = [zoomIn](YZoomer& zoomer, double centre, bool force) {
        if (zoomIn)
            zoomer.ZoomInAt(centre, false, force);
        else
            zoomer.ZoomOutAt(centre, false, force);
    };
    if (point.x < plot.left)
        step(*zoomerY, 1.0 - fy, true);
    else if (point.y > plot.bottom)
        step(*zoomerX, fx, true);
    else
    {
        if ((mask & 1) && HasOption(ShowZoomerX))
            step(*zoomerX, fx, false);
        if ((mask & 2) && HasOption(ShowZoomerY))
            step(*zoomerY, 1.0 - fy, false);
    }
    OnZoomerChanged();
}

// --- Plot geometry ---

YGraphView YGraphEditor::GetGraphView() const
{
    return YGraphView{plot, view->MinX, view->MaxX, view->MinY, view->MaxY};
}

double YGraphEditor::FractionX(double px) const
{
    const double width = plot.right - plot.left;
    return width > 0 ? view->MinX + (view->MaxX - view->MinX) * (px - plot.left) / width : view->MinX;
}

double YGraphEditor::FractionY(double py) const
{
    const double height = plot.bottom - plot.top;
    return height > 0 ? view->MinY + (view->MaxY - view->MinY) * (plot.bottom - py) / height : view->MinY;
}

double YGraphEditor::PixelX(double fx) const
{
    const double span = view->MaxX - view->MinX;
    return span > 0 ? plot.left + (fx - view->MinX) * (plot.right - plot.left) / span : plot.left;
}

double YGraphEditor::PixelY(double fy) const
{
    const double span = view->MaxY - view->MinY;
    return span > 0 ? plot.bottom - (fy - view->MinY) * (plot.bottom - plot.top) / span : plot.bottom;
}

int32_t YGraphEditor::GuiScaled(int32_t value) const
{
    const double factor = GetScaleFactor();
    return std::fabs(factor - 1.0) < 0.01 ? value : int32_t(std::lround(value * factor));
}

YGraphEditor::Margins YGraphEditor::GetMargins() const
{
    Margins margins;
    if (!HasOption(Frame | LabelsX | LabelsY | LabelsY2))
        return margins;
    const int32_t t = GuiScaled(12), w = GuiScaled(36);
    margins.top = 5;
    margins.bottom = HasOption(LabelsX) ? t + 5 : 5;
    margins.left = HasOption(LabelsY) ? w + 5 : 5;
    margins.right = HasOption(LabelsY2) ? w + 5 : 5;
    return margins;
}

YRect YGraphEditor::GetAxesArea() const
{
    YRect area{0, 0, GetWidth() - 1, GetHeight() - 1};
    if (zoomerX->IsVisible() && HasOption(ShowZoomerX) && zoomerX->GetHeight() > 0)
        area.bottom = std::min(area.bottom, zoomerX->GetY() - 1);
    if (zoomerY->IsVisible() && HasOption(ShowZoomerY) && zoomerY->GetWidth() > 0)
        area.right = std::min(area.right, zoomerY->GetX() - 1);
    return area;
}

void YGraphEditor::UpdatePlotLayout()
{
    const YRect area = GetAxesArea();
    const Margins margins = GetMargins();
    plot = YRect{area.left + margins.left, area.top + margins.top, area.right - margins.right,
                 area.bottom - margins.bottom};
    frame = YRect{plot.left - 2, plot.top - 2, plot.right + 2, plot.bottom + 2};
    overlayRect = YRect{plot.left - 2, 0, GetWidth() - 1, plot.bottom + 2};
    zoomerY->SetVisible(HasOption(ShowZoomerY));
    zoomerX->SetVisible(HasOption(ShowZoomerX));
    if (HasOption(ShowZoomerX))
        zoomerX->SetRange(0.0, 1.0, view->MinX, view->MaxX - view->MinX, false);
    if (HasOption(ShowZoomerY))
        zoomerY->SetRange(0.0, 1.0, 1.0 - view->MaxY, view->MaxY - view->MinY, false);
    for (YGraphLayer* layer : layers)
        if (YControl* overlay = layer->GetOverlay())
        {
            overlay->SetPosition(overlayRect.left, overlayRect.top);
            overlay->SetSize(overlayRect.GetWidth(), overlayRect.GetHeight());
        }
    NotifyViewChanged();
}

void YGraphEditor::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    int32_t widest = 0, highest = 0;
    for (YGraphLayer* layer : layers)
    {
        int32_t width = 0, height = 0;
        layer->GetMinimumSize(width, height);
        widest = std::max(widest, width);
        highest = std::max(highest, height);
    }
    const Margins margins = GetMargins();
    contentWidth = std::max(widest, LabelSpacingX) + margins.left + margins.right;
    contentHeight = std::max(highest, 30) + margins.top + margins.bottom;
}

void YGraphEditor::UpdateGeometry()
{
    YControl::UpdateGeometry();
    UpdatePlotLayout();
}

void YGraphEditor::Actualise()
{
    Invalidate();
    UpdatePlotLayout();
}

// --- Texts ---

void YGraphEditor::SetXValueTextCallback(ValueText callback)
{
    xText = callback ? callback : &ValueOnly<&PercentValueText>;
}

void YGraphEditor::SetValueTextCallback(ValueText callback)
{
    yText = callback ? callback : &ValueOnly<&PercentValueText>;
}

void YGraphEditor::SetY2ValueTextCallback(ValueText callback)
{
    y2Text = callback ? callback : &ValueOnly<&PercentValueText>;
}

void YGraphEditor::SetCoordinatesTextCallback(CoordinatesText callback)
{
    coordinatesText = callback ? callback : &DefaultCoordinatesText;
}

YString YGraphEditor::DefaultCoordinatesText(const YGraphEditor& editor, double x, double y)
{
    YString text = editor.xText(editor, x);
    text += char16_t(10);
    text += editor.yText(editor, y);
    return text;
}

YString YGraphEditor::MillisecondsValueText(const YGraphEditor& /*editor*/, double seconds)
{
    return FormatTimeMs(seconds);
}

void YGraphEditor::SetInfoText(const YString& text, YColor colour)
{
    SetInfoText(text, colour, YPoint{InfoNextToMouse, InfoNextToMouse});
}

void YGraphEditor::SetInfoText(const YString& text, YColor colour, YPoint position)
{
    infoText = text;
    infoColor = colour;
    infoPos = position;
}

// --- Grid snapping ---

void YGraphEditor::SetGridX(std::vector<double> lines)
{
    gridX = std::move(lines);
    gridXComplete = false;
}

void YGraphEditor::SetGridY(std::vector<double> lines)
{
    gridY = std::move(lines);
    gridYComplete = false;
}

double YGraphEditor::Snap(std::vector<double>& grid, bool& complete, double value)
{
    if (grid.empty())
        return value;
    if (!complete)
    {
        // Both axis ends join the lines; values within the tolerance count as one.
        grid.push_back(0.0);
        grid.push_back(1.0);
        std::erase_if(grid, [](double line) { return !std::isfinite(line); });
        std::stable_sort(grid.begin(), grid.end());
        grid.erase(std::unique(grid.begin(), grid.end(),
                               [](double a, double b) { return std::fabs(a - b) < Tolerance; }),
                   grid.end());
        complete = true;
    }
    // The interval holding the value (the first before the lines, the last after them).
    const auto above = std::upper_bound(grid.begin() + 1, grid.end() - 1, value + Tolerance);
    const double upper = *above, lower = *(above - 1);
    return value - lower < upper - value ? lower : upper;
}

// --- State ---

void YGraphEditor::ResetState()
{
    YGraphEditorBase::ResetState();
    for (YGraphLayer* layer : std::vector<YGraphLayer*>(layers))
        layer->ResetState(*this);
}

void YGraphEditor::ExportHelp(YHelpExporter& exporter)
{
    if (YHelpExporter::ExportMode != 2)
        for (YGraphLayer* layer : std::vector<YGraphLayer*>(layers))
            layer->ExportSubWindows(*this, exporter);
    YGraphEditorBase::ExportHelp(exporter);
}

bool YGraphEditor::StoreState(YDataNode& node)
{
    bool stored = YControl::StoreState(node);
    for (size_t i = 0; i < layers.size(); ++i)
        stored |= layers[i]->StoreState(*node.GetOrAddSubItem(YString("graph") + YString::FromInt(int64_t(i))));
    return stored;
}

void YGraphEditor::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    for (size_t i = 0; i < layers.size(); ++i)
        if (YDataNode* item = node.FindSubItem(YString("graph") + YString::FromInt(int64_t(i))))
            layers[i]->LoadState(*item);
    OnZoomerChanged();
}
