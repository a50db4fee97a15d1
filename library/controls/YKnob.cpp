#include "controls/YKnob.h"

#include "core/YException.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YGridLayout.h"
#include "params/YValueObject.h"

#include <cmath>

namespace
{
constexpr YHashedString LabelKey = YHashedString::Constant("label");
} // namespace

YKnob::YKnob(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YDragValueControl(parent, identifier, value, owned)
{
    SetControlType(KnobLook);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetLayoutRatio(100, 0);
}

double YKnob::GetPointerAngle(double position, double baseAngle)
{
    return baseAngle - std::numbers::pi / 2 + (2 * std::numbers::pi - 2 * baseAngle) * position;
}

YPointF YKnob::GetPointerPosition(YPointF centre, double radiusX, double radiusY, double angle)
{
    return YPointF{centre.x - std::cos(angle) * radiusX, centre.y - std::sin(angle) * radiusY};
}

void YKnob::SetCaptionContent(const YItemContentRef& content)
{
    YScopedLock lock(GetContentLock());
    label = content.IsEmpty() ? YItemContentRef::MakeNew() : content;
    UpdateText();
    label.GetForWriting()->SetTextFlags(CaptionFlags);
    Invalidate();
}

YItemContentRef YKnob::GetDefaultCaption()
{
    YScopedLock lock(GetContentLock());
    return label;
}

bool YKnob::IsTextEntryPoint(YPoint point)
{
    int32_t width = 0;
    int32_t height = 0;
    GetCollapseAwareSize(width, height);
    return point.x > height && YRectContainsPoint(GetControlRect(), point.x, point.y);
}

void YKnob::LoadProperties(const YDataNode& element)
{
    YDragValueControl::LoadProperties(element);
    if (const YDataNode::Attribute* text = element.GetAttributes().Find(LabelKey))
        SetCaptionContent(YItemContentRef::MakeText(text->Value.ToText(), YItemContent::CenteredItem));
}

void YKnob::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    GetLook().MeasureKnobTexts(*this, contentWidth, contentHeight);
}

void YKnob::StoreHelpInfo(YDataNode& node)
{
    YDragValueControl::StoreHelpInfo(node);
    SetHelpPurpose(node, "Knob simulates physical knobs used to edit various values.");
    SetHelpName(node, "Knob");
}

YKnob* CreateKnob(YControl& parent, const YString& identifier, YValueObject* value, bool owned,
                  const YString& caption)
{
    auto* knob = new YKnob(&parent, identifier, value, owned);
    knob->SetCaptionContent(YItemContentRef::MakeText(caption, YItemContent::CenteredItem));
    return knob;
}

YKnob* AddKnob(YControl& parent, const YItemContentRef& caption, const YString& identifier, YValueObject* value,
               bool owned)
{
    auto* knob = new YKnob(&parent, identifier, value, owned);
    knob->SetCaptionContent(caption);
    YLayout& layout = YGridLayout::GetLastOrNew(parent, 2);
    layout.Append(*knob);
    layout.SetColumnSpan(*knob, 2, true);
    return knob;
}

YKnob* AddKnobToLastLayout(YControl& parent, const YString& identifier, YValueObject* value, bool owned,
                           const YString& caption)
{
    const YArray<YLayout*>& layouts = parent.GetLayouts();
    if (layouts.IsEmpty())
    {
        if (owned)
            delete value;
        throw YException(YString("The control has no layout to add the knob to."));
    }
    YKnob* knob = CreateKnob(parent, identifier, value, owned, caption);
    layouts[layouts.GetCount() - 1]->Append(*knob);
    return knob;
}
