#pragma once

#include "core/YString.h"
#include "data/YDataNode.h"
#include "styles/YStyle.h"
#include "styles/YStyleLook.h"

#include <memory>
#include <vector>

class YControl;
class YDrawer;
class YResourceLibrary;
class YStyleControlKinds;
struct YStyleCaption;
class YWindowsModule;

// The universal textured style: its whole look comes from a style definition (the
// "ystyle" tree of a resource library, with its images), either handed to it by the
// window module or read from a style file of the style folder. It reads one kind
// structure per control kind from the definition, builds one look per control type from
// them and paints every control by its type and draw state. Every window paints with the
// copy of the style made for its display scale (GetStyleForWindow).
class YTexturedStyle : public YStyle
{
public:
    YTexturedStyle();
    // Deletes the derived styles, then the rest; a library shared with the style it was
    // derived from stays.
    ~YTexturedStyle() override;

    // Makes the window module's factory build textured styles and enters the built-in
    // style definition into the framework's resource library; programs that link the
    // styles layer call it once their module has read its resource file, before their
    // first window.
    static void InstallStyleFactory();
    // The file name of a style: the name, a full stop and the extension.
    static YString MakeStyleFileName(const YString& name, const YString& extension);

    // "YTexturedStyle", "Universal textured style using XML definition".
    void GetInfo(YStyleInfo& info) override;
    // Loads the style that the settings name ("Style", only a name GetStyleNames lists),
    // falling back to "Neon", then to the first style file of the folder, then to its first
    // resource library, then to the framework's built-in style, and applies the settings. A
    // style that was handed its library changes nothing. Throws YException "No styles are
    // available. Please reinstall the software." without any of them.
    void ApplySettings(const YDataNode& newSettings) override;
    // The base settings and "Style".
    void StoreSettings(YDataNode& target) override;
    // False when "Style" names another style (case ignored), else the base comparison.
    bool SettingsMatch(const YDataNode& other) override;
    // A new, unloaded textured style; the caller owns it.
    YStyleInterface* Clone() override;
    // The style configuration window ("Style configuration") for this style, opened from
    // the control and not shown modeless; the caller owns it. None while no maker is
    // installed (the tool windows install theirs).
    YControl* CreateColorSettingsPanel(YControl& opener) override;
    using ColorSettingsPanelMaker = YControl* (*)(YControl& opener, YStyle& style);
    static void SetColorSettingsPanelMaker(ColorSettingsPanelMaker maker);

    // The style to paint the window with: this one at its own display scale, else the
    // style derived for the window's scale (made on first need, kept by this style). A
    // derived style that fails to load with a YException leaves the answer this style; any
    // other failure goes on. Either way "Resize" is back as it was and the half-made style
    // is gone.
    YTexturedStyle* GetStyleForWindow(YControl& window) override;
    // Controls reach the style for their window through it.
    YStyleInterface* GetWindowLook(YControl& window) override { return GetStyleForWindow(window); }

    // Drops the derived styles, takes the window system's default display scale as its
    // own, reads the base resources, then the control kinds and the looks.
    void LoadResources(YWindowsModule& owner) override;
    // Reads every control kind of the definition and builds the looks.
    void LoadControlKinds();

    // Sets the control's inverted-content flag from the state of its look's element.
    void UpdateColorInversion(YControl& control) override;
    // Paints the control's look by its type and draw state.
    bool PaintControl(YControl& control, YDrawer& drawer) override;

    // The overlay of inactive windows: main colour 4 at half its alpha.
    YColor GetOverlayColor() override { return GetMainColor4HalfAlpha(); }
    // The zoom: the size factor times the display scale the style is made for.
    double GetScale() { return GetZoom(); }

    // Replaces the library; derived styles that borrow the old one go first.
    void AttachResourceLibrary(std::unique_ptr<YResourceLibrary> library) override;

    // --- The looks' geometry ---
    // The caption of the look's background for the caption type (0 without one).
    int32_t GetCaptionHeight(int32_t look, int32_t captionType, bool windowFrame) override;
    // The look's borders, for both border kinds.
    YPoint GetElementBorders(int32_t look, bool inner) override;
    // Trackers with a value button show their content in it, knobs in their image's rows;
    // pressed buttons move their content; every look moves it by its content offset.
    void GetContentRects(YControl& control, int32_t width, int32_t height, YRect& body, YRect& content) override;
    YPoint GetCaptionInsets(YControl& control) override;
    // The caption definition of the control's look and caption type; none for a look
    // without captions.
    const YStyleCaption* GetCaptionDefinition(const YControl& control);
    // A control with a caption definition gets its caption panel (the caption text, its
    // caption items' buttons and the window buttons) on the first attach; every attach of
    // a control with a panel lays it out again. Detaching removes the panel.
    bool AttachCaptionPanel(YControl& control) override;
    void DetachCaptionPanel(YControl& control) override;
    // The base minimum, at least as wide as the text and buttons of a caption with height;
    // a control measured before its first geometry update gets its caption panel here, so
    // that its first layout already counts them.
    void ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& height) override;
    // Knobs around their image, scroll bars at least their image and thickness, progress
    // bars at least their image.
    YPoint ContentSizeToControlSize(YControl& control, YPoint contentSize, bool inner) override;
    // The base answer, turned over while clicked when the look inverts on click.
    bool IsContentInverted(YControl& control, uint8_t state) override;

    // --- Trackers and scroll bars ---
    double GetTrackerPositionValue(YControl& tracker, int32_t x, int32_t width) override;
    YRect GetTrackerValueButtonRect(YControl& tracker) override;
    YRect GetVTrackerValueButtonRect(YControl& tracker) override;
    void GetScrollBarMetrics(YControl& bar, int32_t axis, int32_t& arrowLength, int32_t& minimumThumbLength) override;

    // --- Parts of controls: knob texts, list rows and check icons, trees, tabs, menu bars,
    // splitters ---
    void MeasureKnobTexts(YControl& knob, int32_t& width, int32_t& height) override;
    void PaintListItemBackground(YControl& list, YDrawer& drawer, const YRect& row, uint8_t itemState,
                                 bool current) override;
    void PaintListCheckBox(YControl& list, YDrawer& drawer, uint8_t itemState, const YRect& square) override;
    void PaintTreeNodeButton(YControl& tree, YDrawer& drawer, const YRect& box, int32_t x, int32_t y,
                             bool open) override;
    void PaintTreeLine(YControl& tree, YDrawer& drawer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void PaintTabItem(YControl& tabSet, YDrawer& drawer, const YRect& band, bool selected) override;
    void PaintMenuBarItem(YControl& bar, YDrawer& drawer, const YRect& rect, bool hot, bool enabled) override;
    void PaintSplitterBar(YControl& splitter, YDrawer& drawer, const YRect& rect, int32_t kind,
                          bool pressed) override;

    const YStyleLooks& GetLooks() const { return looks; }
    YStyleControlKinds& GetKinds() { return *kinds; }
    const YString& GetStyleName() const { return styleName; }
    // The display scale the style was made for.
    double GetDisplayScale() const { return displayScale; }
    int32_t GetDerivedStyleCount() const { return int32_t(derivedStyles.size()); }

protected:
    // The zoom is the size factor times the display scale the style is made for, which
    // for this style is the default one (windows elsewhere get derived styles).
    double GetSystemScale() const override;

private:
    // Reads the library from the style file of the name in the folder.
    void LoadStyleFile(const YString& folder, const YString& name, const YString& extension);
    // "Neon", else the first style file, else the first resource library of the folder, else
    // the framework's built-in style.
    void LoadFallbackStyle(const YString& folder);
    // The framework's built-in style item as the library; throws YException "No styles are
    // available. Please reinstall the software." without one.
    void LoadBuiltInStyle();
    // Makes the style for a display scale; null when it fails to load.
    std::unique_ptr<YTexturedStyle> MakeDerivedStyle(YWindowsModule& owner, double scale, double defaultScale);
    // Uses the library of the style it is derived from without owning it.
    void ShareResourceLibrary(YResourceLibrary& library);
    // Gives a shared library up without deleting it.
    void ForgetSharedLibrary();
    void DropDerivedStyles();

    std::unique_ptr<YStyleControlKinds> kinds;
    YStyleLooks looks;
    YString styleName;
    YDataNode settings;
    std::vector<std::unique_ptr<YTexturedStyle>> derivedStyles;
    double displayScale = 1.0;
    double defaultDisplayScale = 1.0;
    bool sharesLibrary = false;
};
