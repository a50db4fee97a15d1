#include "dialogs/YVectorEditor.h"

#include "core/YEventDispatcher.h"
#include "core/YFormatScanner.h"
#include "core/YHashedString.h"
#include "core/YTextConversions.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YStyleInterface.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t DisplayLook = 5;
constexpr int32_t Extent = 64;
constexpr int32_t DotRadius = 3;
constexpr int32_t FaintAlpha = 120;
constexpr int32_t AlphaBlendMode = 1;

// The pair of a description's value by the format; false unless it captures both.
bool ScanPair(const char* format, const YString& text, YPointF& pair)
{
    const YFormatScanner scanner(YString(format), text);
    pair = YPointF{TextToDouble(scanner.GetCapture(0)), TextToDouble(scanner.GetCapture(1))};
    return scanner.GetCapturedCount() == 2;
}

const YDataNode::Attribute* FindAttribute(const YDataNode& node, const char* key)
{
    return node.GetAttributes().Find(YHashedString(key));
}
} // namespace

YVectorEditor::YVectorEditor(YControl* parent, const YString& identifier, const YValueBinding<YPointF>& vector_)
    : YControl(parent, identifier), vector(vector_)
{
    SetControlType(DisplayLook);
    SetFlag(Flag::TabStop, true);
    SetLayoutRatio(0, 0);
}

void YVectorEditor::SetVector(double x, double y)
{
    const YPointF current = vector.Get();
    vector.Set(current);
    // A damaged description or state may hold no number: the vector stays.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (std::abs(x - current.x) < SameComponent && std::abs(y - current.y) < SameComponent)
        return;
    // hypot: huge components do not overflow into a zero vector.
    const double length = std::hypot(x, y);
    if (length != 0)
    {
        x /= length;
        y /= length;
    }
    vector.Set(YPointF{x, y});
    Invalidate();
}

void YVectorEditor::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    const YDataNode::Attribute* value = FindAttribute(element, "value");
    if (!value)
        return;
    const YString text = value->Value.ToText();
    YPointF pair;
    if (!ScanPair("{0},{1}", text, pair))
        ScanPair("{0};{1}", text, pair);
    SetVector(pair.x, pair.y);
}

void YVectorEditor::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    YStyleInterface& look = GetLook();
    contentWidth = look.ScaleX(Extent);
    contentHeight = look.ScaleY(Extent);
}

YPoint YVectorEditor::GetCentre() const
{
    const YRect& rect = GetControlRect();
    return YPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void YVectorEditor::PaintContents(YDrawer& drawer)
{
    const YColor colour = drawer.GetStdColor(1);
    YColor faint = colour;
    faint.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * FaintAlpha) >> 8));
    const YRect& rect = GetControlRect();
    const YPoint centre = GetCentre();
    const int32_t radius = std::min(rect.right - rect.left + 1, rect.bottom - rect.top + 1) / 2;
    drawer.FillCircle(centre, DotRadius, faint, YBlendMode::AlphaBlend);
    drawer.Circle(centre, radius, faint, YBlendMode::AlphaBlend);
    const YPointF shown = vector.Get();
    const YPoint end{int32_t(centre.x + radius * shown.x), int32_t(centre.y + radius * shown.y)};
    drawer.Line(centre, end, YLinePaint{colour, 1, AlphaBlendMode});
}

void YVectorEditor::StoreHelpInfo(YDataNode& help)
{
    YControl::StoreHelpInfo(help);
    SetHelpName(help, YString("Vector editor"));
    SetHelpPurpose(help, YString("Vector editor is a simple control used to specify a 2D vector."));
    AddHelpItem(help,
                YString("<control>Click and drag using the left mouse button</control> to set the vector direction."));
}

void YVectorEditor::PointTo(YPoint point)
{
    const YPoint centre = GetCentre();
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    YPointF pointed;
    if (dx != 0 || dy != 0)
    {
        const double length = std::sqrt(dx * dx + dy * dy);
        pointed = YPointF{dx / length, dy / length};
    }
    vector.Set(pointed);
    Invalidate();
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

int32_t YVectorEditor::ProcessEvent(YControlEvent& event)
{
    if (event.Type != YControlEventType::LeftButtonDown && event.Type != YControlEventType::MouseMove)
        return YControl::ProcessEvent(event);
    Invalidate();
    if (HasFlag(Flag::LeftPressed))
        PointTo(YPoint{event.X - GetWindowX(), event.Y - GetWindowY()});
    return 1;
}

bool YVectorEditor::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    const YPointF stored = vector.Get();
    node.SetAttribute(YHashedString("x"), YVariant(stored.x));
    node.SetAttribute(YHashedString("y"), YVariant(stored.y));
    return true;
}

void YVectorEditor::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    YPointF loaded = vector.Get();
    if (const YDataNode::Attribute* x = FindAttribute(node, "x"))
        loaded.x = x->Value.ToDouble();
    if (const YDataNode::Attribute* y = FindAttribute(node, "y"))
        loaded.y = y->Value.ToDouble();
    SetVector(loaded.x, loaded.y);
}
