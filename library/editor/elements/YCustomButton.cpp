#include "editor/elements/YCustomButton.h"

#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "graphics/YImage.h"
#include "gui/YControlEvent.h"

namespace
{
constexpr YHashedString HeightKey = YHashedString::Constant("height");
} // namespace

YCustomButton::YCustomButton(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YCustomKnob(parent, identifier, value, owned)
{
}

void YCustomButton::Load(YDataNode& element, YImageLibrary* library)
{
    YCustomKnob::Load(element, library);
    YImageSet& main = GetMainImage();
    if (main.GetCount() == 0)
        return;
    const int32_t largest = main.GetImage(main.GetCount() - 1)->GetStoredBitmap().GetHeight();
    SetFrameHeight(ReadIntAttribute(element, HeightKey, largest / 2));
}

void YCustomButton::Click(YPoint position)
{
    YControlPointArgs click;
    click.Control = this;
    click.X = position.x;
    click.Y = position.y;
    Clicked.Post(&GlobalEventDispatcher(), click);
}

int32_t YCustomButton::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        return 1;
    case YControlEventType::LeftButtonUp:
        Click(YPoint{event.X - GetWindowX(), event.Y - GetWindowY()});
        return 1;
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YCustomButton::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::Hand;
}
