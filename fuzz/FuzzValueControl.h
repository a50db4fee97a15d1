#pragma once
// Loads a value control from any data node as its GUI description element, applies a
// stored state to it, lays it out, paints it, changes its value the ways its owners do and
// stores and loads its state again. Descriptions and stored state are outside input: a
// YException from the description is the only failure allowed, and afterwards every bound
// value must lie in 0 .. 1 of its range and the value bar inside the control.
//
// Value elements name the value types the harness registers: "fuzzdouble" and
// "fuzzint32" (ranged values read from the element) and "fuzzlist" (a list of five items).
#include "FuzzChecks.h"
#include "controls/YValueControl.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "gui/YControlFactory.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YStyle.h"

#include <cmath>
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
} // namespace FuzzValueControlDetail

inline void ExerciseValueControl(YDataNode& description, YDataNode& state)
{
    using namespace FuzzValueControlDetail;
    RegisterValueTypes();
    YStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetStyle(&style);
    auto* control = new YValueControl(&window, YString("Value"));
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
    control->SetValueFlag(YValueControl::HorizontalBar, false);
    control->PaintContents(drawer);
    YDataNode stored(YString("Value"));
    control->StoreState(stored);
    control->LoadState(stored);
    CheckControl(*control);
}
