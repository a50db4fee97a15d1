#include "dialogs/YColorEditor.h"

#include "controls/YCheckBox.h"
#include "controls/YColorStatic.h"
#include "controls/YEdit.h"
#include "controls/YTracker.h"
#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dialogs/YColorBox.h"
#include "dialogs/YColorField.h"
#include "dialogs/YDialogCreators.h"
#include "graphics/YColorHSV.h"
#include "graphics/YContentBitmap.h"
#include "gui/YCaptionButton.h"
#include "gui/YControlFactory.h"
#include "styles/YCaptionItems.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The program's registry holds every description element up to the dialogs' layer.
const bool dialogElements = [] {
    YControlFactory::InstallRegistration(&RegisterDialogCreators);
    return true;
}();

YColor HSV(uint8_t h, uint8_t s, uint8_t v)
{
    YColor colour(0xFF000000u);
    HSVToRGB(colour, h, s, v);
    return colour;
}

std::string Hex(YColorEditor& editor) { return editor.GetHexEdit().GetText().ToUtf8(); }

// An editor on its own colour, without a window; posted changes are counted.
struct ColorEditorTest : testing::Test, YEventSubscriber
{
    ColorEditorTest() { editor.OnChange.Subscribe(this, &ColorEditorTest::Changed); }
    ~ColorEditorTest() override { RunPosted(); }

    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    // Posted events run, and the events their handlers post.
    static void RunPosted()
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    YCaptionButton& CaptionButton(const char* identifier)
    {
        for (YCaptionButton* item : YCaptionItems::Find(editor)->GetItems())
            if (item->Identifier.ToUtf8() == identifier)
                return *item;
        throw std::runtime_error(identifier);
    }
    void ClickCaption(const char* identifier)
    {
        YControlEventArgs args;
        args.Control = &editor;
        CaptionButton(identifier).OnClick.ExecuteImmediately(args);
        RunPosted();
    }
    void Confirm(const char* hex)
    {
        editor.GetHexEdit().SetText(YString(hex));
        YControlEventArgs args;
        args.Control = &editor.GetHexEdit();
        editor.GetHexEdit().OnEnter.ExecuteImmediately(args);
        RunPosted();
    }
    void FieldEvent(int32_t type, int32_t x, int32_t y)
    {
        YControlEvent event;
        event.Control = &editor.GetField();
        event.Type = type;
        event.X = editor.GetField().GetWindowX() + x;
        event.Y = editor.GetField().GetWindowY() + y;
        editor.GetField().ProcessEvent(event);
        RunPosted();
    }

    YColorEditor editor{nullptr, YString("Editor"), YValueBinding<YColor>(YColor(0xFF336699u))};
    int32_t changes = 0;
};
} // namespace

// The panel's parts: 9 greys, then four value rows of ten saturated and ten half-saturated
// hues; trackers, radio buttons and the two colour statics named as descriptions and
// states know them.
TEST_F(ColorEditorTest, SwatchesAreTheGreysAndTheHueRows)
{
    const auto& swatches = editor.GetSwatches();
    ASSERT_EQ(swatches.size(), 9u + 4u * 20u);
    for (int32_t i = 0; i < 9; ++i)
    {
        const uint8_t grey = uint8_t(i * 255 / 8);
        EXPECT_EQ(swatches[size_t(i)]->GetColor(), YColor::FromRGBA(grey, grey, grey)) << i;
    }
    EXPECT_EQ(swatches[8]->GetColor(), YColor(0xFFFFFFFFu));
    size_t index = 9;
    for (const int32_t v : {255, 191, 127, 63})
        for (const int32_t s : {255, 127})
            for (int32_t j = 0; j < 10; ++j, ++index)
                EXPECT_EQ(swatches[index]->GetColor(), HSV(uint8_t(j * 255 / 10), uint8_t(s), uint8_t(v)))
                    << "v " << v << " s " << s << " hue " << j;
    for (const YColorBox* swatch : swatches)
    {
        EXPECT_FALSE(swatch->OpensEditor());
        EXPECT_TRUE(swatch->GetIdentifier().IsEmpty());
        EXPECT_EQ(swatch->GetMinClientHeight(), 32);
    }
    ASSERT_EQ(editor.GetSliders().size(), 7u);
    const char* names[] = {"Red", "Green", "Blue", "Alpha", "Hue", "Saturation", "Value"};
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(editor.GetSliders()[i]->GetIdentifier().ToUtf8(), names[i]);
        EXPECT_EQ(editor.GetSliders()[i]->GetMinClientWidth(), 64);
    }
    ASSERT_EQ(editor.GetModeButtons().GetMembers().GetCount(), 3);
    EXPECT_EQ(editor.GetModeButtons().GetMembers()[0]->GetIdentifier().ToUtf8(), "Huelabel");
    EXPECT_EQ(editor.GetModeButtons().GetMembers()[0]->GetState(), YCheckBox::Checked);
    EXPECT_EQ(editor.GetHexEdit().GetIdentifier().ToUtf8(), "hex");
    EXPECT_EQ(editor.GetPreviousColorBox().GetIdentifier().ToUtf8(), "ColorBoxPrevious");
    EXPECT_EQ(editor.GetPresets().GetPresetType().ToUtf8(), "ycolor");
    EXPECT_FALSE(editor.HasFlag(YControl::Flag::TabStop));
    EXPECT_FALSE(editor.HasFlag(YControl::Flag::SaveSubControlState));
}

// The grey swatch at i = 8 gives opaque white, the hex edit then shows eight F digits;
// the opening colour stays and the change is posted once.
TEST_F(ColorEditorTest, TheWhiteSwatchGivesOpaqueWhite)
{
    editor.SetColor(YColor(0x80102030u), true, true);
    editor.GetSwatches()[8]->Click(0, 0);
    RunPosted();
    EXPECT_EQ(editor.GetColor(), YColor(0xFFFFFFFFu));
    EXPECT_EQ(Hex(editor), "FFFFFFFF");
    EXPECT_EQ(editor.GetColorBox().ownColor, YColor(0xFFFFFFFFu));
    EXPECT_EQ(editor.GetPreviousColorBox().ownColor, YColor(0x80102030u));
    EXPECT_EQ(editor.GetValue().GetValue(), 255);
    EXPECT_EQ(changes, 1);
}

// "Random" keeps alpha, "Random with alpha" takes all four bytes; both advance the shared
// sequence by exactly four draws: blue, green and red from the second to the fourth.
TEST_F(ColorEditorTest, RandomColoursTakeFourDraws)
{
    for (const bool withAlpha : {false, true})
    {
        SCOPED_TRACE(withAlpha);
        editor.SetColor(YColor(0x40112233u), true, true);
        YSharedRandom::Seed(0x123456789ull);
        uint64_t state = YSharedRandom::GetState();
        uint32_t draws[4];
        for (uint32_t& draw : draws)
            draw = YSharedRandom::Output(state = YSharedRandom::Step(state));
        ClickCaption(withAlpha ? "RandomizeWithAlpha" : "Random");
        EXPECT_EQ(YSharedRandom::GetState(), state);
        const YColor expected = YColor::FromRGBA(uint8_t(draws[3]), uint8_t(draws[2]), uint8_t(draws[1]),
                                                 withAlpha ? uint8_t(draws[0]) : 0x40);
        EXPECT_EQ(editor.GetColor(), expected);
        EXPECT_EQ(editor.GetValuesColor(), expected);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(CaptionButton("RandomizeWithAlpha").Caption.GetText().ToUtf8(), "Random with alpha");
}

// The hex text: six digits give an opaque colour, eight ending in two zeros alpha 0, a
// text that stops being hexadecimal is read as far as it goes.
TEST_F(ColorEditorTest, HexTextsSetTheColour)
{
    const struct
    {
        const char* text;
        uint32_t colour;
    } cases[] = {{"102030", 0xFF102030u}, {"10203000", 0x00102030u}, {"AABBCCDD", 0xDDAABBCCu}, {"12zz", 0xFF000012u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Confirm(c.text);
        EXPECT_EQ(editor.GetColor(), YColor(c.colour));
        EXPECT_EQ(editor.GetRed().GetValue(), YColor(c.colour).GetRed());
        EXPECT_EQ(editor.GetAlpha().GetValue(), YColor(c.colour).GetAlpha());
    }
    EXPECT_EQ(changes, 4);
}

// Black keeps the hue and saturation the values had, a grey keeps the hue.
TEST_F(ColorEditorTest, BlackAndGreyKeepTheUndefinedComponents)
{
    editor.SetColor(HSV(100, 200, 180), true, false);
    const int32_t hue = editor.GetHue().GetValue();
    const int32_t saturation = editor.GetSaturation().GetValue();
    ASSERT_GT(saturation, 0);
    editor.SetColor(YColor(0xFF000000u), true, false);
    EXPECT_EQ(editor.GetValue().GetValue(), 0);
    EXPECT_EQ(editor.GetHue().GetValue(), hue);
    EXPECT_EQ(editor.GetSaturation().GetValue(), saturation);
    EXPECT_EQ(editor.GetField().H, hue);
    EXPECT_EQ(editor.GetField().S, saturation);
    editor.SetColor(YColor(0xFF808080u), true, false);
    EXPECT_EQ(editor.GetValue().GetValue(), 128);
    EXPECT_EQ(editor.GetSaturation().GetValue(), 0);
    EXPECT_EQ(editor.GetHue().GetValue(), hue);
}

// A press from x = 264 on sets only the bar's component and redraws the plane; a press
// left of it sets the plane's two and never the bar's. Mode 2: hue across, saturation up.
TEST_F(ColorEditorTest, FieldPressesSetBarOrPlaneComponents)
{
    YColorField& field = editor.GetField();
    editor.SetColor(HSV(10, 100, 200), true, false);
    const uint8_t s = field.S, v = field.V;
    FieldEvent(YControlEventType::LeftButtonDown, 264, 55);
    EXPECT_EQ(field.H, 200);
    EXPECT_EQ(field.S, s);
    EXPECT_EQ(field.V, v);
    EXPECT_EQ(field.GetPlane().GetPixel(255, 0), HSV(200, 255, 255)) << "the plane shows the new hue";
    uint8_t h = 0, unused = 0;
    RGBToHSV(HSV(200, s, v), h, unused, unused);
    EXPECT_EQ(editor.GetHue().GetValue(), h) << "the hue of the colour the field gives";
    FieldEvent(YControlEventType::LeftButtonDown, 300, 0);
    EXPECT_EQ(field.H, 255);
    FieldEvent(YControlEventType::LeftButtonDown, 263, 400);
    EXPECT_EQ(field.H, 255) << "x 263 lies on the plane";
    EXPECT_EQ(field.S, 255);
    EXPECT_EQ(field.V, 0);
    EXPECT_EQ(changes, 3);

    YCheckBox& valueMode = *editor.GetModeButtons().GetMembers()[2];
    valueMode.Toggle();
    RunPosted();
    EXPECT_EQ(field.mode, YColorField::ValueMode);
    EXPECT_EQ(changes, 3) << "a mode change posts nothing";
    field.H = 30, field.S = 90, field.V = 140;
    field.UpdateField();
    field.UpdateBar();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{255, 255}, std::pair{17, 200}, std::pair{128, 64}})
        EXPECT_EQ(field.GetPlane().GetPixel(x, y), HSV(uint8_t(x), uint8_t(255 - y), 140)) << x << "," << y;
    for (const int32_t row : {0, 100, 255})
        EXPECT_EQ(field.GetBar().GetPixel(5, row), HSV(30, 90, uint8_t(255 - row))) << row;
    FieldEvent(YControlEventType::LeftButtonDown, 40, 10);
    EXPECT_EQ(field.H, 40);
    EXPECT_EQ(field.S, 245);
    EXPECT_EQ(field.V, 140);
}

// Clicking "ColorBoxPrevious" goes back to the colour the editor was opened with.
TEST_F(ColorEditorTest, PreviousGoesBackToTheOpeningColour)
{
    editor.SetColor(YColor(0xFF123456u), true, true);
    Confirm("ABCDEF");
    ASSERT_EQ(editor.GetColor(), YColor(0xFFABCDEFu));
    YControlPointArgs click;
    click.Control = &editor.GetPreviousColorBox();
    editor.GetPreviousColorBox().OnClick.ExecuteImmediately(click);
    RunPosted();
    EXPECT_EQ(editor.GetColor(), YColor(0xFF123456u));
    EXPECT_EQ(Hex(editor), "123456FF");
    EXPECT_TRUE(editor.GetPreviousColorBox().link);
}

// An outside colour stays bound: the editor writes into it.
TEST(ColorEditorBinding, AnOutsideColourIsWrittenThrough)
{
    YColor outside(0xFF010203u);
    YColorEditor editor(nullptr, YString("Editor"), YValueBinding<YColor>::Bind(&outside));
    editor.SetColor(YColor(0xFF0000FFu), true, false);
    EXPECT_EQ(outside, YColor(0xFF0000FFu));
    editor.SetColor(YValueBinding<YColor>(), true, false);
    editor.SetColor(YColor(0xFF00FF00u), true, false);
    EXPECT_EQ(outside, YColor(0xFF0000FFu)) << "an empty binding went back to the own storage";
}

// A preset is its "value": the swatch shows it (48 x 24), saving writes nothing else,
// loading keeps the opening colour; a preset without "value" is black.
TEST_F(ColorEditorTest, PresetsAreColourValues)
{
    editor.SetColor(YColor(0x80AA5500u), true, true);
    YDataNode saved(YString("preset"));
    EXPECT_TRUE(editor.SaveAsPreset(saved, 0, nullptr, true, YString()));
    EXPECT_EQ(saved.GetAttributeText(YHashedString("value"), YString()).ToUtf8(), "AA550080");
    EXPECT_EQ(saved.GetAttributes().GetCount(), 1);

    YItemContentRef content = YItemContentRef::MakeText(YString("old"));
    EXPECT_TRUE(editor.GetPresetName(saved, content, nullptr));
    const YBitmap* swatch = YContentBitmap::Find(content);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetWidth(), 48);
    EXPECT_EQ(swatch->GetHeight(), 24);
    EXPECT_EQ(swatch->GetPixel(47, 23), YColor(0x80AA5500u));

    YDataNode other(YString("preset"));
    other.SetAttribute(YHashedString("value"), YVariant(YString("00FF00")));
    EXPECT_TRUE(editor.LoadPreset(other, nullptr));
    EXPECT_EQ(editor.GetColor(), YColor(0xFF00FF00u));
    EXPECT_EQ(editor.GetPreviousColorBox().ownColor, YColor(0x80AA5500u));
    YDataNode empty(YString("preset"));
    EXPECT_TRUE(editor.LoadPreset(empty, nullptr));
    EXPECT_EQ(editor.GetColor(), YColor(0xFF000000u));
}

// The state holds "color"; it is read back only with "savesubcontrolstate", and the
// field then takes its mode from the checked radio button.
TEST_F(ColorEditorTest, StateCarriesTheColourWhenAsked)
{
    editor.SetColor(YColor(0x11223344u), true, true);
    YDataNode state(YString("state"));
    EXPECT_TRUE(editor.StoreState(state));
    EXPECT_EQ(state.GetAttributeText(YHashedString("color"), YString()).ToUtf8(), "22334411");
    state.SetAttribute(YHashedString("color"), YVariant(YString("AABBCCDD")));
    editor.LoadState(state);
    EXPECT_EQ(editor.GetColor(), YColor(0x11223344u)) << "savesubcontrolstate is off";
    editor.SetFlag(YControl::Flag::SaveSubControlState, true);
    editor.LoadState(state);
    EXPECT_EQ(editor.GetColor(), YColor(0xDDAABBCCu));
    EXPECT_EQ(editor.GetPreviousColorBox().ownColor, YColor(0xDDAABBCCu));
}

// The registry's "coloreditor" and "colorselectbutton" read "color"; the editor is opaque
// white without one.
TEST(ColorDescriptions, CreatorsReadTheColour)
{
    const struct
    {
        const char* element;
        const char* colour; // null: no attribute
        uint32_t expected;
    } cases[] = {{"coloreditor", nullptr, 0xFFFFFFFFu},
                 {"coloreditor", "10203040", 0x40102030u},
                 {"colorselectbutton", nullptr, 0xFFFFFFFFu},
                 {"colorselectbutton", "FF0000", 0xFFFF0000u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + " " + (c.colour ? c.colour : "-"));
        YControl window(nullptr, YString("Dialog"));
        YDataNode element{YString(c.element)};
        if (c.colour)
            element.SetAttribute(YHashedString("color"), YVariant(YString(c.colour)));
        YElementCreator* creator = YControlFactory::Get().FindCreator(element.GetName());
        ASSERT_NE(creator, nullptr);
        creator->Create(window, element, false);
        ASSERT_EQ(window.GetChildren().GetCount(), 1);
        YControl* made = window.GetChildren()[0];
        if (auto* editor = dynamic_cast<YColorEditor*>(made))
            EXPECT_EQ(editor->GetColor(), YColor(c.expected));
        else if (auto* box = dynamic_cast<YColorBox*>(made))
        {
            EXPECT_EQ(box->GetColor(), YColor(c.expected));
            EXPECT_TRUE(box->OpensEditor());
        }
        else
            ADD_FAILURE() << "no colour control made";
    }
}

// Without a module and window system a click on an opening box opens nothing.
TEST(ColorBoxWithoutWindows, AClickOpensNothing)
{
    YControl window(nullptr, YString("Dialog"));
    YColorBox box(&window, YString("Box"), YValueBinding<YColor>(YColor(0xFF123456u)), true);
    box.Click(0, 0);
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(box.GetColor(), YColor(0xFF123456u));
}
