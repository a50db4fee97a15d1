#include "modulation/YModulatorMeters.h"

#include "modulation/YModulatorMeterSources.h"

YModulatorMeters::YModulatorMeters()
    : LevelPart(std::make_unique<YModulatorLevelSource>(nullptr), YString::Literal("Level"), YString::Literal("Level")),
      OutputPart(std::make_unique<YModulatorLinearSource>(nullptr), YString::Literal("Output"),
                 YString::Literal("Output")),
      InputPart(std::make_unique<YModulatorRangeSource>(nullptr), YString(), YString::Literal("Input"), false)
{
    LevelPart.Attach(&Meters);
    OutputPart.Attach(&Meters);
    InputPart.Attach(&Meters);
}

void YModulatorMeters::Setup(double rate)
{
    Meters.SetChannels(1, rate);
    Meters.Reset();
}
