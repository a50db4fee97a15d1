/*
 * Fills every step's shape list from one item table shared by all sets; the lists receive its
 * address.
 */
#include "modulation/YSignalGeneratorParameterSet.h"

#include "generators/YShapeCatalogue.h"

namespace
{
YListValue::ItemTable StepShapeItems = YShapeCatalogue::GetStepShapeNames();
}

YSignalGeneratorParameterSet::YSignalGeneratorParameterSet()
{
    for (YBoundStepShapeParameter& shape : StepShapes)
        shape.GetValue().SetItems(&StepShapeItems, YShapeCatalogue::StepShapeCount);
}
