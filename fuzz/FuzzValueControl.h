#pragma once
// Loads a value control from any data node as its GUI description element, applies a
// stored state to it, lays it out, paints it, changes its value the ways its owners do,
// drags, turns and keys it, and stores and loads its state again. ExerciseValueControls
// does so for every kind of value control and for a check box. Descriptions and stored state are outside input: a
// YException from the description is the only failure allowed, and afterwards every bound
// value must lie in 0 .. 1 of its range and the value bar inside the control.
//
// Value elements name the value types the harness registers: "fuzzdouble" and
// "fuzzint32" (ranged values read from the element) and "fuzzlist" (a list of five items).
#include "FuzzChecks.h"
#include "controls/YCheckBox.h"
#include "controls/YKnob.h"
#include "controls/YSelector.h"
#include "controls/YSwitcher.h"
#include "controls/YTracker.h"
#include "controls/YVTracker.h"
#include "controls/YValueButton.h"
#include "controls/YValueControl.h"
#include "controls/YXYPad.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "gui/YControlFactory.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include <cmath>
#include <functional>
#include <memory>

namespace FuzzValueControlDetail
{
template <typename V, typename T> class RangedCreator : public YValueCreator
{
public:
    explicit RangedCreator(const char* name) : YValueCreator(YString(name)) {}
    std::unique_ptr<YValueObject> Create(YDataNode& element) override
    {
        auto made = std::make_unique<V>(YValueRef<T>(T(0)), T(0), T(100));
        made->LoadDescription(element);
        return made;
    }
};

class ListCreator : public YValueCreator
{
public:
    ListCreator() : YValueCreator(YString("fuzzlist")) {}
    std::unique_ptr<YValueObject> Create(YDataNode& element) override
    {
        static const char* const texts[] = {"Off", "Drums # Kick", "Hall Large", "Hall Small", ""};
        static const YListValue::ItemTable table = texts;
        auto made = std::make_unique<YListValue>();
        made->SetItems(&table, 5);
        made->LoadDescription(element);
        return made;
    }
};

inline void RegisterValueTypes()
{
    static const bool registered = [] {
        YControlFactory& factory = YControlFactory::Get();
        factory.RegisterValue(std::make_unique<RangedCreator<YValueParameter, double>>("fuzzdouble"));
        factory.RegisterValue(std::make_unique<RangedCreator<YValueParameterEx, int32_t>>("fuzzint32"));
        factory.RegisterValue(std::make_unique<ListCreator>());
        return true;
    }();
    (void)registered;
}

inline void CheckValue(const YValueObject* value)
{
    if (!value)
        return;
    const double normalized = value->GetNormalized();
    Check(normalized >= -1e-9 && normalized <= 1 + 1e-9);
}

inline void CheckControl(const YValueControl& control)
{
    CheckValue(control.GetValueObject());
    CheckValue(control.GetMaxValueObject());
    YRect bar;
    if (control.GetValueBarRect(bar))
    {
        const YRect& hit = control.GetControlRect();
        Check(bar.left >= hit.left && bar.right <= hit.right && bar.top >= hit.top && bar.bottom <= hit.bottom);
    }
}

inline void Send(YControl& control, int32_t type, int32_t x, int32_t y, uint32_t key = 0, uint8_t modifiers = 0)
{
    YControlEvent event;
    event.Type = type;
    event.X = x;
    event.Y = y;
    event.Key = key;
    event.Modifiers = modifiers;
    event.WheelDelta = 240;
    control.ProcessEvent(event);
}

// A drag across the control, a wheel turn and the keys that step a value; none of them
// opens a menu or a text entry.
inline void PlayInput(YControl& control)
{
    Send(control, YControlEventType::LeftButtonDown, 30, 20);
    Send(control, YControlEventType::MouseMove, 45, 5);
    Send(control, YControlEventType::MouseMove, 10, 35, 0, YControl::ModifierCtrl);
    Send(control, YControlEventType::LeftButtonUp, 10, 35);
    Send(control, YControlEventType::MouseWheel, 60, 20);
    for (const uint32_t key : {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_LEFT, VK_RIGHT})
        Send(control, YControlEventType::KeyDown, 0, 0, key);
}

using ValueControlMaker = std::function<YValueControl*(YControl& window)>;
} // namespace FuzzValueControlDetail

inline void ExerciseValueControl(YDataNode& description, YDataNode& state,
                                 const FuzzValueControlDetail::ValueControlMaker& make)
{
    using namespace FuzzValueControlDetail;
    RegisterValueTypes();
    YPlainStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetStyle(&style);
    YValueControl* control = make(window);
    control->SetBar(1);
    try
    {
        control->LoadProperties(description);
    }
    catch (const YException&)
    {
    }
    control->SetSize(120, 40);
    control->UpdateGeometry();
    CheckControl(*control);
    control->LoadState(state);
    CheckControl(*control);
    YBitmap picture(120, 40);
    YDrawerToYBitmap drawer(&picture, control, &style);
    control->PaintContents(drawer);
    control->StepValue(7, false);
    control->StepValue(-3, true);
    control->SetNormalizedValue(0.75, false);
    control->ResetValue(nullptr);
    CheckControl(*control);
    PlayInput(*control);
    CheckControl(*control);
    control->SetValueFlag(YValueControl::HorizontalBar, false);
    control->PaintContents(drawer);
    YDataNode stored(YString("Value"));
    control->StoreState(stored);
    control->LoadState(stored);
    CheckControl(*control);
}

inline void ExerciseValueControl(YDataNode& description, YDataNode& state)
{
    ExerciseValueControl(description, state,
                         [](YControl& window) { return new YValueControl(&window, YString("Value")); });
}

// A check box from the description and state: its state always names one of its three.
inline void ExerciseCheckBox(YDataNode& description, YDataNode& state)
{
    YPlainStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetStyle(&style);
    auto* box = new YCheckBox(&window, YString("Box"), YItemContentRef::MakeText(YString("Box")));
    try
    {
        box->LoadProperties(description);
    }
    catch (const YException&)
    {
    }
    box->SetSize(120, 20);
    box->UpdateGeometry();
    box->LoadState(state);
    Check(box->GetState() <= 2);
    YBitmap picture(120, 20);
    YDrawerToYBitmap drawer(&picture, box, &style);
    box->PaintContents(drawer);
    FuzzValueControlDetail::Send(*box, YControlEventType::KeyDown, 0, 0, VK_RETURN);
    Check(box->GetState() <= 2);
}

// Every kind of value control, then a check box, from the same description and state.
inline void ExerciseValueControls(YDataNode& description, YDataNode& state)
{
    const FuzzValueControlDetail::ValueControlMaker makers[] = {
        [](YControl& window) { return new YValueControl(&window, YString("Value")); },
        [](YControl& window) { return new YKnob(&window, YString("Knob")); },
        [](YControl& window) { return new YValueButton(&window, YString("Button")); },
        [](YControl& window) { return new YTracker(&window, YString("Tracker")); },
        [](YControl& window) { return new YVTracker(&window, YString("VTracker")); },
        [](YControl& window) { return new YSwitcher(&window, YString("Switcher"), nullptr, false, true); },
        [](YControl& window) { return new YSelector(&window, YString("Selector")); },
        [](YControl& window) {
            return new YXYPad(&window, YString("Pad"), YString("X"), nullptr, YString("Y"), nullptr, false, false,
                              4);
        },
    };
    for (const auto& make : makers)
        ExerciseValueControl(description, state, make);
    ExerciseCheckBox(description, state);
}
