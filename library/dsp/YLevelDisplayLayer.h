#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YLevelGraphLayer.h"
#include "dsp/YMeterSettings.h"
#include "graphics/YColor.h"

#include <cstdint>

class YGraphLayerOwner;

// A source's history as a curve in a graph editor: the curve's settings (stored with the
// plug-in), a copy of the history taken at each update and the graph layer that paints
// that copy. The audio thread writes only the source's ring; painting reads only the
// copy, so neither ever waits for the other.
class YLevelDisplayLayer : public YMeterSettings
{
public:
    explicit YLevelDisplayLayer(const YString& name, YLevelSource* source = nullptr);

    // The graph layer takes the settings over; it is shown while the owner shows the
    // layer and the layer is visible.
    void ApplySettings() override;
    // Copies the source's history and hands the copy to the graph layer.
    void UpdateView() override;
    // Adds the graph layer to the editor that paints it.
    void AttachView(YGraphLayerOwner& editor);

    // "Visible", "Alpha" and, while HasColor is set, "Color" (eight hex digits, red to
    // alpha). Stored values out of range load as the defaults.
    void Store(YStoreContext& context) override;
    // "Visible", "Alpha" and "Color" back to their defaults.
    void RestoreDefaults() override;

    YLevelGraphLayer& GetGraphLayer() { return graph; }
    const YAlignedBuffer& GetHistory() const { return history; }

    // Factors on the colour's alpha for the area under the curve and for its line.
    float FillAlpha = 0.5f;
    float LineAlpha = 1.0f;
    int32_t LineWidth = 1;
    // The radius of a dot at every value off the baseline; 0: no dots.
    int32_t MarkerSize = 0;
    // Alpha 0: the graph's standard colour.
    YColor Color{0u};
    static constexpr uint32_t ColorDefault = 0u;
    bool HasColor = true;
    // The factor on the whole curve's alpha, 0 to 1.
    float Alpha = 0.5f;
    static constexpr float AlphaDefault = 0.5f;

private:
    YLevelGraphLayer graph;
    YAlignedBuffer history;
};
