#include "plugin/YMIDIController.h"

#include "data/YStoreValues.h"
#include "plugin/YAudioPluginBase.h"
#include "plugin/YControllerTargetStore.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
std::array<std::string, YMIDIController::SourceCount> MakeSourceTexts()
{
    std::array<std::string, YMIDIController::SourceCount> texts;
    const char* named[128] = {};
    const char* globals[] = {"Bank select", "Modulation wheel", "Breath controller", nullptr,  "Foot controller",
                             "Glide time",  "Data entry",       "Volume",            "Balance", nullptr,
                             "Panorama",    "Expression",       "Effect 1",          "Effect 2"};
    std::copy(std::begin(globals), std::end(globals), named);
    const char* pedals[] = {"Sustain", "Portamento", "Sostenuto", "Soft pedal", "Legato", "Hold 2",
                            "Sound variation", "Resonance", "Release time", "Attack time", "Cut-off"};
    std::copy(std::begin(pedals), std::end(pedals), named + 64);
    const char* effects[] = {"Reverb", "Tremolo", "Chorus", "Detune", "Phaser"};
    std::copy(std::begin(effects), std::end(effects), named + 91);
    const char* actions[] = {"All sound off", "All controllers off", "Local control", "All notes off",
                             "off",           "on",                  "Mono on",       "Poly on"};
    std::copy(std::begin(actions), std::end(actions), named + 120);
    for (int32_t code = 0; code < 128; ++code)
    {
        const char* group = code < 14   ? "Global"
                            : code < 32 ? "User"
                            : code < 64 ? "X"
                            : code < 70 ? "Pedals"
                            : code < 91 ? "Synth"
                            : code < 96 ? "Effects"
                            : code < 120 ? "Utility"
                                         : "Action";
        char number[16];
        std::snprintf(number, sizeof(number), "%03d", code);
        std::string text = std::string(group) + " " + number;
        if (code >= 16 && code <= 21)
            text += " Knob " + std::to_string(code - 15);
        else if (code >= 22 && code <= 31)
            text += " Ctrl " + std::to_string(code - 21);
        else if (code >= 75 && code <= 79)
            text += " Control " + std::to_string(code - 74);
        else if (code >= 80 && code <= 90)
            text += " Tone " + std::to_string(code - 79);
        else if (named[code])
            text += std::string(" ") + named[code];
        texts[code] = text;
    }
    const char* specials[] = {"Aftertouch", "Pitch-bend", "Velocity (on & off)", "Velocity (on)",
                              "Note on/off", "Note index", "Note index (on)"};
    for (int32_t i = 0; i < 7; ++i)
        texts[128 + i] = std::string("Special ") + specials[i];
    for (int32_t i = 0; i < 16; ++i)
        texts[135 + i] = "Main " + std::to_string(i + 1);
    return texts;
}

YString MemberName(int32_t position, const char* word)
{
    return YString::FromInt(position + 1) + YString(" ") + YString(word);
}
}

const char* const* YMIDIController::GetSourceNames()
{
    static const std::array<std::string, SourceCount> texts = MakeSourceTexts();
    static const std::array<const char*, SourceCount> names = [] {
        std::array<const char*, SourceCount> made{};
        for (int32_t i = 0; i < SourceCount; ++i)
            made[i] = texts[i].c_str();
        return made;
    }();
    return names.data();
}

const char* const* YMIDIController::sourceNames = YMIDIController::GetSourceNames();

YMIDIController::YMIDIController(YAudioPluginBase* owner, int32_t position)
    : Owner(owner), Value(0.0), MaxValue(1.0), Range(1.0, 0.0, 1.0)
{
    Enabled.SetNames(nullptr, MemberName(position, "Enabled"), YString(), YString());
    Invert.SetNames(nullptr, MemberName(position, "Invert"), YString(), YString());
    Value.SetNames(nullptr, MemberName(position, "Value"), YString(), YString());
    MaxValue.SetNames(nullptr, MemberName(position, "MaxValue"), YString(), YString());
    Range.SetNames(nullptr, MemberName(position, "Range"), YString(), YString());
    SourceList.SetNames(nullptr, MemberName(position, "Controller"), YString(), YString());
    Value.SetTarget(owner, &TargetIndex);
    MaxValue.SetTarget(owner, &TargetIndex);
    SourceList.GetValue().SetItems(&sourceNames, SourceCount);
    SourceList.GetValue().SetDefault(1);
    SourceList.GetValue().SetIndex(1);
}

void YMIDIController::Reset()
{
    TargetIndex = -1;
    TargetName = YString();
    for (YParameter* p : {static_cast<YParameter*>(&Enabled), static_cast<YParameter*>(&Value),
                          static_cast<YParameter*>(&MaxValue), static_cast<YParameter*>(&Range),
                          static_cast<YParameter*>(&Invert)})
        p->SetNormalized(p->GetDefaultNormalized());
    SourceList.GetValue().ResetToDefault();
    Channel = 0;
    RangeMode = DefaultRangeMode;
    Interpolated = true;
    Trigger = false;
    Toggle = false;
}

void YMIDIController::Store(YStoreContext& context)
{
    if (!StoreControllerTarget(*this, context))
        return;
    Range.StoreDouble(context, YString("Range"), 1.0);
    Invert.StoreBool(context, YString("Invert"), false);
    // Loaded numbers are kept to their ranges: a source code indexes the main table.
    Channel = std::clamp(YStoreInt(context, "Channel", Channel, 0), 0, 16);
    const int32_t source = YStoreInt(context, "Controller", SourceList.GetValue().GetIndex(), 1);
    if (context.IsLoading())
        SourceList.GetValue().SetIndex(std::clamp(source, 0, SourceCount - 1));
    RangeMode = std::clamp(YStoreInt(context, "FullRange", RangeMode, DefaultRangeMode), 0, 4);
    Interpolated = YStoreBool(context, "Interpolated", Interpolated, true);
    Trigger = YStoreBool(context, "Trigger", Trigger, false);
    Toggle = YStoreBool(context, "Toggle", Toggle, false);
}

int32_t YMIDIController::ResolveSource(const int32_t* mainControllers) const
{
    int32_t code = std::clamp(SourceList.GetValue().GetIndex(), 0, SourceCount - 1);
    if (code >= SourceMain)
    {
        code = mainControllers[code - SourceMain];
        if (code < 0 || code >= SourceMain)
            return -1;
    }
    return code;
}

double YMIDIController::WindowValue(double e) const
{
    const double v = Value.GetNormalized();
    const double m = MaxValue.GetNormalized();
    const double r = Range.GetNormalized();
    const double h = r / 2;
    const double u = (e + 1) / 2;
    double x = v;
    switch (RangeMode)
    {
    case 0:
        x = v + e * std::min({v, 1 - v, h});
        break;
    case 1:
        x = h * e + std::max(h, std::min(1 - h, v));
        break;
    case 2:
        x = v + u * std::min(r, 1 - v);
        break;
    case 3:
        x = v - u * std::min(r, v);
        break;
    case 4:
        x = v + (m - v) * u;
        break;
    default:
        break;
    }
    return std::clamp(x, 0.0, 1.0);
}

bool YMIDIController::HasValidTarget() const
{
    return GetTarget() != nullptr;
}

YParameterBase* YMIDIController::GetTarget() const
{
    const int32_t index = TargetIndex.load(std::memory_order_relaxed);
    return Owner && index >= 0 && index < Owner->GetHostRowCount() ? Owner->GetHostParameter(index) : nullptr;
}
