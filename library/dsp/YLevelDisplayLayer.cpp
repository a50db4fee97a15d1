#include "dsp/YLevelDisplayLayer.h"

#include "data/YStoreValues.h"
#include "dsp/YGraphLayerOwner.h"
#include "dsp/YLevelSource.h"
#include "graphics/YColorText.h"

YLevelDisplayLayer::YLevelDisplayLayer(const YString& name, YLevelSource* source) : YMeterSettings(name, source)
{
    ApplySettings();
}

void YLevelDisplayLayer::ApplySettings()
{
    graph.SetFlag(YGraphLayer::Visible, Shown && Visible);
    graph.SetAlphaFactor(Alpha);
    graph.SetFixedColor(Color);
    graph.FillAlpha = FillAlpha;
    graph.LineAlpha = LineAlpha;
    graph.LineWidth = LineWidth;
    graph.MarkerAlpha = MarkerSize > 0 ? 1.0f : 0.0f;
    graph.MarkerSize = MarkerSize;
}

void YLevelDisplayLayer::UpdateView()
{
    int32_t start = 0;
    if (Source)
        start = Source->CopyHistory(history);
    graph.SetSource(YValueRing{history.GetData(), history.GetCount(), start});
    graph.CopyValues();
}

void YLevelDisplayLayer::AttachView(YGraphLayerOwner& editor)
{
    editor.AddGraph(&graph);
}

void YLevelDisplayLayer::Store(YStoreContext& context)
{
    Visible = YStoreBool(context, "Visible", Visible, VisibleDefault);
    const double alpha = YStoreDouble(context, "Alpha", Alpha, AlphaDefault);
    Alpha = alpha >= 0.0 && alpha <= 1.0 ? float(alpha) : AlphaDefault;
    if (!HasColor)
        return;
    if (context.IsSaving())
    {
        if (Color.value != ColorDefault)
            context.Node->SetAttribute(YHashedString("Color"), YVariant(ColorToHexText(Color)));
        return;
    }
    const YVariant* stored = YFindStoredValue(context, "Color");
    Color = stored ? ParseColorHex(stored->ToText()) : YColor(ColorDefault);
}
