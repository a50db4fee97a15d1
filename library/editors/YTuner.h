#pragma once

// The tuner settings that the tuner display's feed reads.
struct YTuner
{
    bool TunerEnabled = true;
    bool PolyTunerEnabled = false;
};
