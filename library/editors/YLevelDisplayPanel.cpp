/*
 * Builds the controls that show one level display and links the two in both directions: the
 * display gets pointers to its panel, value button and channel meters, and the meters draw bars
 * that belong to the display. BuildPanel reads the owner's settings once and hands them to the Add
 * methods, so name, button and meters follow the same layout. Whichever side goes first has to cut
 * the link: the destructor does so for the panel, Forget for the display. After Forget the click
 * handlers leave the display alone, but BuildPanel needs one that still exists.
 */
#include "editors/YLevelDisplayPanel.h"

#include "controls/YButton.h"
#include "controls/YStatic.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YMeters.h"
#include "editors/YBarMeter.h"
#include "graphics/YItemContent.h"
#include "gui/YLinearLayout.h"

#include <string>

namespace
{
constexpr YTextFlags CentredText = 24;
constexpr YTextFlags NameText = 25;
constexpr int32_t NoBackgroundLook = 1;
constexpr int32_t LabelHeight = 16;

// Three-zone meters of a panel show the middle zone in colour 3.
void SetPanelZones(YLevelBarColors3& bar)
{
    bar.ColorIndex2 = 3;
    bar.ColorIndex3 = 2;
    bar.OverrideColor2 = YColor(0x00FFFFFFu);
    bar.OverrideColor3 = YColor(0x00FFFFFFu);
}
} // namespace

YLevelDisplayPanel::YLevelDisplayPanel(YControl* parent, YLevelDisplay& shown)
    : YPanel(parent, shown.Name, false), display(&shown)
{
}

YLevelDisplayPanel::~YLevelDisplayPanel()
{
    // Null after Forget: the display is then gone and must not be called.
    if (display)
        display->ReleaseControls();
}

void YLevelDisplayPanel::Forget()
{
    // The bars belong to the display, so a meter that kept them would draw from an object that no
    // longer exists. Other children, such as the name label, fail the cast and are passed over.
    for (YControl* child : GetChildren())
        if (auto* meter = dynamic_cast<YBarMeter*>(child))
            meter->Bars.Free();
    display = nullptr;
}

int32_t YLevelDisplayPanel::OnValueClick(YControlPointArgs&)
{
    if (display)
        display->OnResetClicked();
    return 1;
}

void YLevelDisplayPanel::OnMenuClick(YControlPointArgs& args)
{
    if (!display)
        return;
    YControlEventArgs request;
    request.Control = args.Control ? args.Control : this;
    display->MenuRequest.ExecuteImmediately(request);
}

YLevelDisplayPanel::Settings YLevelDisplayPanel::ReadSettings(const YLevelDisplay& d)
{
    const YMeters* owner = d.Owner;
    Settings settings;
    const uint8_t flags = owner ? owner->DisplayFlags : uint8_t(YMeters::TotalValueButton);
    settings.NameFont = owner ? owner->NameFont : 1;
    settings.ValueFont = owner ? owner->ValueFont : 0;
    settings.ValueWidth = owner ? owner->ValueWidth : 40;
    settings.NameWidth = owner ? owner->NameWidth : 80;
    settings.Horizontal = (flags & YMeters::HorizontalBars) != 0;
    settings.Slots = d.GetChannelSlotCount();
    // Labels need the flag and at least two slots, and they rule out the value button. With both
    // flags set, one slot gives the button and no labels, two slots give labels and no button.
    settings.ChannelLabels = (flags & YMeters::ChannelValueLabels) && settings.Slots >= 2;
    settings.ValueButton = (flags & YMeters::TotalValueButton) && !settings.ChannelLabels;
    return settings;
}

void YLevelDisplayPanel::BuildPanel()
{
    YLevelDisplay& d = *display;
    const Settings settings = ReadSettings(d);
    d.Panel = this;
    // Only a display with a menu takes right clicks; the others keep the help popup.
    const bool menu = d.MenuRequest.GetHandlerCount() != 0;
    // The handlers are counted once, while the panel is built, so a menu handler that subscribes
    // to the display later does not make this panel take right clicks.
    if (menu)
        OnRightClick.Subscribe(this, &YLevelDisplayPanel::OnMenuClick);
    if (!d.Name.IsEmpty())
        AddNameLabel(settings);
    if (settings.ValueButton)
        AddValueButton(settings);
    AddChannelMeters(settings, menu);
}

void YLevelDisplayPanel::AddNameLabel(const Settings& settings)
{
    auto* name = new YStatic(this, YString::Literal("name"), YItemContentRef::MakeText(display->Name, NameText), true);
    name->SetFont(settings.NameFont);
    name->SetFlag(Flag::UseParentHelp, true);
    if (settings.Horizontal)
    {
        // Equal minimum and maximum widths give long and short names the same room, so horizontal
        // bars of panels with the same settings start at the same place.
        name->SetMinimumSize(settings.NameWidth, name->GetMinHeight());
        name->SetMaximumSize(settings.NameWidth, settings.NameWidth);
    }
    YLayout::Create<YSideLayout>(*this, int32_t(settings.Horizontal ? YSideLayout::Left : YSideLayout::Top))
        .Append(*name);
}

void YLevelDisplayPanel::AddValueButton(const Settings& settings)
{
    auto* button = new YButton(this, YString::Literal("Content"),
                               YItemContentRef::MakeText(YString::Literal(" "), CentredText),
                               YEventHandler<YControlPointArgs>::Make(this, &YLevelDisplayPanel::OnValueClick));
    button->SetControlType(NoBackgroundLook);
    button->SetFont(settings.ValueFont);
    button->SetMinClientSize(settings.ValueWidth, LabelHeight);
    if (!settings.Horizontal)
        button->SetLayoutRatio(100, 0);
    button->OnChange.Subscribe(&display->Changed, &YEvent<YControlEventArgs>::ForwardEventArgument);
    button->SetFlag(Flag::UseParentHelp, true);
    YLayout::Create<YSideLayout>(*this, int32_t(settings.Horizontal ? YSideLayout::Right : YSideLayout::Bottom))
        .Append(*button);
    display->ValueButton = button;
}

void YLevelDisplayPanel::AddChannelMeters(const Settings& settings, bool menu)
{
    YLevelDisplay& d = *display;
    YStackLayout& stack = YLayout::Create<YStackLayout>(
        *this, int32_t(settings.Horizontal ? YStackLayout::Vertical : YStackLayout::Horizontal));

    const int32_t slots = settings.Slots;
    // Going through zero drops pointers left from an earlier build before the new meters are
    // entered.
    d.ChannelControls.Resize(0);
    d.ChannelControls.Resize(slots);
    // The colouring lists get their final size before the loop because the meters take their bars
    // out of them; a later resize could move bars that a meter already uses.
    d.LevelColourings.Resize(slots);
    d.PeakColourings.Resize(slots);
    d.LevelColourings3.Resize(slots);
    d.PeakColourings3.Resize(slots);
    for (int32_t i = 0; i < slots; ++i)
    {
        YBarMeter& meter = AddChannelMeter(settings, i, menu);
        stack.Append(meter);
        // A meter is made for every slot and merely hidden from the limit on: with 8 slots and a
        // limit of 2, channels 0 and 1 show while 2 to 7 exist unseen.
        meter.SetVisible(i < d.ChannelLimit);
        AddChannelBars(meter, i);
    }
}

YBarMeter& YLevelDisplayPanel::AddChannelMeter(const Settings& settings, int32_t channel, bool menu)
{
    auto* meter = new YBarMeter(this, YString(("Channel" + std::to_string(channel)).c_str()), settings.ChannelLabels,
                                settings.Horizontal, settings.ValueFont, settings.ValueWidth, LabelHeight);
    display->ChannelControls[channel] = meter;
    meter->Orientation = settings.Horizontal ? 1 : 2;
    meter->SetFlag(Flag::UseParentHelp, true);
    if (settings.ChannelLabels)
        meter->OnTextClick.Subscribe(this, &YLevelDisplayPanel::OnValueClick);
    meter->OnChange.Subscribe(&display->Changed, &YEvent<YControlEventArgs>::ForwardEventArgument);
    if (menu)
        meter->OnRightClick.Subscribe(this, &YLevelDisplayPanel::OnMenuClick);
    return *meter;
}

void YLevelDisplayPanel::AddChannelBars(YBarMeter& meter, int32_t channel)
{
    YLevelDisplay& d = *display;
    // The two choices are independent: a display with both gets four bars per channel, with one of
    // them two, with neither none. The level bar is added before the peak bar.
    if (d.TwoZoneColours)
    {
        meter.AddBar(d.LevelColourings[channel]);
        meter.AddBar(d.PeakColourings[channel]);
    }
    if (d.ThreeZoneColours)
    {
        SetPanelZones(d.LevelColourings3[channel]);
        SetPanelZones(d.PeakColourings3[channel]);
        meter.AddBar(d.LevelColourings3[channel]);
        meter.AddBar(d.PeakColourings3[channel]);
    }
}
