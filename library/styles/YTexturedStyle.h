#pragma once

#include "core/YString.h"
#include "data/YDataNode.h"
#include "styles/YStyle.h"
#include "styles/YStyleLook.h"

#include <memory>
#include <vector>

class YControl;
class YDrawer;
class YStyleControlKinds;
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
    struct Info
    {
        int32_t Kind = 0;
        int32_t Flags = 0;
        YString ClassName;
        YString Description;
        YString Notice;
    };

    YTexturedStyle();
    // Deletes the derived styles (a library shared with this style stays), then the rest.
    ~YTexturedStyle() override;

    // Makes the factory of the window module build textured styles and enters the built-in
    // style definition into the framework's resource library; programs that link the
    // styles layer call it once before their first window.
    static void InstallStyleFactory();

    static Info& GetInfo(Info& info);
    // The file name of a style: the name, a full stop and the extension.
    static YString MakeStyleFileName(const YString& name, const YString& extension);

    // Loads the style that the settings name ("Style"), falling back to "Neon", then to the
    // first style file of the folder, then to its first resource library; applies the
    // settings. A style that was handed its library changes nothing. Throws YException "No
    // styles are available. Please reinstall the software." without any style file.
    void ApplySettings(const YDataNode& newSettings);
    // The base settings and "Style".
    void StoreSettings(YDataNode& target);
    // False when "Style" names another style (case ignored), else the base comparison.
    bool IsSameStyle(const YDataNode& other);
    // A new, unloaded textured style; the caller owns it.
    YStyleInterface* Clone() override;

    // The style to paint the window with: this one at its own display scale, else the
    // derived style made for the window's scale (made on first need). A derived style that
    // fails to load leaves the answer this style.
    YTexturedStyle* GetStyleForWindow(YControl& window);

    // The base resources, then the control kinds and the looks; drops the derived styles.
    void LoadResources(YWindowsModule& owner) override;
    // Reads every control kind of the definition and builds the looks.
    void LoadControlKinds();

    // Sets the control's inverted-content flag from the state of its look's element.
    void UpdateColorInversion(YControl& control);
    // Paints the control's look by its type and draw state.
    bool PaintControl(YControl& control, YDrawer& drawer) override;

    const YStyleLooks& GetLooks() const { return looks; }
    const YStyleControlKinds& GetKinds() const { return *kinds; }
    const YString& GetStyleName() const { return styleName; }
    // The display scale the style was made for.
    double GetDisplayScale() const { return displayScale; }

private:
    // Reads the library from the style file of the name in the folder.
    void LoadStyleFile(const YString& folder, const YString& name, const YString& extension);
    // Steps 7 and 8 of ApplySettings: "Neon", else the first style file or library file.
    void LoadFallbackStyle(const YString& folder);
    // Makes the style for a display scale; null when it fails to load.
    std::unique_ptr<YTexturedStyle> MakeDerivedStyle(double scale);
    void DropDerivedStyles();

    std::unique_ptr<YStyleControlKinds> kinds;
    YStyleLooks looks;
    YString styleName;
    YDataNode settings;
    std::vector<std::unique_ptr<YTexturedStyle>> derivedStyles;
    double displayScale = 1.0;
};
