#include "toolwindows/YColorSettingsPanel.h"

#include "controls/YButton.h"
#include "controls/YPanel.h"
#include "controls/YSelector.h"
#include "core/YEventDispatcher.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dialogs/YColorBox.h"
#include "dialogs/YColorEditor.h"
#include "graphics/YColorText.h"
#include "gui/YCaptionButton.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionItems.h"

#include "gui/WindowLifeFixture.h"
#include "styles/StyleBaseTestStyle.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// A style that lists the names it is given and keeps the name its settings choose; copies
// carry the same names and a document of their own.
class NamedTestStyle : public BaseTestStyle
{
public:
    explicit NamedTestStyle(std::vector<std::string> names_ = {}) : names(std::move(names_))
    {
        AttachResourceLibrary(MakeStyleLibrary({{"MainColor0", "102030FF"}, {"MainColor3", "C08020FF"}}));
    }
    void GetStyleNames(YStringArray& list) override
    {
        for (const std::string& name : names)
            list.Add(YString::FromUtf8(name.c_str()));
    }
    void ApplySettings(const YDataNode& settings) override
    {
        name = settings.GetAttributeText(YHashedString("Style"), YString()).ToUtf8();
        BaseTestStyle::ApplySettings(settings);
    }
    void StoreSettings(YDataNode& settings) override
    {
        BaseTestStyle::StoreSettings(settings);
        settings.SetAttribute(YHashedString("Style"), YVariant(YString::FromUtf8(name.c_str())));
    }
    YStyleInterface* Clone() override { return new NamedTestStyle(names); }

    std::vector<std::string> names;
    std::string name;
};

// A module whose style is the named test style, an opener window and the configuration
// window over it; the settings the style starts with are the test's.
struct StyleConfiguration : WindowLifeTest, YEventSubscriber
{
    void Open(std::vector<std::string> names, std::initializer_list<std::pair<const char*, const char*>> settings)
    {
        style = new NamedTestStyle(std::move(names));
        YDataNode start;
        SetTexts(start, settings);
        style->ApplySettings(start);
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{100, 100}, 200, 100, false);
        opener->ShowWindow();
        panel = std::make_unique<YColorSettingsPanel>(*opener, *style);
        panel->SetFlag(Flag::AutoSaveState, false);
        panel->OnChange.Subscribe(this, &StyleConfiguration::Changed);
    }
    void TearDown() override
    {
        RunPosted();
        panel.reset();
        if (module)
            module->CloseYWindows();
        module.reset();
    }
    void Changed(YControlEventArgs& /*args*/) { ++windowChanges; }
    static void RunPosted()
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    YStyle& Shown() const { return panel->GetEditedStyle(); }
    YCaptionButton& Switch(const char* identifier) const
    {
        for (YCaptionButton* item : YCaptionItems::Find(panel->GetColorsPanel())->GetItems())
            if (item->Identifier.ToUtf8() == identifier)
                return *item;
        throw std::runtime_error(identifier);
    }
    void ChangeColour(int32_t index, YColor colour)
    {
        panel->GetColorBox(index).SetColor(colour);
        panel->GetColorBox(index).ExecuteOnChange();
    }

    StyleFonts fonts;
    NamedTestStyle* style = nullptr; // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* opener = nullptr;
    std::unique_ptr<YColorSettingsPanel> panel;
    int32_t windowChanges = 0;
};
} // namespace

// The zoom steps: the nearest percentage rounded up to a step; 0.4 shows "60%", 1.1
// "120%", 3.5 the default "90%".
TEST(StyleConfigurationZoom, FactorsFindTheirStep)
{
    const struct
    {
        double factor;
        const char* text;
    } cases[] = {{0.4, "60%"}, {0.605, "60%"}, {0.61, "80%"}, {1.0, "100%"}, {1.1, "120%"},
                 {1.4, "140%"}, {2.2, "250%"}, {3.0, "300%"}, {3.5, "90%"}, {-1.0, "60%"}};
    for (const auto& c : cases)
        EXPECT_STREQ(YColorSettingsPanel::ZoomTextOf(YColorSettingsPanel::ZoomIndexOf(c.factor)), c.text) << c.factor;
    EXPECT_DOUBLE_EQ(YColorSettingsPanel::ZoomFactorOf(4), 1.2);
}

// The window: its identifier and caption, no saved size or sub-control states; the list
// selects the current style without regard to case; a zoom off the steps shows its step
// and the first change stores that step's factor.
TEST_F(StyleConfiguration, OpensOnTheCurrentSettings)
{
    Open({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, {{"Style", "bEtA"}, {"Resize", "1.1"}});
    EXPECT_EQ(panel->GetIdentifier().ToUtf8(), "YBaseStyleConfiguration");
    EXPECT_EQ(panel->GetCaption().ToUtf8(), "Style configuration");
    EXPECT_FALSE(panel->HasFlag(Flag::SaveWindowSize));
    EXPECT_FALSE(panel->HasFlag(Flag::SaveSubControlState));
    YSelector& styles = panel->GetStylesList();
    EXPECT_EQ(styles.GetItemCount(), 5);
    EXPECT_EQ(styles.GetColumns(), 2);
    EXPECT_EQ(styles.GetSelection(), 1);
    EXPECT_EQ(panel->GetSchemes().GetPresetType().ToUtf8(), "StyleSettings_Beta");
    EXPECT_EQ(panel->GetZoomValue().FormatValue().ToUtf8(), "120%");
    EXPECT_EQ(panel->GetColorBox(0).GetColor(), YColor(0xFF102030u));
    EXPECT_EQ(panel->GetColorBox(4).GetIdentifier().ToUtf8(), "maincoloreditor4");
    EXPECT_TRUE(panel->GetColorBox(4).OpensEditor());
    EXPECT_EQ(panel->GetColorBox(4).GetColor(), YColor(0x00C08020u)) << "colour 3 without alpha";

    ChangeColour(1, YColor(0xFF00FF00u));
    EXPECT_DOUBLE_EQ(Shown().GetResize(), 1.2);
    EXPECT_EQ(Shown().GetUserMainColor(1), YColor(0xFF00FF00u)) << "applied at once";
    EXPECT_EQ(style->name, "Beta");
}

// Without style files the list is empty in one column, "Style" is written empty and the
// schemes are those of the type "StyleSettings_".
TEST_F(StyleConfiguration, NoStyleFilesStillGiveOneColumn)
{
    Open({}, {{"Style", "Gone"}});
    EXPECT_EQ(panel->GetStylesList().GetItemCount(), 0);
    EXPECT_EQ(panel->GetStylesList().GetColumns(), 1);
    EXPECT_EQ(panel->GetSchemes().GetPresetType().ToUtf8(), "StyleSettings_");
    panel->Layout();
    Switch("InvertColors").SwitchedState.Set(1);
    YControlEventArgs clicked;
    Switch("InvertColors").OnClick.ExecuteImmediately(clicked);
    EXPECT_EQ(style->name, "");
    EXPECT_TRUE(Shown().IsInvertColors());
}

// "Cancel" after several changes restores the opening settings on the style, ends the
// window with 2; the switches and colours were applied meanwhile.
TEST_F(StyleConfiguration, CancelRestoresTheOpeningSettings)
{
    Open({"Alpha", "Beta"}, {{"Style", "Alpha"}, {"Resize", "1.4"}, {"ColorScheme", "2"}});
    const YColor opening = Shown().GetUserMainColor(0);
    ChangeColour(0, YColor(0xFFFF0000u));
    panel->GetZoomSelector().SetSelection(8, false);
    panel->GetZoomSelector().ExecuteOnChange();
    EXPECT_DOUBLE_EQ(Shown().GetResize(), 2.0);
    EXPECT_EQ(Shown().GetUserMainColor(0), YColor(0xFFFF0000u));
    whenIdle = [this] {
        YControlPointArgs click;
        click.Control = panel.get();
        panel->OnCancel(click);
    };
    EXPECT_EQ(panel->ExecuteModal(), 2);
    EXPECT_DOUBLE_EQ(Shown().GetResize(), 1.4);
    EXPECT_EQ(Shown().GetUserMainColor(0), opening);
    EXPECT_EQ(Shown().GetColorScheme(), 2);
    EXPECT_EQ(style->name, "Alpha");
}

// A scheme applied through the schemes' manager updates the boxes and switches and is
// announced once as a change of the window.
TEST_F(StyleConfiguration, AnAppliedSchemeReachesTheControls)
{
    Open({"Alpha"}, {{"Style", "Alpha"}});
    YDataNode scheme(YString("preset"));
    SetTexts(scheme, {{"MainColor2", "11223344"}, {"InvertColors", "1"}, {"EnableUpperCase", "0"}});
    EXPECT_TRUE(panel->GetSchemes().ApplyPreset(scheme, nullptr));
    RunPosted();
    EXPECT_EQ(panel->GetColorBox(2).GetColor(), YColor(0x44112233u));
    EXPECT_EQ(Shown().GetUserMainColor(2), YColor(0x44112233u));
    EXPECT_TRUE(panel->IsInvertOn());
    EXPECT_FALSE(panel->IsUpperCaseOn());
    EXPECT_TRUE(Shown().IsInvertColors());
    EXPECT_EQ(windowChanges, 1);
}

// Picking another style asks for its default colours (scheme "ColorScheme" of that style)
// and keeps the zoom; without such a scheme the colours are the style document's own.
TEST_F(StyleConfiguration, PickingAStyleTakesItsColours)
{
    Open({"Alpha", "Beta"}, {{"Style", "Alpha"}, {"Resize", "0.8"}, {"MainColor0", "ABCDEFFF"}});
    ASSERT_EQ(panel->GetColorBox(0).GetColor(), YColor(0xFFABCDEFu));
    panel->GetStylesList().SetSelection(1, false);
    panel->GetStylesList().ExecuteOnChange();
    EXPECT_EQ(style->name, "Beta");
    EXPECT_DOUBLE_EQ(Shown().GetResize(), 0.8);
    EXPECT_EQ(panel->GetColorBox(0).GetColor(), YColor(0xFFABCDEFu)) << "no scheme of Beta: the colours stay";
    EXPECT_EQ(panel->GetSchemes().GetPresetType().ToUtf8(), "StyleSettings_Beta");
}

// A style shared with another holder is made private before it changes: the window, its
// schemes and Cancel then work on the private copy, and the shared style may go.
TEST_F(StyleConfiguration, APrivateCopyIsFollowedNotTheSharedStyle)
{
    Open({"Alpha"}, {{"Style", "Alpha"}});
    YWindows& windows = module->GetWindows();
    windows.AddStyle(style); // a second module's reference
    ChangeColour(3, YColor(0xFF0000FFu));
    YStyle* copy = &Shown();
    ASSERT_NE(copy, static_cast<YStyle*>(style));
    EXPECT_EQ(module->GetStyle(), copy);
    EXPECT_EQ(panel->GetSchemes().GetStyle(), copy);
    EXPECT_EQ(copy->GetUserMainColor(3), YColor(0xFF0000FFu));
    EXPECT_NE(style->GetUserMainColor(3), YColor(0xFF0000FFu)) << "the shared style keeps its colours";
    windows.ReleaseStyle(style); // the other holder lets go: the shared style is deleted
    style = nullptr;

    YDataNode scheme(YString("preset"));
    ASSERT_TRUE(panel->GetSchemes().SaveAsPreset(scheme, 0, nullptr, true, YString()));
    EXPECT_EQ(scheme.GetAttributeText(YHashedString("MainColor3"), YString()).ToUtf8(), "0000FFFF");
    YControlPointArgs click;
    panel->OnCancel(click);
    EXPECT_EQ(panel->GetModalResult(), 2);
    EXPECT_EQ(Shown().GetUserMainColor(3), YColor(0xFFC08020u));
}

// With a shown preset window, applying a change keeps that window at least as large as
// it was and brings it to the front; without one the configuration window comes first.
TEST_F(StyleConfiguration, AShownPresetWindowKeepsItsSizeAndComesFirst)
{
    Open({"Alpha"}, {{"Style", "Alpha"}});
    panel->ShowWindow();
    ChangeColour(0, YColor(0xFF112233u));
    EXPECT_TRUE(panel->HasFlag(Flag::WindowActive)) << "no preset window: this one";

    auto presetWindow = std::make_unique<YControl>(module->GetDesktopControl(), YString("Presets"));
    YControl& shown = *presetWindow;
    shown.SetFlag(Flag::AutoSaveState, false);
    shown.SetMinClientSize(100, 80);
    shown.CreateWindow(nullptr, YString("Presets"), true, YPoint{300, 300}, 20, 20, false);
    shown.ShowWindow();
    shown.SetSize(400, 300);
    const int32_t width = shown.GetWidth(), height = shown.GetHeight();
    panel->GetSchemes().SetPresetWindow(std::move(presetWindow));
    panel->ActivateWindow();
    ASSERT_FALSE(shown.HasFlag(Flag::WindowActive));
    ChangeColour(0, YColor(0xFF445566u));
    EXPECT_GE(shown.GetWidth(), width);
    EXPECT_GE(shown.GetHeight(), height);
    EXPECT_TRUE(shown.HasFlag(Flag::WindowActive)) << "the preset window came to the front";
    panel->GetSchemes().DeletePresetWindow();
    ChangeColour(0, YColor(0xFF778899u));
    EXPECT_TRUE(panel->HasFlag(Flag::WindowActive)) << "a closed preset window is not touched";
}

// Colour editors get their presets' bar (Presets, arrows, random, Copy, Paste) from the
// tool windows, behind their own Random buttons.
TEST(ColorEditorPresetBar, EditorsCarryTheBar)
{
    StyleFonts fonts;
    RegisterAllModuleParts();
    YWindowsModule module; // starts the module parts
    YColorEditor editor(nullptr, YString("Editor"), YValueBinding<YColor>(YColor(0xFF000000u)));
    std::vector<std::string> identifiers;
    for (const YCaptionButton* item : YCaptionItems::Find(editor)->GetItems())
        identifiers.push_back(item->Identifier.ToUtf8());
    const std::vector<std::string> expected{"Random", "RandomizeWithAlpha", "Presets", "Previous", "Next",
                                            "Random", "Copy", "Paste"};
    EXPECT_EQ(identifiers, expected);
    EXPECT_EQ(editor.GetPresets().GetNameButton() != nullptr, true);
}

// A damaged scheme file of the style picked: no colours come from it, so those of the
// style's document apply; the file stays as it was and the window goes on working.
TEST_F(StyleConfiguration, ADamagedSchemeFileIsKeptAndTheWindowStaysUsable)
{
    Open({"Alpha", "Beta"}, {{"Style", "Alpha"}, {"ColorScheme", "0"}, {"MainColor0", "ABCDEFFF"}});
    YColorSchemePresets locator;
    locator.SetStyleName(YString("Beta"));
    const std::string path = locator.GetPresetFilePath(false).ToUtf8();
    const std::string damaged = "<StyleSettings_Betapresets><preset MainColor0=\"\x01\x02";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << damaged;

    panel->GetStylesList().SetSelection(1, false);
    panel->GetStylesList().ExecuteOnChange();
    EXPECT_EQ(style->name, "Beta");
    EXPECT_EQ(Shown().GetUserMainColor(0), YColor(0xFFABCDEFu)) << "the style's document keeps its colour";
    EXPECT_EQ(panel->GetColorBox(0).GetColor(), YColor(0xFFABCDEFu));
    panel->GetSchemes().LoadXML();
    EXPECT_EQ(panel->GetSchemes().GetPresets().GetSubItemCount(), 0);
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);

    ChangeColour(0, YColor(0xFF00FF00u));
    EXPECT_EQ(Shown().GetUserMainColor(0), YColor(0xFF00FF00u));
}
