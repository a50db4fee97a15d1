// Loads the modulation settings of a modulated parameter from arbitrary bytes, as a
// host's state chunk or a preset would bring them, and evaluates them. Counts must stay
// within four rows of four slots, every slot in use must name a source of the list, the
// unused ones must be reset, the evaluation must stay finite and a saved state must load
// back to the same settings.
#include <cmath>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "params/YModulatedValue.h"
#include "params/YModulationSources.h"
#include "params/YModulationVoice.h"
#include "params/YParameterSetup.h"

namespace
{
class Sources : public YModulationSources
{
public:
    int32_t GetCount() const override { return 3; }
    YString GetName(int32_t index) const override
    {
        static const char* const names[] = {"Env 1", "LFO 1", "Velocity"};
        return YString::Literal(names[index]);
    }
    double GetValue(int32_t index, YModulationVoice&) override { return 0.25 * (index + 1); }
    bool IsDriftRunning() const override { return true; }
    double GetDriftAmount() const override { return 0.5; }
};

struct Modulated
{
    explicit Modulated(Sources& sources)
    {
        SetupNumericParameter(Cutoff, nullptr, "Cutoff", "", "");
        Settings = &Cutoff.CreateModulation(&sources);
    }

    YDoubleParameter<> Cutoff{0.5, 0, 1};
    YModulatedValue* Settings = nullptr;
};

void Check(YModulatedValue& s)
{
    const int32_t rows = s.GetCount();
    if (rows < 0 || rows > 4)
        std::abort();
    for (int32_t row = 0; row < 4; ++row)
    {
        const int32_t used = s.GetRowCount(row);
        if (used < 0 || used > 4 || (row >= rows && used != 0))
            std::abort();
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            const YModulationSlot& target = s.GetSlot(row, slot);
            const double amount = target.GetAmount().GetProcessing();
            if (!(amount >= target.GetAmount().GetValue().GetMin() && amount <= 1))
                std::abort();
            const int32_t source = target.GetSource();
            if (row < rows && slot < used ? (source < 0 || source >= 3) : (source != -1 || target.GetCurve()))
                std::abort();
            if (target.GetOp() < 0 || target.GetOp() > 4)
                std::abort();
        }
    }
    YModulationVoice voice;
    if (!std::isfinite(s.ComputeOffset(voice)))
        std::abort();
    const double applied = s.Apply(0.5, voice);
    if (!(applied >= 0 && applied <= 1))
        std::abort();
}

bool SameSettings(YModulatedValue& a, YModulatedValue& b)
{
    if (a.GetCount() != b.GetCount() || a.IsEnabled() != b.IsEnabled() || a.IsCircular() != b.IsCircular() ||
        a.GetDomain() != b.GetDomain() || a.IsTransformationEnabled() != b.IsTransformationEnabled())
        return false;
    for (int32_t row = 0; row < 4; ++row)
    {
        if (a.GetRowCount(row) != b.GetRowCount(row))
            return false;
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            YModulationSlot& x = a.GetSlot(row, slot);
            YModulationSlot& y = b.GetSlot(row, slot);
            if (x.GetSource() != y.GetSource() || x.GetOp() != y.GetOp() || x.IsInverted() != y.IsInverted() ||
                std::fabs(x.GetAmount().GetProcessing() - y.GetAmount().GetProcessing()) >= 1e-10 ||
                x.IsCurveEnabled() != y.IsCurveEnabled() || (x.GetCurve() == nullptr) != (y.GetCurve() == nullptr))
                return false;
        }
    }
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    Sources sources;
    Modulated loaded(sources);
    YStoreContext load{YStoreContext::Option, &root};
    loaded.Cutoff.Store(load, false);
    Check(*loaded.Settings);

    YDataNode state;
    YStoreContext save{YStoreContext::Saving | YStoreContext::Option, &state};
    loaded.Cutoff.Store(save, false);
    Modulated again(sources);
    YStoreContext reload{YStoreContext::Option, &state};
    again.Cutoff.Store(reload, false);
    if (!SameSettings(*loaded.Settings, *again.Settings))
        std::abort();
    return 0;
}
