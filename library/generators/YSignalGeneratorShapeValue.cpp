/*
 * Keeps a position from 0 to 15 and turns it into text through YSignalGenerator::ShapeText; a
 * normalized 0.5 is scaled to 7.5 first.
 */
#include "generators/YSignalGeneratorShapeValue.h"

#include "generators/YSignalGenerator.h"

YSignalGeneratorShapeValue::YSignalGeneratorShapeValue(const YValueRef<double>& holder)
    : YStepDoubleValue(holder, 0.0, 15.0)
{
    SetSteps(0.01, 0.1);
}

YString YSignalGeneratorShapeValue::FormatValue() const
{
    return YSignalGenerator::ShapeText(GetValue());
}

YString YSignalGeneratorShapeValue::NormalizedToText(double normalized) const
{
    return YSignalGenerator::ShapeText(15.0 * normalized);
}
