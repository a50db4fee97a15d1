#pragma once

#include "params/YPresetable.h"
#include "presets/YPresetManager.h"

#include <cstdint>

class YStyle;

// The colour schemes of a style: presets of its five main colours and its inverted-colours
// and upper-case switches, kept per style under the preset type "StyleSettings_<style
// name>". It is the preset manager and, for it, the target that reads and writes the
// settings of the style it is given (not owned; its owner points it to the style the
// window shows whenever that changes). Each scheme's caption in lists is its name beside a
// preview: five swatches side by side. GUI thread only.
class YColorSchemePresets : public YPresetManager, public YPresetable
{
public:
    static constexpr int32_t SwatchSize = 24;

    YColorSchemePresets();

    YStyle* GetStyle() const { return style; }
    void SetStyle(YStyle* edited) { style = edited; }
    // "StyleSettings_" and the style name's ASCII letters and digits: the preset file of
    // the schemes never leaves the presets folder, whatever a settings file names.
    static YString MakePresetType(const YString& styleName);
    // The schemes of the style of that name; the list is read again when the type changed.
    void SetStyleName(const YString& name);

    // Stored schemes are packed: the lists hand over the settings, which hold the colours.
    bool NeedsPresetSettings() override { return true; }
    // The scheme's name (when it has one) beside a 120 x 24 preview of its colours, 0 at the
    // left to 4 at the right, owned by the content.
    bool GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* parent) override;
    // Names the scheme as every preset is named, then writes the style's five user colours
    // and both switches; zoom, style name and scheme number are no part of a scheme.
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Takes the scheme's colours (missing ones by the style's rule) into the style, with
    // inversion off and upper case on unless the scheme says otherwise; never refuses.
    bool LoadPreset(YDataNode& settings, YControl* parent) override;

private:
    YStyle* style = nullptr;
};
