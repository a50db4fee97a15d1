#include "modules/YDynamicsModule.h"

#include "core/YKeywordSet.h"
#include "data/YStoreValues.h"

namespace
{
const char* const CurveKindNames[] = {"Slowest", "Slow",   "Medium", "Fast",
                                      "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
const YKeywordSet<8> CurveKinds(CurveKindNames);
}

void YDynamicsModule::StoreDynamicsSettings(YStoreContext& context)
{
    YStoreContext graph = context.Nested(context.Node->GetOrAddSubItem(YString::Literal("graph")));
    ShapeGraph().Store(graph, false);
    if (ShapeGraph().GetPointCount() <= 1)
        ResetShapeGraph();
    if (variant.LimitAbove0dBSwitch)
        DoNotLimitAbove0dB = YStoreBool(context, "DoNotLimitAbove0dB", DoNotLimitAbove0dB, false);
    TrueHold = YStoreBool(context, "TrueHold", TrueHold, false);
    Zoom.Store(context, YString::Literal("Zoom"));
    engine.StoreDetectorSettings(context, false);
    EnabledCustomShape = YStoreBool(context, "EnabledCustomShape", EnabledCustomShape, false);
    Expander1 = YStoreBool(context, "Expander1", Expander1, false);
    Expander2 = YStoreBool(context, "Expander2", Expander2, false);
    AttackMode = YStoreName(context, "AttackMode", AttackMode, YShapeFast, YShapeFast, CurveKinds);
    // A missing release kind is "Slow", an unknown one "Fast".
    ReleaseMode = YStoreName(context, "ReleaseMode", ReleaseMode, YShapeSlow, YShapeFast, CurveKinds);
    YDataNode* custom = context.Node->GetOrAddSubItem(YString::Literal("CustomShapes"));
    if (AttackMode >= YShapeCustom)
    {
        YStoreContext nested = context.Nested(custom->GetOrAddSubItem(YString::Literal("CustomAttackShape")));
        engine.GetAttackCurve().Store(nested, false);
    }
    if (ReleaseMode >= YShapeCustom)
    {
        YStoreContext nested = context.Nested(custom->GetOrAddSubItem(YString::Literal("CustomReleaseShape")));
        engine.GetReleaseCurve().Store(nested, false);
    }
}
