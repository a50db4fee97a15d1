#pragma once

#include "controls/YCheckBoxGroup.h"
#include "controls/YPanel.h"
#include "graphics/YColor.h"
#include "gui/YValueBinding.h"
#include "params/YRangedValue.h"
#include "presets/YPresetManager.h"

#include <cstdint>
#include <vector>

class YColorBox;
class YColorField;
class YColorStatic;
class YEdit;
class YTracker;

// The colour editor panel: nine grey swatches and forty hue swatches, the hue,
// saturation and value field with a radio button per field mode, trackers for red, green,
// blue, alpha, hue, saturation and value, the colour as eight hexadecimal digits, the
// current and the opening colour side by side (a click on the opening colour goes back
// to it), "Random" and "Random with alpha" in the caption and the colour presets
// ("ycolor"). Every change of the colour passes through SetColor; every handler except the
// mode change posts OnChange. GUI descriptions make it with the element "coloreditor".
class YColorEditor : public YPanel
{
public:
    static constexpr int32_t ContentExtent = 32;
    static constexpr int32_t SwatchHeight = 32;
    static constexpr int32_t PresetSwatchWidth = 48;
    static constexpr int32_t PresetSwatchHeight = 24;

    // The colour binding as the editor's Color: an outside colour stays bound, a value is
    // taken into the editor's own storage.
    YColorEditor(YControl* parent, const YString& identifier, const YValueBinding<YColor>& colour);
    ~YColorEditor() override;

    // What puts a preset manager's bar and its Copy and Paste buttons into a control's
    // caption; the layer of the tool windows installs it (nullptr: editors get no bar).
    using PresetBarMaker = void (*)(YPresetManager& manager, YControl& parent);
    static void SetPresetBarMaker(PresetBarMaker maker);

    // The one way the colour changes: takes the binding (an outside colour is bound, a
    // value written into the colour in use, neither: back to the own storage), sets the
    // values (a black colour keeps hue and saturation, a grey one the hue), refreshes the
    // trackers, the field when asked, the hex text, the current colour and, when asked,
    // the opening colour; repaints.
    void SetColor(const YValueBinding<YColor>& given, bool updateField, bool setPrevious);
    void SetColor(YColor colour, bool updateField, bool setPrevious)
    {
        SetColor(YValueBinding<YColor>(colour), updateField, setPrevious);
    }
    YColor GetColor() const { return color.Get(); }
    // The colour of the Red, Green, Blue and Alpha values.
    YColor GetValuesColor() const;

    YValueParameterEx& GetRed() { return red; }
    YValueParameterEx& GetGreen() { return green; }
    YValueParameterEx& GetBlue() { return blue; }
    YValueParameterEx& GetAlpha() { return alpha; }
    YValueParameterEx& GetHue() { return hue; }
    YValueParameterEx& GetSaturation() { return saturation; }
    YValueParameterEx& GetValue() { return value; }
    YColorField& GetField() const { return *field; }
    YEdit& GetHexEdit() const { return *hexEdit; }
    YColorStatic& GetColorBox() const { return *colorBox; }
    YColorStatic& GetPreviousColorBox() const { return *previousBox; }
    const std::vector<YColorBox*>& GetSwatches() const { return swatches; }
    const YCheckBoxGroup& GetModeButtons() const { return modeButtons; }
    const std::vector<YTracker*>& GetSliders() const { return sliders; }
    YPresetManager& GetPresets() { return presets; }

    // --- Handlers ---
    void OnRandom(YControlEventArgs& args);
    void OnRandomWithAlpha(YControlEventArgs& args);
    void OnSwatch(YControlPointArgs& args);
    void OnField(YControlEventArgs& args);
    void OnRGBA(YControlEventArgs& args);
    void OnModeChanged(YControlEventArgs& args);
    void OnHSV(YControlEventArgs& args);
    void OnHex(YControlEventArgs& args);
    void OnPrevious(YControlPointArgs& args);
    void OnPresetLoaded(YControlEventArgs& args);

    // --- Presets: a preset is its "value", the colour as eight hexadecimal digits ---
    bool IsPresetable() override { return true; }
    // A 48 x 24 swatch (scaled by the style) of the preset's colour, owned by the content.
    bool GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* parent) override;
    // Writes "value" only.
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    bool LoadPreset(YDataNode& settings, YControl* parent) override;

    // --- YControl ---
    // The panel's attributes, then "color".
    void LoadProperties(const YDataNode& element) override;
    // 32 x 32, scaled by the style.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // Posts OnChange.
    void NotifyChange() override;
    // The control's state and "color" from the Red, Green, Blue and Alpha values.
    bool StoreState(YDataNode& node) override;
    // The control's state; with "savesubcontrolstate" on also "color" and the field mode
    // of the checked radio button.
    void LoadState(YDataNode& node) override;

private:
    void AddCaptionButtons();
    void AddSwatch(YLayout& layout, YColor colour);
    void AddSwatches();
    void AddFieldAndSliders();
    YTracker& AddTracker(YLayout& grid, YValueParameterEx& target, const char* name);
    void AddColorStatics();
    // The H, S, V rule of SetColor: the value always, the saturation unless black, the
    // hue unless grey.
    static void TakeHSV(YColor colour, uint8_t& h, uint8_t& s, uint8_t& v);
    // The field's mode from the checked radio button; both bitmaps redrawn.
    void TakeModeFromButtons();
    // A colour of the shared random sequence's four next draws; with alpha from the first.
    YColor DrawRandomColor(bool withAlpha);
    void PostChange();

    YValueParameterEx red;
    YValueParameterEx green;
    YValueParameterEx blue;
    YValueParameterEx alpha;
    YValueParameterEx hue;
    YValueParameterEx saturation;
    YValueParameterEx value;
    YValueBinding<YColor> color;
    YColorField* field = nullptr;
    YCheckBoxGroup modeButtons;
    std::vector<YTracker*> sliders;
    std::vector<YColorBox*> swatches;
    YEdit* hexEdit = nullptr;
    YColorStatic* colorBox = nullptr;
    YColorStatic* previousBox = nullptr;
    YPresetManager presets;
};
