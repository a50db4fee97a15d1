// Loads the parameters of a small module from arbitrary bytes, as a host's state chunk or
// a preset would bring them (YBX or XML, compact "#" keys or older "parameter" keys).
// Every loaded value must lie in its range with the processing value beside it, and a
// saved state must load back to the same values.
#include <cmath>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "params/YParameterSetup.h"

namespace
{
const char* const Shapes[] = {"Sine", "Triangle", "Square", "Saw"};
// SetItems takes this table's address, so it stands at file scope and outlives every Parameters
// object.
const YListValue::ItemTable ShapeTable = Shapes;

struct Parameters
{
    YDecibelParameter Level{-6, -48, 12};
    YLogStoredMaxTextFrequencyParameter Tone{8000, 100, 16000};
    YIntParameter Octave{0, -2, 2};
    YListParameter Shape;
    YListParameter Routing;
    YSwitchParameter Active;

    Parameters()
    {
        SetupNumericParameter(Level, nullptr, "Level", "", "");
        SetupNumericParameter(Tone, nullptr, "Tone", "", "");
        SetupIntParameter(Octave, nullptr, "Octave", "", "", 0);
        Shape.GetValue().SetItems(&ShapeTable, 4);
        SetupListParameter(Shape, nullptr, "Shape", "", "", 2);
        Routing.GetValue().SetItems(&ShapeTable, 4);
        SetupListParameter(Routing, nullptr, "Routing", "", "", 0);
        // Routing shares Shape's items but turns text storage off, so its selection is stored in
        // another form than a name.
        Routing.SetStoredAsText(false);
        SetupSwitchParameter(Active, nullptr, "Active", "", "", true, 0, false);
    }

    // Loads or saves depending on the context's flags. The casts give the braced list one element
    // type, which the loop needs to deduce it.
    void Store(YStoreContext& context)
    {
        for (YParameter* p : {static_cast<YParameter*>(&Level), static_cast<YParameter*>(&Tone),
                              static_cast<YParameter*>(&Octave), static_cast<YParameter*>(&Shape),
                              static_cast<YParameter*>(&Routing), static_cast<YParameter*>(&Active)})
            p->Store(context, false);
    }
};

// Not-a-number needs its own test because it compares false with both bounds. The processing value
// must equal the parameter value exactly.
void CheckNumeric(YNumericParameter& p)
{
    const double v = p.GetValue().GetValue();
    if (std::isnan(v) || v < p.GetValue().GetMin() || v > p.GetValue().GetMax() || p.GetProcessing() != v)
        std::abort();
}

void CheckIndex(int32_t index, int32_t count)
{
    if (index < 0 || index >= count)
        std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    // Reads the same tree with and without the Option flag. Each pass builds new Parameters, so
    // nothing loaded in the first can hide a failure in the second.
    for (bool compact : {true, false})
    {
        Parameters loaded;
        YStoreContext load{uint8_t(compact ? YStoreContext::Option : 0), &root};
        loaded.Store(load);
        CheckNumeric(loaded.Level);
        CheckNumeric(loaded.Tone);
        // These bounds repeat the range given to Octave in Parameters and must change with it.
        if (loaded.Octave.GetValue().GetValue() < -2 || loaded.Octave.GetValue().GetValue() > 2)
            std::abort();
        CheckIndex(loaded.Shape.GetValue().GetIndex(), 4);
        CheckIndex(loaded.Routing.GetValue().GetIndex(), 4);

        YDataNode state;
        // Saving uses Option in both passes, so the reload must use it too.
        YStoreContext save{YStoreContext::Saving | YStoreContext::Option, &state};
        loaded.Store(save);
        // Starts from the defaults, so a value lost in saving shows up: a Level loaded as 3 would
        // come back as -6 and abort.
        Parameters again;
        YStoreContext reload{YStoreContext::Option, &state};
        again.Store(reload);
        // Level and Tone may differ by rounding, Tone by more: a difference of 0.0000005 passes
        // for Tone but would abort for Level. The others must match exactly.
        if (std::fabs(again.Level.GetValue().GetValue() - loaded.Level.GetValue().GetValue()) >= 1e-9 ||
            std::fabs(again.Tone.GetValue().GetValue() - loaded.Tone.GetValue().GetValue()) >= 1e-6 ||
            again.Octave.GetValue().GetValue() != loaded.Octave.GetValue().GetValue() ||
            again.Shape.GetValue().GetIndex() != loaded.Shape.GetValue().GetIndex() ||
            again.Routing.GetValue().GetIndex() != loaded.Routing.GetValue().GetIndex() ||
            again.Active.IsOn() != loaded.Active.IsOn())
            std::abort();
    }
    return 0;
}
