/*
 * Derives a modulator's phase and increment from the host tempo and song position. The parameters
 * are condensed by Update into one cached rate factor, in cycles per whole note, and Apply reads
 * only that factor, the phase offset and the transport. A change to Length, Type, Count or Modify
 * therefore has no effect on the rate until Update runs. Store ends a load with Update for this
 * reason. The flags given at construction decide which optional parameters are set up, saved and
 * used in the calculation.
 */
#include "modulation/YModulatorSync.h"

#include "data/YStoreValues.h"
#include "dsp/YTransportInfo.h"
#include "params/YParameterSetup.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const LengthNames[YModulatorSync::LengthCount] = {
    "128", "64", "32", "16", "8", "4", "2", "1", "1 / 2", "1 / 4", "1 / 8", "1 / 16", "1 / 32", "1 / 64", "1 / 128"};
// Each entry names half the length of the standard table's entry at the same index: index 9 reads
// "1 / 8" here and "1 / 4" there. Only the label differs, as the rate factor is computed from the
// index alone.
const char* const AlternativeLengthNames[YModulatorSync::LengthCount] = {
    "64", "32", "16", "8", "4", "2", "1", "1 / 2", "1 / 4", "1 / 8", "1 / 16", "1 / 32", "1 / 64", "1 / 128", "1 / 256"};
const char* const TypeNames[YModulatorSync::TypeCount] = {"Straight", "Triplets", "Dotted", "Tuplets"};

YListValue::ItemTable LengthTable = LengthNames;
YListValue::ItemTable AlternativeLengthTable = AlternativeLengthNames;
YListValue::ItemTable TypeTable = TypeNames;

constexpr int32_t DefaultLength = 9; // "1 / 4"

YString Text(const char* text)
{
    return YString::FromUtf8(text);
}

// A help text: the program's constant, shared by every instance instead of copied.
YString Help(const char* text)
{
    return YString::Literal(text);
}

// Sets the default and the current value together, so that the parameter starts at its default.
void SetupNumber(YNumericParameter& parameter, const char* name, const char* key, const char* help,
                 double defaultValue)
{
    parameter.GetValue().SetDefault(defaultValue);
    parameter.GetValue().SetValue(defaultValue);
    SetupNumericParameter(parameter, nullptr, Text(name), Text(key), Help(help));
}
}

YModulatorSync::YModulatorSync(uint8_t groupFlags) : flags(groupFlags)
{
    CreateParameters();
}

const char* YModulatorSync::GetLengthName(int32_t index) const
{
    if (index < 0 || index >= LengthCount)
        return "";
    return (flags & AlternativeNames) ? AlternativeLengthNames[index] : LengthNames[index];
}

double YModulatorSync::GetTypeMultiplier(int32_t type)
{
    // Multiplies the rate, not the length: type 1 turns a 500 ms cycle into 333.3 ms. An index
    // outside the table counts as straight.
    switch (type)
    {
    case 1:
        return 1.5;
    case 2:
        return 1.3333333333333333; // a faster rate, as the stored settings expect
    case 3:
        return 1.25;
    default:
        return 1.0;
    }
}

void YModulatorSync::CreateParameters()
{
    SetupSwitchParameter(Enabled, nullptr, Text("Synchronization"), Text("sync"),
                         Help("<name>Synchronization panel</name> contains parameters for the to-host synchronization."),
                         false, 0, false);
    Enabled.SetAlternativeDisplayName(Text("Sync"));
    Length.GetValue().SetItems((flags & AlternativeNames) ? &AlternativeLengthTable : &LengthTable, LengthCount);
    SetupListParameter(Length, nullptr, Text("Length"), Text("synclength__"),
                       Help("<name>Length</name> defines the note length to be used."), DefaultLength);
    Type.GetValue().SetItems(&TypeTable, TypeCount);
    SetupListParameter(
        Type, nullptr, Text("Type"), Text("synctype"),
        Help("<name>Type</name> defines the note type, such as straight notes or triplets, to be used. Together the "
             "<reference>Length</reference> and <reference>Type</reference> determine the actual time/delay. "
             "<p><example>Example: '1/4 Straight' at 120 bpm = a delay of 500 ms, '1/4 Triplet' at 160 bpm = a "
             "delay of 281.25 ms.</example>"),
        0);
    if (flags & HasPhase)
        SetupNumber(Phase, "Phase", "syncphase",
                    "<name>Phase</name> defines the phase offset of the to-host synchronization.", 0.25);
    if (flags & HasModify)
    {
        SetupNumber(Modify, "Modify", "syncmodify",
                    "<name>Modify</name> lets you change the sync time, so that it may not be accurate anymore. This "
                    "can be very musical, since a little inaccuracy is generally quite natural.",
                    1.0);
        Modify.SetHostIdentifier(110300);
    }
    if (HasCountParameter())
    {
        SetupIntParameter(Count, nullptr, Text("Count"), Text("synccount"),
                          Help("<name>Count</name> defines the number of the units, hence multiplies of the sync "
                               "length."),
                          1);
        // When both count flags are set, as in the default group, HasCount decides the identifier.
        Count.SetHostIdentifier((flags & HasCount) ? 110300 : 160900);
    }
    // Called from the constructor, this reaches the Update of this class even when a derived class
    // overrides it; such a class must call its own Update once it is built.
    Update();
}

void YModulatorSync::Update()
{
    const int32_t length = std::clamp(Length.GetValue().GetIndex(), 0, LengthCount - 1);
    // Each step along the table halves the note and doubles the rate: index 7 gives 1 cycle per
    // whole note, index 9 gives 4, and index 0 gives 1 / 128.
    double factor = std::ldexp(1.0, length - UnitLength);
    factor *= GetTypeMultiplier(Type.GetValue().GetIndex());
    // Count lengthens the cycle: a factor of 4 with a count of 3 becomes 1.333, one cycle in three
    // quarter notes. The clamp keeps the divisor at 1 or more.
    if (HasCountParameter())
        factor /= std::clamp(int32_t(Count.GetValue().GetValue()), 1, MaxCount);
    // Modify also divides, so values above 1 slow the modulator down and values below 1 speed it
    // up.
    if (flags & HasModify)
        factor /= std::clamp(Modify.GetProcessing(), 0.5, 1.5);
    rateFactor = factor;
}

double YModulatorSync::GetPhaseOffset() const
{
    return (flags & HasPhase) ? Phase.GetProcessing() : 0.0;
}

void YModulatorSync::Apply(const YTransportInfo& transport, double* phase, double& increment,
                           double sampleRate) const
{
    // The negated comparisons also turn away a tempo or sample rate that is not a number. The
    // factor is negative only before the first Update.
    if (!IsEnabled() || !(transport.Tempo >= 0) || !(sampleRate > 0) || rateFactor < 0)
        return;
    // A whole note lasts 240 / tempo seconds. With a factor of 4 at 120 bpm and 48000 Hz the
    // increment is 480 / 11520000, one cycle in 24000 samples or 500 ms.
    increment = rateFactor * transport.Tempo / (sampleRate * 240.0);
    // The position counts quarter notes, hence the 0.25. Position 6 with a factor of 4 and an
    // offset of 0.25 gives 6.25: the phase is not wrapped here. Without a valid position the
    // increment is still set and the phase runs on freely.
    if (phase && transport.SongPosition >= 0 && std::isfinite(transport.SongPosition))
        *phase = GetPhaseOffset() + transport.SongPosition * 0.25 * rateFactor;
}

void YModulatorSync::Store(YStoreContext& context)
{
    Enabled.GetValueRef().Set(YStoreBool(context, "Enabled", Enabled.IsOn(), false));
    // Length is stored relative to the whole note, so index 9 is saved as 2. The default passed
    // here, 0, means index 7, although the parameter itself starts at index 9.
    const int32_t length = YStoreInt(context, "Length", Length.GetValue().GetIndex() - UnitLength, 0) + UnitLength;
    const int32_t type = YStoreInt(context, "Type", Type.GetValue().GetIndex(), 0);
    // Optional parameters that the group lacks keep their current value: it is read here, bypasses
    // the store and is written back below.
    double phase = Phase.GetValue().GetValue();
    if (flags & HasPhase)
        phase = YStoreDouble(context, "Phase", phase, 0.25);
    int32_t count = int32_t(Count.GetValue().GetValue());
    if (HasCountParameter())
        count = YStoreInt(context, "Count", count, 1);
    double modify = Modify.GetValue().GetValue();
    if (flags & HasModify)
        modify = YStoreDouble(context, "Modify", modify, 1.0);
    if (context.IsSaving())
        return;
    // A crafted or damaged state must not index past the tables or divide by zero.
    Length.GetValue().SetIndex(std::clamp(length, 0, LengthCount - 1));
    Type.GetValue().SetIndex(std::clamp(type, 0, TypeCount - 1));
    Count.GetValue().SetValue(std::clamp(count, 1, MaxCount));
    Count.NotifyChanged(Count.GetNormalized());
    Phase.GetValue().SetValue(std::clamp(phase, 0.0, 1.0));
    Phase.NotifyChanged(Phase.GetNormalized());
    Modify.GetValue().SetValue(std::clamp(modify, 0.5, 1.5));
    Modify.NotifyChanged(Modify.GetNormalized());
    // Refreshes the cached rate factor; without this the modulator would run on at the rate from
    // before the load.
    Update();
}
