#pragma once

#include "data/YDataNode.h"
#include "graphics/YStyleInterface.h"

// The look of the GUI: the drawers' style queries (masks, bitmaps, fonts, colours,
// metrics and zoom for a control in its draw state). This base answers with nothing: no
// masks, bitmaps or fonts, colour 0, metric 0, no zoom, no text shadow and looks without
// frames; styles override what they provide.
//
// It stands for the style settings it was last loaded with: it writes them back as its
// own and matches exactly those (attribute order aside), so that modules loading equal
// settings share it.
class YStyle : public YStyleInterface
{
public:
    YStyle() = default;
    YStyle(const YStyle&) = delete;
    YStyle& operator=(const YStyle&) = delete;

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
    // The settings last loaded.
    const YDataNode& GetSettings() const { return settings; }

private:
    YDataNode settings;
};
