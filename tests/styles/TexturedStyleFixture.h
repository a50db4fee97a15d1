#pragma once

// A whole small style definition for the textured style: what loading the resources needs
// (fonts naming DejaVu Sans of the test's own fontconfig, the "controlcheckbox" icons) and
// a few control kinds with plain images, each kind its own colour, so that tests see which
// element painted where.

#include "core/YHashedString.h"
#include "core/YMessageHook.h"
#include "data/YDataNode.h"
#include "graphics/YColor.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "platform/YMemoryNativeLayer.h"
#include "styles/YTexturedStyle.h"

#include <map>
#include <stdexcept>
#include <memory>
#include <string>

#include "StyleFixture.h"
#include "StyleResourceFixtures.h"
#include "graphics/FontFixture.h"

class TexturedStyleFixture : public StyleFixture
{
public:
    // The colours of the kinds' normal images.
    static constexpr uint32_t ButtonColor = 0xFF2040C0u;
    static constexpr uint32_t ButtonClickedColor = 0xFF10C010u;
    static constexpr uint32_t ButtonFocusedHighlightedColor = 0xFFC0C010u;
    static constexpr uint32_t WindowColor = 0xFF404040u;
    static constexpr uint32_t ScrollBarColor = 0xFFE0E0E0u;
    static constexpr uint32_t ScrollBarDarkColor = 0xFF202020u;
    static constexpr uint32_t LocatorColor = 0xFFA0A0F0u;
    static constexpr uint32_t LocatorDarkColor = 0xFF5050A0u;
    static constexpr uint32_t CheckBoxColor = 0xFF806040u;
    static constexpr uint32_t CheckOnColor = 0xFFF00000u;
    // The "on" mark of check boxes is this wide (contentspace 2).
    static constexpr int32_t CheckMarkWidth = 14;

    TexturedStyleFixture()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YDataNode& fontList = Element("fonts");
        for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
        {
            YDataNode& font = *fontList.GetOrAddSubItem(YString(name));
            Set(font, {{"height", "10"}});
            Set(*font.AddSubItem(YString("face")), {{"name", "DejaVu Sans"}});
        }
        Set(Element("controlcheckbox"), {{"iconon", "checkon"}, {"iconoff", "checkoff"}, {"icongrayed", "checkgrayed"}});
        for (const char* mask : {"checkon", "checkoff", "checkgrayed"})
            AddResource(mask, MaskStream(9, 9, 200));

        AddKind("window", "image", "window", 16, 16, WindowColor, {{"borderx", "10"}, {"bordery", "12"}});
        AddKind("button", "image", "button", 20, 10, ButtonColor, {{"borderx", "3"}});
        YDataNode& button = *Element("button").FindSubItem(YString("image"));
        AddState(button, "clicked", "buttonclicked", ButtonClickedColor);
        AddState(button, "focusedhl", "buttonfocusedhl", ButtonFocusedHighlightedColor);
        Set(button, {{"normalalpha", "250"}, {"Focusedalpha", "240"}, {"HLalpha", "230"}, {"FocusedHLalpha", "220"},
                     {"Clickedalpha", "210"}, {"ClickedHLalpha", "200"}, {"Disabledalpha", "190"}});

        AddKind("checkbox", "image", "checkbox", 16, 16, CheckBoxColor, {{"borderx", "2"}, {"contentoffsetx", "1"}});
        AddKind("checkbox", "on", "checkon-image", CheckMarkWidth, 10, CheckOnColor, {});
        Set(Element("checkbox"), {{"contentspace", "2"}});

        for (const char* bar : {"hscrollbar", "vscrollbar"})
        {
            AddKind(bar, "image", "bar", 16, 16, ScrollBarColor, {});
            AddKind(bar, "imagedark", "bardark", 16, 16, ScrollBarDarkColor, {});
            AddKind(bar, "locator", "locator", 8, 8, LocatorColor, {});
            AddKind(bar, "locatordark", "locatordark", 8, 8, LocatorDarkColor, {});
        }
    }

    // A child element of a kind with a normal state showing a solid bitmap of the size.
    void AddKind(const char* kind, const char* child, const char* bitmap, int32_t width, int32_t height,
                 uint32_t colour, std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        AddSolidBitmap(bitmap, width, height, YColor(colour));
        YDataNode& element = *Element(kind).GetOrAddSubItem(YString(child));
        Set(element, attributes);
        AddImage(*element.GetOrAddSubItem(YString("normal")), bitmap);
    }

    // A further state of an element with a solid bitmap of its normal image's size.
    void AddState(YDataNode& element, const char* state, const char* bitmap, uint32_t colour)
    {
        AddSolidBitmap(bitmap, 20, 10, YColor(colour));
        AddImage(*element.GetOrAddSubItem(YString(state)), bitmap);
    }

private:
    FontFolders fonts;
};

// A window system whose windows have the display scale their identifier names (1 for
// others), at a default scale of 1.
class ScaledWindowSystem : public YWin32WindowSystem
{
public:
    double GetScale(YControl* control) override
    {
        const auto found = scales.find(control ? control->GetIdentifier().ToUtf8() : std::string());
        return found == scales.end() ? 1.0 : found->second;
    }
    double GetDefaultScale() override
    {
        if (failsAfter >= 0 && failsAfter-- == 0)
            throw std::runtime_error("display gone");
        return 1.0;
    }

    std::map<std::string, double> scales;
    // The default scale answers this many more times, then fails with an exception that is
    // not the framework's (-1: never).
    int32_t failsAfter = -1;
};

// A GUI module of the in-memory window layer whose style is a textured style loaded from
// a fixture's definition (handed over as the window module hands the built-in one), with
// a window system of scaled windows; messages to the user are dropped.
class TexturedStyleModule
{
public:
    TexturedStyleModule()
    {
        YNativeLayer::Install(&layer);
        YMessageHook::SetHandler(&Quiet);
    }
    ~TexturedStyleModule()
    {
        module.reset();
        YMessageHook::SetHandler(nullptr);
        YNativeLayer::Install(nullptr);
    }
    TexturedStyleModule(const TexturedStyleModule&) = delete;
    TexturedStyleModule& operator=(const TexturedStyleModule&) = delete;

    // The module with the style (owned by the module from here on); throws what the
    // style's loading throws.
    YTexturedStyle& Start(YTexturedStyle* style)
    {
        system = new ScaledWindowSystem();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, system);
        return *style;
    }
    YTexturedStyle& StartHanded(const StyleFixture& fixture)
    {
        auto* style = new YTexturedStyle();
        style->AttachResourceLibrary(fixture.MakeLibrary());
        return Start(style);
    }
    void Stop() { module.reset(); }

    // A window of the module at the display scale.
    std::unique_ptr<YControl> MakeWindow(const char* name, double scale = 1.0)
    {
        system->scales[name] = scale;
        return std::make_unique<YControl>(module->GetDesktopControl(), YString(name));
    }

    YMemoryNativeLayer layer;
    ScaledWindowSystem* system = nullptr;
    std::unique_ptr<YWindowsModule> module;

private:
    static int32_t Quiet(const YUserMessage&) { return 0; }
};
