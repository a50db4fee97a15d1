/*
 * Builds the meter panel's parts on first showing and publishes them to the audio thread. Show may
 * be called again: it then only makes the panel active.
 */
#include "modulation/YModulatorMeters.h"

#include "modulation/YModulatorMeterSources.h"

YModulatorMeters::Parts::Parts(YMeters& meters)
    : Level(std::make_unique<YModulatorLevelSource>(nullptr), YString::Literal("Level"), YString::Literal("Level")),
      Output(std::make_unique<YModulatorLinearSource>(nullptr), YString::Literal("Output"),
             YString::Literal("Output")),
      Input(std::make_unique<YModulatorRangeSource>(nullptr), YString(), YString::Literal("Input"),
            YModulatorPart::Kind::Range)
{
    Level.Attach(&meters);
    Output.Attach(&meters);
    Input.Attach(&meters);
}

YModulatorMeters::YModulatorMeters(YGraphLayer& lowMarker, YGraphLayer& highMarker)
{
    Meters.AddTimeGraphMarker(lowMarker);
    Meters.AddTimeGraphMarker(highMarker);
}

void YModulatorMeters::Setup(double rate)
{
    Meters.SetChannels(1, rate);
    Meters.Reset();
}

void YModulatorMeters::Show()
{
    if (!owned)
    {
        auto made = std::make_unique<Parts>(Meters);
        // Parts made after a set-up missed it, so the known rate is applied again now that their
        // sources are attached. A rate below 1 skips this.
        if (Meters.SampleRate >= 1)
        {
            Meters.SetSampleRate(Meters.SampleRate);
            Meters.Reset();
        }
        owned = std::move(made);
        // The release store comes after the parts are built and attached, so a thread that reads
        // the pointer through GetParts sees them complete.
        parts.store(owned.get(), std::memory_order_release);
    }
    Meters.Active = true;
}
