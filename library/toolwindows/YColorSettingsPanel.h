#pragma once

#include "core/YStringArray.h"
#include "graphics/YColor.h"
#include "params/YListValue.h"
#include "styles/YStyleSettingsKeys.h"
#include "toolwindows/YBaseStyleConfiguration.h"

#include <cstdint>

class YModulePart;

// Gives the colour editor its preset bar and clipboard buttons from this layer while any
// module lives (RegisterToolWindowModuleParts).
extern const YModulePart EditorPresetBarPart;
// Makes this window the textured style's configuration window
// (YTexturedStyle::CreateColorSettingsPanel) while any module lives
// (RegisterToolWindowModuleParts).
extern const YModulePart StylePanelPart;

class YColorBox;
class YPanel;
class YSelector;

// The "Style configuration" window: the styles of the style folder, a zoom step, the five
// main colours with the style's colour schemes, inverted colours and upper-case labels,
// "Ok" and "Cancel". Every change is applied at once (ApplySettings).
class YColorSettingsPanel : public YBaseStyleConfiguration
{
public:
    static constexpr int32_t ZoomStepCount = 11;
    static constexpr int32_t DefaultZoomIndex = 2;
    static constexpr int32_t MaxStyleColumns = 4;

    YColorSettingsPanel(YControl& opener, YStyle& style);
    ~YColorSettingsPanel() override;

    // The zoom step of a size factor: the nearest percentage rounded up to a step, 0 below
    // 61 %, the default step above 300 %.
    static int32_t ZoomIndexOf(double factor);
    // The factor of a step (its percentage times 0.01).
    static double ZoomFactorOf(int32_t index);
    // The step's text ("60%" to "300%").
    static const char* ZoomTextOf(int32_t index);

    // The settings node of the style, with the controls' values unless reloadOnly: the
    // style picked (empty without styles), the colours unless another style was picked
    // (which asks for its default colours instead), zoom and switches; loaded into the
    // style, whose resources and windows follow. After a style change or a scheme the
    // controls take the style's colours and switches.
    void ApplySettings(bool styleChanged, bool reloadOnly) override;

    YSelector& GetStylesList() const { return *stylesList; }
    YSelector& GetZoomSelector() const { return *zoomSelector; }
    YListValue& GetZoomValue() { return zoomValue; }
    YColorBox& GetColorBox(int32_t index) const { return *colorBoxes[index]; }
    YPanel& GetColorsPanel() const { return *colorsPanel; }
    const YStringArray& GetStyleNames() const { return styleNames; }
    YColor GetWorkingColor(int32_t index) const { return colors[index]; }
    bool IsInvertOn() const { return invert != 0; }
    bool IsUpperCaseOn() const { return upperCase != 0; }

private:
    void AddStylesList(YLayout& stack);
    void AddSizePanel(YLayout& stack);
    void AddColorsPanel(YLayout& stack);
    void AddButtons(YLayout& bottom);
    // The name of the style selected in the list; empty without styles.
    YString GetSelectedStyleName() const;
    // The style's user colours and switches into the controls' copies.
    void TakeStyleColors();
    // The window's change notification: a scheme applied counts as a change of the window.
    void PostWindowChange(YControlEventArgs& args);

    YSelector* stylesList = nullptr;
    YSelector* zoomSelector = nullptr;
    YPanel* colorsPanel = nullptr;
    YColorBox* colorBoxes[YStyleSettingsKeys::MainColorCount] = {};
    YStringArray styleNames;
    YListValue zoomValue;
    uint8_t invert = 0;
    uint8_t upperCase = 0;
    YColor colors[YStyleSettingsKeys::MainColorCount];
};
