#include "editors/YEqualizerAuditionLayer.h"

#include "editors/YGraphEditor.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

int32_t YEqualizerAuditionLayer::ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event)
{
    const YGraphView view = owner.GetGraphView();
    int32_t x = event.X, y = event.Y;
    if (const auto* editor = dynamic_cast<const YGraphEditor*>(&owner))
    {
        x -= editor->GetWindowX();
        y -= editor->GetWindowY();
    }
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        return Begin(view, x, y, (event.Modifiers & YModifierKeys::Shift) != 0) ? 1 : 0;
    case YControlEventType::MouseMove:
        return Move(view, x, y) ? 1 : 0;
    case YControlEventType::LeftButtonUp:
        return End() ? 1 : 0;
    case YControlEventType::FocusLost:
        // A drag whose release goes elsewhere must not leave the band-pass playing.
        End();
        return 0;
    default:
        return 0;
    }
}
