#pragma once

#include "vst3host/YVST3TestHost.h"

#include <string>

// A "Title=Value text" setting of the render tool, checked against the parameter it
// names: the parameter and the normalised value it takes.
struct ParameterSetting
{
    Steinberg::Vst::ParamID Id = 0;
    Steinberg::Vst::ParamValue Value = 0;
};

// The setting a text asks for. A parameter with named values takes one of its names (case
// aside); a numeric one any text its own conversion reads as a value inside its range or
// at one of its ends. Anything else throws, naming the names or the range.
ParameterSetting ReadSetting(Steinberg::Vst::IEditController& controller, const std::string& setting);

// The text of the parameter's current value.
std::string CurrentText(Steinberg::Vst::IEditController& controller, Steinberg::Vst::ParamID id);
