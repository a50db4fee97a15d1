#pragma once

// The signal generator features a product offers, which decide the parameters that the
// generators' shape parameter groups make; and whether the extended shape parameters of
// the modulators are offered to the host.
struct YGeneratorFeatures
{
    bool StepSequencer = true;
    bool CustomShape = true;
    bool Transformations = true;
    bool ShapeHarmonics = true;
    bool Harmonics = true;
    bool ShapeParametersOffered = true;
};
