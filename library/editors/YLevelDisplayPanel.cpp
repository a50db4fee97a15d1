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
    if (display)
        display->ReleaseControls();
}

void YLevelDisplayPanel::Forget()
{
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

void YLevelDisplayPanel::BuildPanel()
{
    YLevelDisplay& d = *display;
    const YMeters* owner = d.Owner;
    const uint8_t flags = owner ? owner->DisplayFlags : uint8_t(YMeters::TotalValueButton);
    const int32_t nameFont = owner ? owner->NameFont : 1;
    const int32_t valueFont = owner ? owner->ValueFont : 0;
    const int32_t valueWidth = owner ? owner->ValueWidth : 40;
    const int32_t nameWidth = owner ? owner->NameWidth : 80;
    const bool horizontal = (flags & YMeters::HorizontalBars) != 0;
    const int32_t slots = d.GetChannelSlotCount();
    const bool channelLabels = (flags & YMeters::ChannelValueLabels) && slots >= 2;
    d.Panel = this;
    // Only a display with a menu takes right clicks; the others keep the help popup.
    const bool menu = d.MenuRequest.GetHandlerCount() != 0;
    if (menu)
        OnRightClick.Subscribe(this, &YLevelDisplayPanel::OnMenuClick);

    if (!d.Name.IsEmpty())
    {
        auto* name = new YStatic(this, YString::Literal("name"), YItemContentRef::MakeText(d.Name, NameText), true);
        name->SetFont(nameFont);
        name->SetFlag(Flag::UseParentHelp, true);
        if (horizontal)
        {
            name->SetMinimumSize(nameWidth, name->GetMinHeight());
            name->SetMaximumSize(nameWidth, nameWidth);
        }
        YLayout::Create<YSideLayout>(*this, int32_t(horizontal ? YSideLayout::Left : YSideLayout::Top)).Append(*name);
    }
    if ((flags & YMeters::TotalValueButton) && !channelLabels)
    {
        auto* button = new YButton(this, YString::Literal("Content"),
                                   YItemContentRef::MakeText(YString::Literal(" "), CentredText),
                                   YEventHandler<YControlPointArgs>::Make(this, &YLevelDisplayPanel::OnValueClick));
        button->SetControlType(NoBackgroundLook);
        button->SetFont(valueFont);
        button->SetMinClientSize(valueWidth, LabelHeight);
        if (!horizontal)
            button->SetLayoutRatio(100, 0);
        button->OnChange.Subscribe(&d.Changed, &YEvent<YControlEventArgs>::ForwardEventArgument);
        button->SetFlag(Flag::UseParentHelp, true);
        YLayout::Create<YSideLayout>(*this, int32_t(horizontal ? YSideLayout::Right : YSideLayout::Bottom))
            .Append(*button);
        d.ValueButton = button;
    }
    YStackLayout& stack =
        YLayout::Create<YStackLayout>(*this, int32_t(horizontal ? YStackLayout::Vertical : YStackLayout::Horizontal));

    d.ChannelControls.Resize(0);
    d.ChannelControls.Resize(slots);
    d.LevelColourings.Resize(slots);
    d.PeakColourings.Resize(slots);
    d.LevelColourings3.Resize(slots);
    d.PeakColourings3.Resize(slots);
    for (int32_t i = 0; i < slots; ++i)
    {
        auto* meter = new YBarMeter(this, YString(("Channel" + std::to_string(i)).c_str()), channelLabels, horizontal,
                                    valueFont, valueWidth, LabelHeight);
        d.ChannelControls[i] = meter;
        meter->Orientation = horizontal ? 1 : 2;
        meter->SetFlag(Flag::UseParentHelp, true);
        if (channelLabels)
            meter->OnTextClick.Subscribe(this, &YLevelDisplayPanel::OnValueClick);
        meter->OnChange.Subscribe(&d.Changed, &YEvent<YControlEventArgs>::ForwardEventArgument);
        if (menu)
            meter->OnRightClick.Subscribe(this, &YLevelDisplayPanel::OnMenuClick);
        stack.Append(*meter);
        meter->SetVisible(i < d.ChannelLimit);
        if (d.TwoZoneColours)
        {
            meter->AddBar(d.LevelColourings[i]);
            meter->AddBar(d.PeakColourings[i]);
        }
        if (d.ThreeZoneColours)
        {
            SetPanelZones(d.LevelColourings3[i]);
            SetPanelZones(d.PeakColourings3[i]);
            meter->AddBar(d.LevelColourings3[i]);
            meter->AddBar(d.PeakColourings3[i]);
        }
    }
}
