#pragma once

#include "data/YDataNode.h"
#include "graphics/YStyleInterface.h"

// A style without a style document, for programs that paint controls with looks of their
// own: it answers the drawers' style queries with nothing (no masks, bitmaps or fonts,
// colour 0, metric 0, no zoom, no text shadow) and gives looks without frames; derived
// styles override what they provide.
//
// It stands for the style settings it was last given: it writes them back as its own and
// matches exactly those (attribute order aside), so that modules with equal settings
// share it.
class YPlainStyle : public YStyleInterface
{
public:
    YPlainStyle() = default;
    YPlainStyle(const YPlainStyle&) = delete;
    YPlainStyle& operator=(const YPlainStyle&) = delete;

    YAlphaMask* GetStdBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return nullptr; }
    YFont* GetStdFont(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return nullptr; }
    YColor GetStdColor(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return YColor(); }
    YColor AdjustColor(YColor colour, YControl* /*context*/, uint8_t /*state*/) override { return colour; }
    int32_t GetMetric(int32_t /*index*/) override { return 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    uint8_t GetTextShadowAlpha(YControl* /*control*/) override { return 0; }

    void ApplySettings(const YDataNode& newSettings) override { settings.Assign(newSettings); }
    void StoreSettings(YDataNode& target) override { target.Merge(settings); }
    bool SettingsMatch(const YDataNode& other) override
    {
        YDataNode compared;
        compared.Assign(other);
        compared.SetName(settings.GetName());
        return settings.Compare(compared) == 0;
    }

protected:
    // The settings last given.
    const YDataNode& GetSettings() const { return settings; }

private:
    YDataNode settings;
};
