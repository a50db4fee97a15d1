#include "editor/elements/YCustomSetButton.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"
#include "gui/YControlEvent.h"
#include "params/YParameter.h"

namespace
{
constexpr YHashedString ValueKey = YHashedString::Constant("value");
constexpr YHashedString RatioKey = YHashedString::Constant("ratio");
constexpr YHashedString SizeKey = YHashedString::Constant("size");
} // namespace

YCustomSetButton::YCustomSetButton(YControl* parent, const YString& identifier, YParameter* parameter_)
    : YControl(parent, identifier), parameter(parameter_)
{
}

void YCustomSetButton::Load(YDataNode& element, YImageLibrary* /*library*/)
{
    valueText = element.GetRequiredAttribute(ValueKey).ToText();
    ratio = ReadNumberAttribute(element, RatioKey, -1.0);
    const YPoint size = ReadPair(element.GetRequiredAttribute(SizeKey).ToText());
    SetSize(size.x, size.y);
}

int32_t YCustomSetButton::ProcessEvent(YControlEvent& event)
{
    if (event.Type != YControlEventType::LeftButtonDown || !parameter)
        return YControl::ProcessEvent(event);
    const double normalized = ratio >= 0.0 ? ratio : parameter->TextToNormalized(valueText);
    parameter->SetNormalized(normalized);
    parameter->ApplyValue();
    parameter->SetChanged(true, false, true);
    return 1;
}

int32_t YCustomSetButton::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::Hand;
}
