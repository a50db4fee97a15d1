/*
 * Shows a source's history as a curve in a graph editor. ApplySettings carries the layer's
 * settings to the graph, UpdateView feeds it the values, and AttachView hands it to the editor.
 * Store and RestoreDefaults change just the layer's own fields, so ApplySettings has to run
 * afterwards for the graph to follow.
 */
#include "dsp/YLevelDisplayLayer.h"

#include "data/YStoreValues.h"
#include "dsp/YGraphLayerOwner.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeterControls.h"
#include "dsp/YMeters.h"
#include "graphics/YColorText.h"

#include <algorithm>

YLevelDisplayLayer::YLevelDisplayLayer(const YString& name, YLevelSource* source) : YMeterSettings(name, source)
{
    ApplySettings();
}

namespace
{
// The curve colour against the window's colour 1 (s: its brightest channel): on a light
// style the curve is lifted to s, on a dark one held to at most 128, hue and alpha kept.
YColor AdjustToStyle(YColor colour, YColor style)
{
    const int32_t m = std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    const int32_t s = std::max({style.GetRed(), style.GetGreen(), style.GetBlue()});
    const int32_t target = s >= 128 ? s : std::min(m, 128);
    // Scaling by target / m keeps the channel ratios: (200, 100, 50) becomes (128, 64, 32) on a
    // dark style and (240, 120, 60) when s is 240. As c never exceeds m, the result fits a byte.
    // Black has no ratios and would divide by zero, so it becomes a grey of the target value.
    const auto channel = [&](int32_t c) { return uint8_t(m == 0 ? target : c * target / m); };
    return YColor::FromRGBA(channel(colour.GetRed()), channel(colour.GetGreen()), channel(colour.GetBlue()),
                            colour.GetAlpha());
}
} // namespace

void YLevelDisplayLayer::ApplySettings()
{
    if (Owner && !Owner->Enabled)
    {
        // The other graph settings keep their last values until this runs again with the owner
        // enabled.
        graph.SetFlag(YGraphLayer::Visible, false);
        return;
    }
    graph.SetFlag(YGraphLayer::Visible, Shown && Visible);
    graph.SetAlphaFactor(Alpha);
    YColor colour = Color;
    if (Owner && Owner->StyleControl && Owner->GetControls())
        colour = AdjustToStyle(colour, Owner->GetControls()->GetStyleColor(*Owner->StyleControl));
    graph.SetFixedColor(colour);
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
    // The ring refers to the history array, so it is set again after each copy, with the count and
    // start that belong to it.
    graph.SetSource(YValueRing{history.GetData(), history.GetCount(), start});
    graph.CopyValues();
}

void YLevelDisplayLayer::AttachView(YGraphLayerOwner& editor)
{
    // The editor gets the address of a member, which is valid only while this layer lives.
    editor.AddGraph(&graph);
}

void YLevelDisplayLayer::Store(YStoreContext& context)
{
    Visible = YStoreBool(context, "Visible", Visible, VisibleDefault);
    const double alpha = YStoreDouble(context, "Alpha", Alpha, AlphaDefault);
    // An alpha out of range is replaced, not clamped: 1.5 gives AlphaDefault, and so does NaN,
    // which fails both comparisons.
    Alpha = alpha >= 0.0 && alpha <= 1.0 ? float(alpha) : AlphaDefault;
    if (!HasColor)
        return;
    if (context.IsSaving())
    {
        // A default colour is not written; loading turns the absent attribute back into the
        // default.
        if (Color.value != ColorDefault)
            context.Node->SetAttribute(YHashedString("Color"), YVariant(ColorToHexText(Color)));
        return;
    }
    const YVariant* stored = YFindStoredValue(context, "Color");
    Color = stored ? ParseColorHex(stored->ToText()) : YColor(ColorDefault);
}

void YLevelDisplayLayer::RestoreDefaults()
{
    Visible = VisibleDefault;
    Alpha = AlphaDefault;
    Color = YColor(ColorDefault);
}
