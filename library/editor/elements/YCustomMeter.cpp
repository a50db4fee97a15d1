#include "editor/elements/YCustomMeter.h"

#include "data/YDataNode.h"
#include "editor/elements/YElementAttributes.h"
#include "params/YParameter.h"

namespace
{
constexpr YColor DefaultColor{0xFF000000u}; // "000000FF"
constexpr int32_t MeterFont = 3;
} // namespace

YCustomMeter::YCustomMeter(YControl* parent, const YString& identifier, YParameter& parameter)
    : YBarMeter(parent, identifier, false, false, MeterFont, 40, 16), source(parameter)
{
    bar.OverrideColor1 = DefaultColor;
    bar.OverrideColor2 = DefaultColor;
    AddBar(bar);
    source.ValueChanged.Subscribe(this, &YCustomMeter::OnValueChanged);
    bar.HighSource.Set(source.GetNormalized());
}

// The parameter's change events may run on another thread: leave them before the bar goes.
YCustomMeter::~YCustomMeter()
{
    RemoveFromAllEvents();
}

void YCustomMeter::Load(YDataNode& element, YImageLibrary*)
{
    element.GetRequiredAttribute("size");
    bar.OverrideColor1 = GetColorAttribute(element, "color1", DefaultColor);
    bar.OverrideColor2 = GetColorAttribute(element, "color2", DefaultColor);
    SegmentSize = ReadIntAttribute(element, "linesize", 0);
}

void YCustomMeter::Actualise()
{
    bar.HighSource.Set(source.GetNormalized());
    Invalidate();
}

int32_t YCustomMeter::OnValueChanged(YParameterEventArgs&)
{
    Actualise();
    return 1;
}

YCustomMeter* CreateMeterElement(YControl& editor, const YString& identifier, YParameter& source,
                                 YDataNode& element, YImageLibrary* library)
{
    auto* meter = new YCustomMeter(&editor, identifier, source);
    meter->Load(element, library);
    return meter;
}
