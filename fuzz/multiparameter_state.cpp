// Loads a multiparameter's settings and targets from arbitrary bytes, as a host's state
// chunk or a preset brings them, then drives it through every bank position and text.
// Nothing may read outside the bank values, the value must stay in 0..1, and a saved
// state must load back to the same settings.
#include <cmath>
#include <cstdlib>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

namespace
{
void Load(YMultiParameter& m, YDataNode& node)
{
    YStoreContext context{0, &node};
    m.StoreSettings(context);
    m.StoreParameters(context);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YMultiParameterOwner plugin;
    YMultiParameter& m = plugin.CreateMultiParameter();
    plugin.CreateMultiParameter();
    try
    {
        Load(m, root);
    }
    catch (const YException&)
    {
        return 0;
    }
    Check(m.GetBankCount() >= 1 && m.GetBankCount() <= YMultiParameter::MaxBankCount);
    Check(m.GetBankNames().GetCount() == m.GetBankCount());
    const double v = m.GetValue().GetValue().GetValue();
    Check(v >= 0 && v <= 1);
    for (double x : {0.0, 0.3, 0.5, 0.999, 1.0})
    {
        m.GetValue().NotifyChanged(x);
        m.ValueToText(x);
        for (int32_t i = 0; i < m.GetTargetCount(); ++i)
        {
            const double b = m.GetBankValueAt(m.GetBankTarget(i), x);
            Check(!(b < 0) && !(b > 1));
        }
    }
    m.TextToValue(YString("2"));

    YDataNode state;
    YStoreContext save{YStoreContext::Saving, &state};
    m.StoreSettings(save);
    m.StoreParameters(save);
    YMultiParameterOwner other;
    YMultiParameter& again = other.CreateMultiParameter();
    Load(again, state);
    Check(again.Mode == m.Mode && again.ValueMode == m.ValueMode && again.GetBankCount() == m.GetBankCount() &&
          again.GetTargetCount() == m.GetTargetCount() && again.Name == m.Name);
    return 0;
}
