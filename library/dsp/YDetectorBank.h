#pragma once

#include "dsp/YBandAverages.h"
#include "dsp/YSmallArray.h"

#include <cstdint>

struct YDetectorChannel;

// The step state of a bank of band detectors, field by field: every band's held level,
// envelope, coefficients and release marker in arrays of their own, so that a frame's
// step over all bands streams through them as vectors; and the bank's true RMS windows.
// The bands' channel records keep the rest: a programme-dependent release's state and a
// true hold's window.
class YDetectorBank
{
public:
    // Sets the band count (off the audio thread); new bands start as Reset leaves them.
    void Resize(int32_t bands);
    // As the detector's reset of a channel, for every band: levels and coefficients 0,
    // release markers unset; the windows emptied.
    void Reset();

    int32_t GetCount() const { return envelopes.GetCount(); }
    double* HoldLevels() { return holdLevels.GetData(); }
    double* Envelopes() { return envelopes.GetData(); }
    const double* Envelopes() const { return envelopes.GetData(); }
    double* AttackCoefficients() { return attackCoefficients.GetData(); }
    const double* AttackCoefficients() const { return attackCoefficients.GetData(); }
    double* ReleaseCoefficients() { return releaseCoefficients.GetData(); }
    double* ReleaseMarkers() { return releaseMarkers.GetData(); }
    YBandAverages& GetAverages() { return averages; }
    const YBandAverages& GetAverages() const { return averages; }

    // One band's fields into a channel record and back, for a step that runs on the
    // record (a single detector standing for the bank).
    void CopyTo(int32_t band, YDetectorChannel& channel) const;
    void CopyFrom(int32_t band, const YDetectorChannel& channel);

private:
    using Field = YSmallArray<double, 0, YHeapKind::Aligned>;

    Field holdLevels, envelopes, attackCoefficients, releaseCoefficients, releaseMarkers;
    YBandAverages averages;
};
