#include "plugin/YMIDINoteController.h"

#include "core/YKeywordSets.h"
#include "data/YStoreValues.h"
#include "plugin/YAudioPluginBase.h"
#include "plugin/YControllerTargetStore.h"

#include <algorithm>
#include <cmath>

namespace
{
YString MemberName(int32_t position, const char* word)
{
    return YString::FromInt(position + 1) + YString(" ") + YString(word);
}

// The frequency of a (fractional) key, 440 Hz at key 69.
double KeyFrequency(double key)
{
    return 440.0 * std::exp2(key / 12.0 - 5.75);
}

// Position of x in low..high within 0..1; a range of zero width gives 1 at or above its
// end, else 0.
double RangePosition(double x, double low, double high)
{
    if (high == low)
        return x >= high ? 1.0 : 0.0;
    return std::clamp((x - low) / (high - low), 0.0, 1.0);
}
}

YMIDINoteController::YMIDINoteController(YAudioPluginBase* owner, int32_t position)
    : Owner(owner), Value(0.0), MaxValue(1.0), Shift(0, -48, 48)
{
    Enabled.SetNames(nullptr, MemberName(position, "Enabled"), YString(), YString());
    Value.SetNames(nullptr, MemberName(position, "Value"), YString(), YString());
    MaxValue.SetNames(nullptr, MemberName(position, "MaxValue"), YString(), YString());
    Shift.SetNames(nullptr, MemberName(position, "Shift"), YString(), YString());
    Value.SetTarget(owner, &TargetIndex);
    MaxValue.SetTarget(owner, &TargetIndex);
}

void YMIDINoteController::Reset()
{
    TargetIndex = -1;
    TargetName = YString();
    for (YParameter* p : {static_cast<YParameter*>(&Enabled), static_cast<YParameter*>(&Value),
                          static_cast<YParameter*>(&MaxValue), static_cast<YParameter*>(&Shift)})
        p->SetNormalized(p->GetDefaultNormalized());
    NoteMode = ModeLogarithmic;
    Channel = 0;
    Note = 48;
    NoteMin = 0;
    NoteMax = 127;
    IgnoreRange = false;
}

void YMIDINoteController::Store(YStoreContext& context)
{
    if (!StoreControllerTarget(*this, context))
        return;
    Shift.StoreInt(context, YString("Shift"), 0);
    const auto& modes = YKeywordSets::NoteControllerMode();
    if (context.IsSaving())
        YStoreText(context, "Mode", YString(modes.GetName(std::clamp(NoteMode, 0, ModeCount - 1))), true);
    else
    {
        const YString text = YStoreText(context, "Mode", YString());
        NoteMode = text.IsEmpty() ? ModeKey : std::max(modes.IndexOf(text), 0);
        if (context.Node->HasAttribute(YHashedString("Logarithmic")))
            NoteMode = YStoreBool(context, "Logarithmic", false, false) ? ModeLogarithmic : ModeLinear;
    }
    // Loaded numbers are kept to their ranges.
    Channel = std::clamp(YStoreInt(context, "Channel", Channel, 0), 0, 16);
    Note = std::clamp(YStoreInt(context, "Note", Note, 48), 0, 127);
    NoteMin = std::clamp(YStoreInt(context, "NoteMin", NoteMin, 0), 0, 127);
    NoteMax = std::clamp(YStoreInt(context, "NoteMax", NoteMax, 127), 0, 127);
    IgnoreRange = YStoreBool(context, "FONR", IgnoreRange, false);
}

bool YMIDINoteController::NoteToValue(int32_t key, double bend, double& out) const
{
    if (!IgnoreRange && (key < NoteMin || key > NoteMax))
        return false;
    double d = 0;
    if (NoteMode == ModeKey)
        d = RangePosition(key, NoteMin, NoteMax);
    else if (NoteMode == ModeKeyInOctave)
        d = std::clamp((key % 12) / 11.0, 0.0, 1.0);
    else
    {
        const double f = KeyFrequency(key + Shift.GetValue().GetValue() + bend);
        const bool logarithmic = NoteMode == ModeLogarithmic;
        if (NoteMin != 0 || NoteMax != 127)
        {
            const double low = KeyFrequency(NoteMin), high = KeyFrequency(NoteMax);
            d = logarithmic ? RangePosition(std::log10(f), std::log10(low), std::log10(high))
                            : RangePosition(f, low, high);
        }
        else // 20 Hz to 20 kHz, not limited
            d = logarithmic ? std::log10(f) / 3 - 0.4336766652213271
                            : 0.022022022022022022 * f / 440 - 0.001001001001001001;
    }
    const double v = Value.GetNormalized();
    out = std::clamp(v + (MaxValue.GetNormalized() - v) * d, 0.0, 1.0);
    return true;
}

YParameterBase* YMIDINoteController::GetTarget() const
{
    const int32_t index = TargetIndex.load(std::memory_order_relaxed);
    return Owner && index >= 0 && index < Owner->GetHostRowCount() ? Owner->GetHostParameter(index) : nullptr;
}
