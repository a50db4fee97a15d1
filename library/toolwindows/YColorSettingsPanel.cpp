#include "toolwindows/YColorSettingsPanel.h"

#include "controls/YButton.h"
#include "controls/YPanel.h"
#include "controls/YSelector.h"
#include "controls/YStatic.h"
#include "core/YEventDispatcher.h"
#include "core/YStringCompare.h"
#include "data/YModule.h"
#include "data/YVariant.h"
#include "dialogs/YColorBox.h"
#include "dialogs/YColorEditor.h"
#include "graphics/YColorText.h"
#include "gui/YCaptionButton.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "styles/YCaptionItems.h"
#include "styles/YStyle.h"
#include "styles/YStyleLook.h"
#include "styles/YTexturedStyle.h"
#include "toolwindows/YPresetBar.h"

#include <cmath>
#include <memory>

namespace
{
using Keys = YStyleSettingsKeys;

constexpr int32_t NormalCaption = 2;
constexpr int32_t StylesMinWidth = 300;
constexpr int32_t StylesMinHeight = 200;
constexpr int32_t Large2Font = 5;
constexpr int32_t ColorColumns = 4;
constexpr int32_t ColorBoxMinHeight = 32;
constexpr int32_t ButtonMinHeight = 24;
constexpr int32_t OkResult = 1;

const int32_t ZoomPercents[YColorSettingsPanel::ZoomStepCount] = {60, 80, 90, 100, 120, 140, 160, 180, 200, 250, 300};
const char* const ZoomTexts[YColorSettingsPanel::ZoomStepCount] = {"60%",  "80%",  "90%",  "100%", "120%", "140%",
                                                                   "160%", "180%", "200%", "250%", "300%"};
const YListValue::ItemTable ZoomTable = ZoomTexts;

const char* const ColorCaptions[Keys::MainColorCount] = {"Background", "Title & border", "Text & shapes",
                                                         "Highlights", "Inactive window overlay"};

constexpr const char* ColorsHelp =
    "<name>Color settings panel</name> contains additional visual settings for the selected style, mainly colors. "
    "This way you can alter the appearance of the selected style. The presets available here are the color schemes "
    "(palettes) available for the style. You can organise them into folders, manage them, export and import them. "
    "<p>When you first look at the schemes for a particular style you will see 8 color schemes contained in the "
    "Root folder. There may be more or there may be some in sub-folders. These first 8 (remember that they run "
    "across, then down) have a special use. When the default style is selected for a plugin then the color scheme "
    "to be used is chosen from these 8 presets, depending on the category into which the software falls (with one "
    "or two exceptions).The recommended conventions for the color schemes are:<p>Blue - dynamics<p>Green - "
    "equalization, filtering<p>Brown - reverb, delay<p>Grey/blue - modulation<p>Red - limiting, saturation, "
    "distortion<p>Cyan/yellow - stereo<p>Purple/pink - time, pitch, unison...<p>Grey - utilities, tools<p>in that "
    "order. For some styles (e.g. Cascade) the distinguishing color is the Background color (the first of the 4 or "
    "5); for others (e.g. Ebonite) it is the Highlights color (the fourth of the 4 or 5) and for others (e.g. "
    "Stratus) both are used.";
constexpr const char* ColorBoxHelp = "<name>Color</name> button shows a color editor to configure particular color.";
constexpr const char* InvertHelp = "<name>Invert</name> button toggles between the normal and inverted state, where "
                                   "bright colors become dark and vice versa.";
constexpr const char* UpperCaseHelp = "<name>Upper-case</name> button enables the upper-case transformation, which "
                                      "makes most labels displayed in upper-case.";
constexpr const char* OkHelp = "<name><img icon=ok> Ok</name> button accepts the settings and closes the window.";
constexpr const char* CancelHelp = "<name><img icon=cancel> Cancel</name> button cancels any changes.";

YItemContentRef Text(const YString& text) { return YItemContentRef::MakeText(text, YItemContent::CenteredItem); }
YItemContentRef Text(const char* text) { return Text(YString(text)); }

// The colour editor's own presets get their bar and clipboard buttons from this layer.
void MakeEditorPresetBar(YPresetManager& manager, YControl& parent)
{
    CreatePresetBar(manager, parent, 1, false, true, true);
    CreateClipboardButtons(manager, parent);
}
void InstallEditorPresetBar() { YColorEditor::SetPresetBarMaker(&MakeEditorPresetBar); }
void RemoveEditorPresetBar() { YColorEditor::SetPresetBarMaker(nullptr); }

// The textured style opens this window as its configuration.
YControl* MakeStylePanel(YControl& opener, YStyle& style) { return new YColorSettingsPanel(opener, style); }
void InstallStylePanel() { YTexturedStyle::SetColorSettingsPanelMaker(&MakeStylePanel); }
void RemoveStylePanel() { YTexturedStyle::SetColorSettingsPanelMaker(nullptr); }

YPanel& MakeFramedPanel(YControl& parent, const char* identifier, const char* caption)
{
    auto* panel = new YPanel(&parent, YString(identifier), true);
    panel->SetCaption(YString(caption), NormalCaption);
    panel->SetLayoutRatio(panel->GetLayoutRatioX(), 0);
    return *panel;
}
} // namespace

const YModulePart EditorPresetBarPart(&InstallEditorPresetBar, &RemoveEditorPresetBar);
const YModulePart StylePanelPart(&InstallStylePanel, &RemoveStylePanel);

int32_t YColorSettingsPanel::ZoomIndexOf(double factor)
{
    const double percent = std::nearbyint(factor * 100);
    if (!(percent >= 61))
        return 0;
    for (int32_t index = 1; index < ZoomStepCount; ++index)
        if (percent <= ZoomPercents[index])
            return index;
    return DefaultZoomIndex;
}

double YColorSettingsPanel::ZoomFactorOf(int32_t index) { return ZoomPercents[index] * 0.01; }

const char* YColorSettingsPanel::ZoomTextOf(int32_t index) { return ZoomTexts[index]; }

YColorSettingsPanel::YColorSettingsPanel(YControl& opener, YStyle& style) : YBaseStyleConfiguration(opener, style)
{
    zoomValue.SetItems(&ZoomTable, ZoomStepCount);
    zoomValue.SetDefault(DefaultZoomIndex);
    YLayout& bottom = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    YLayout& stack = YLayout::Create<YStackLayout>(*this, int32_t(YStackLayout::Vertical));
    style.GetStyleNames(styleNames);
    AddStylesList(stack);
    AddSizePanel(stack);
    AddColorsPanel(stack);
    AddButtons(bottom);
    GetSchemes().SetStyleName(GetSelectedStyleName());
}

YColorSettingsPanel::~YColorSettingsPanel()
{
    // The selector and the colour boxes point to the zoom value and the colours.
    RemoveChildren(0);
}

void YColorSettingsPanel::AddStylesList(YLayout& stack)
{
    stylesList = new YSelector(this, YString("Styles"));
    stylesList->SetControlType(YStyleLook::Selector);
    stylesList->SetSelectorFlag(YSelector::GridFlag, true);
    const int32_t count = styleNames.GetCount();
    // No style files: one column all the same, so the list's layout divides by something.
    stylesList->SetColumns(std::max(1, std::min(int32_t(std::sqrt(double(count))), MaxStyleColumns)));
    stylesList->SetMinClientSize(StylesMinWidth, StylesMinHeight);
    stylesList->SetFont(Large2Font);
    stylesList->SetUpperCaseText(false);
    stylesList->SetUpperCaseCaption(false);
    int32_t selected = 0;
    YDataNode settings;
    GetEditedStyle().StoreSettings(settings);
    const YString current = settings.GetAttributeText(Keys::Style, YString());
    for (int32_t index = 0; index < count; ++index)
    {
        stylesList->AddItem(Text(styleNames[index]));
        if (CompareNoCase(styleNames[index], current, 0x7fffffff) == 0)
            selected = index;
    }
    stylesList->SetSelection(selected, false);
    stack.Append(*stylesList);
    stylesList->OnChange.Subscribe<YBaseStyleConfiguration>(this, &YBaseStyleConfiguration::OnStyleSelected);
}

void YColorSettingsPanel::AddSizePanel(YLayout& stack)
{
    YPanel& size = MakeFramedPanel(*this, "size", "Size");
    stack.Append(size);
    YLayout::Create<YGridLayout>(size, 2);
    zoomValue.SetIndex(ZoomIndexOf(GetEditedStyle().GetResize()));
    zoomSelector = new YSelector(&size, YString("Resize"), &zoomValue, false);
    AttachLabel(size, Text("Resize"), *zoomSelector);
    zoomSelector->OnChange.Subscribe<YBaseStyleConfiguration>(this, &YBaseStyleConfiguration::OnSettingChanged);
}

void YColorSettingsPanel::AddColorsPanel(YLayout& stack)
{
    colorsPanel = &MakeFramedPanel(*this, "colors", "Color settings");
    stack.Append(*colorsPanel);
    colorsPanel->SetHelp(YString(ColorsHelp));
    CreatePresetBar(GetSchemes(), *colorsPanel, 1, false, true, true);
    GetSchemes().OnPresetLoaded.SubscribeUnique(this, &YColorSettingsPanel::PostWindowChange);
    TakeStyleColors();

    YLayout::Create<YGridLayout>(*colorsPanel, ColorColumns);
    for (int32_t i = 0; i < Keys::MainColorCount; ++i)
    {
        auto* box = new YColorBox(colorsPanel, YString("maincoloreditor") + YString::FromInt(i),
                                  YValueBinding<YColor>::Bind(&colors[i]), true);
        AttachLabel(*colorsPanel, Text(ColorCaptions[i]), *box);
        box->SetHelp(YString(ColorBoxHelp));
        box->SetMinClientSize(box->GetMinClientWidth(), ColorBoxMinHeight);
        box->SetFlag(Flag::EnableSaveState, false);
        box->OnChange.Subscribe<YBaseStyleConfiguration>(this, &YBaseStyleConfiguration::OnSettingChanged);
        colorBoxes[i] = box;
    }

    const struct
    {
        const char* identifier;
        const char* caption;
        const char* help;
        uint8_t* state;
    } switches[] = {{"InvertColors", "Invert", InvertHelp, &invert},
                    {"EnableUpperCase", "Upper-case", UpperCaseHelp, &upperCase}};
    for (const auto& entry : switches)
    {
        auto item = std::make_unique<YCaptionButton>(YString(entry.identifier), Text(entry.caption), true,
                                                     YValueBinding<uint8_t>::Bind(entry.state));
        item->HelpText = YString(entry.help);
        item->OnClick.Subscribe<YBaseStyleConfiguration>(this, &YBaseStyleConfiguration::OnSettingChanged);
        YCaptionItems::Add(*colorsPanel, std::move(item));
    }
}

void YColorSettingsPanel::AddButtons(YLayout& bottom)
{
    auto* ok = new YButton(this, YString("ok"), Text("Ok"));
    ok->SetMinClientSize(ok->GetMinClientWidth(), ButtonMinHeight);
    ok->SetModalValue(OkResult);
    ok->SetHelp(YString(OkHelp));
    bottom.Append(*ok);
    auto* cancel = new YButton(this, YString("cancel"), Text("Cancel"));
    cancel->SetMinClientSize(cancel->GetMinClientWidth(), ButtonMinHeight);
    cancel->OnClick.Subscribe<YBaseStyleConfiguration>(this, &YBaseStyleConfiguration::OnCancel);
    cancel->SetHelp(YString(CancelHelp));
    bottom.Append(*cancel);
}

YString YColorSettingsPanel::GetSelectedStyleName() const
{
    const int32_t selected = stylesList->GetSelection();
    return selected >= 0 && selected < styleNames.GetCount() ? styleNames[selected] : YString();
}

void YColorSettingsPanel::TakeStyleColors()
{
    const YStyle& style = GetEditedStyle();
    for (int32_t i = 0; i < Keys::MainColorCount; ++i)
        colors[i] = style.GetUserMainColor(i);
    invert = style.IsInvertColors() ? 1 : 0;
    upperCase = style.IsUpperCaseEnabled() ? 1 : 0;
}

void YColorSettingsPanel::PostWindowChange(YControlEventArgs& /*args*/)
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

void YColorSettingsPanel::ApplySettings(bool styleChanged, bool reloadOnly)
{
    YDataNode settings(YString("Style"));
    GetEditedStyle().StoreSettings(settings);
    if (!reloadOnly)
    {
        settings.SetAttribute(Keys::Style, YVariant(GetSelectedStyleName()));
        if (!styleChanged)
            for (int32_t i = 0; i < Keys::MainColorCount; ++i)
                settings.SetAttribute(Keys::MainColor[i], YVariant(ColorToHexText(colors[i])));
        settings.SetAttribute(Keys::Resize, YVariant(ZoomFactorOf(zoomValue.GetIndex())));
        settings.SetAttribute(Keys::InvertColors, YVariant(invert != 0));
        settings.SetAttribute(Keys::EnableUpperCase, YVariant(upperCase != 0));
        if (styleChanged)
            settings.SetAttribute(Keys::SetDefaultColors, YVariant(true));
    }
    UnshareModuleStyle();
    GetEditedStyle().ApplySettings(settings);
    RefreshStyle(false);
    if (styleChanged || reloadOnly)
    {
        TakeStyleColors();
        for (YColorBox* box : colorBoxes)
            box->Invalidate();
        colorsPanel->Invalidate();
    }
    GetSchemes().SetStyleName(GetSelectedStyleName());
}
