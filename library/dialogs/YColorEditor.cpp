#include "dialogs/YColorEditor.h"

#include "controls/YCheckBox.h"
#include "controls/YColorStatic.h"
#include "controls/YEdit.h"
#include "controls/YStatic.h"
#include "controls/YTracker.h"
#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dialogs/YColorBox.h"
#include "dialogs/YColorField.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorText.h"
#include "graphics/YContentBitmap.h"
#include "graphics/YStyleInterface.h"
#include "gui/YBorderLayout.h"
#include "gui/YCaptionButton.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "styles/YCaptionItems.h"
#include "styles/YStyleLook.h"

#include <atomic>
#include <memory>

namespace
{
constexpr uint8_t ShowHelpFlag = 0x08;
constexpr int32_t GreyCount = 9;
constexpr int32_t HueCount = 10;
constexpr int32_t SwatchColumns = 2 * HueCount + 1;
constexpr int32_t SpacerWidth = 20;
constexpr int32_t TrackerMinWidth = 64;
constexpr int32_t MergedStatics = -32767;
constexpr int32_t LargeStep = 10;
const char* const ModeNames[] = {"Hue", "Saturation", "Value"};

const YHashedString ColorKey = YHashedString::Constant("color");
const YHashedString ValueKey = YHashedString::Constant("value");

YColor HSV(uint8_t h, uint8_t s, uint8_t v, uint8_t alpha)
{
    YColor colour = YColor::FromRGBA(0, 0, 0, alpha);
    HSVToRGB(colour, h, s, v);
    return colour;
}

YString AttributeText(const YDataNode& node, const YHashedString& key, const YString& fallback)
{
    const YDataNode::Attribute* entry = node.GetAttributes().Find(key);
    return entry ? entry->Value.ToText() : fallback;
}

YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

std::atomic<YColorEditor::PresetBarMaker> presetBarMaker{nullptr};
} // namespace

YColorEditor::YColorEditor(YControl* parent, const YString& identifier, const YValueBinding<YColor>& colour)
    : YPanel(parent, identifier, true), red(YValueRef<int32_t>(0), 0, 255), green(YValueRef<int32_t>(0), 0, 255),
      blue(YValueRef<int32_t>(0), 0, 255), alpha(YValueRef<int32_t>(0), 0, 255), hue(YValueRef<int32_t>(0), 0, 255),
      saturation(YValueRef<int32_t>(0), 0, 255), value(YValueRef<int32_t>(0), 0, 255), color(colour)
{
    for (YValueParameterEx* component : {&red, &green, &blue, &alpha, &hue, &saturation, &value})
        component->SetSteps(1, LargeStep);
    SetFlag(Flag::TabStop, false);
    SetFlag(Flag::SaveSubControlState, false);
    SetDisplayFlags(uint8_t(GetDisplayFlags() & ~ShowHelpFlag));

    AddCaptionButtons();
    presets.SetTarget(this, YString("ycolor"), this, YString());
    if (const PresetBarMaker maker = presetBarMaker.load(std::memory_order_acquire))
        maker(presets, *this);
    presets.OnPresetLoaded.SubscribeUnique(this, &YColorEditor::OnPresetLoaded);
    AddSwatches();
    YLayout::Create<YBorderLayout>(*this, 0, 10, 0, 0);
    AddFieldAndSliders();
    YLayout::Create<YBorderLayout>(*this, 10, 10, 10, 10);
    AddColorStatics();
}

YColorEditor::~YColorEditor()
{
    // The trackers point to the values and the radio buttons to their group: they go first.
    RemoveChildren(0);
}

void YColorEditor::SetPresetBarMaker(PresetBarMaker maker) { presetBarMaker.store(maker, std::memory_order_release); }

void YColorEditor::AddCaptionButtons()
{
    struct Button
    {
        const char* identifier;
        const char* caption;
        const char* help;
        void (YColorEditor::*handler)(YControlEventArgs&);
    };
    const Button buttons[] = {
        {"Random", "Random",
         "<name><img icon=randomize> Random</name> button generates a random color, it does not change the alpha "
         "channel.",
         &YColorEditor::OnRandom},
        {"RandomizeWithAlpha", "Random with alpha",
         "<name><img icon=randomize> Random</name> button generates a random color, it modifies alpha channel as "
         "well as all color components.",
         &YColorEditor::OnRandomWithAlpha},
    };
    for (const Button& button : buttons)
    {
        auto item = std::make_unique<YCaptionButton>(YString(button.identifier), Text(button.caption), false,
                                                     YValueBinding<uint8_t>());
        item->HelpText = YString(button.help);
        item->OnClick.Subscribe(this, button.handler);
        YCaptionItems::Add(*this, std::move(item));
    }
}

void YColorEditor::AddSwatch(YLayout& layout, YColor colour)
{
    auto* swatch = new YColorBox(this, YString(), YValueBinding<YColor>(colour), false);
    swatch->SetMinClientSize(swatch->GetMinClientWidth(), SwatchHeight);
    swatch->SetShowBackground(false);
    swatch->OnClick.Subscribe(this, &YColorEditor::OnSwatch);
    layout.Append(*swatch);
    swatches.push_back(swatch);
}

void YColorEditor::AddSwatches()
{
    YLayout& greys = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    for (int32_t i = 0; i < GreyCount; ++i)
    {
        const uint8_t level = uint8_t(i * 255 / (GreyCount - 1));
        AddSwatch(greys, YColor::FromRGBA(level, level, level));
    }
    YLayout& grid = YLayout::Create<YGridLayout>(*this, SwatchColumns);
    for (int32_t k = 4; k >= 1; --k)
    {
        const uint8_t level = uint8_t(k * 255 / 4);
        for (const uint8_t saturationLevel : {uint8_t(255), uint8_t(127)})
        {
            if (saturationLevel != 255)
            {
                auto* spacer = new YControl(this, YString());
                spacer->SetControlType(YStyleLook::Empty);
                spacer->SetMinClientSize(SpacerWidth, 1);
                spacer->SetLayoutRatio(0, 0);
                grid.Append(*spacer);
            }
            for (int32_t j = 0; j < HueCount; ++j)
                AddSwatch(grid, HSV(uint8_t(j * 255 / HueCount), saturationLevel, level, 255));
        }
    }
}

YTracker& YColorEditor::AddTracker(YLayout& grid, YValueParameterEx& target, const char* name)
{
    auto* tracker = new YTracker(this, YString(name), &target, false);
    tracker->SetMinClientSize(TrackerMinWidth, tracker->GetMinClientHeight());
    tracker->SetFlag(Flag::UseParentHelp, true);
    grid.Append(*tracker);
    sliders.push_back(tracker);
    return *tracker;
}

void YColorEditor::AddFieldAndSliders()
{
    field = new YColorField(this, YString("field"));
    field->OnChange.Subscribe(this, &YColorEditor::OnField);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Left)).Append(*field);

    YLayout& grid = YLayout::Create<YGridLayout>(*this, 2);
    const struct
    {
        const char* name;
        YValueParameterEx* target;
    } rgba[] = {{"Red", &red}, {"Green", &green}, {"Blue", &blue}, {"Alpha", &alpha}};
    for (const auto& component : rgba)
    {
        grid.Append(*new YLabel(this, YString(component.name) + YString("label"), Text(component.name)));
        AddTracker(grid, *component.target, component.name).OnChange.Subscribe(this, &YColorEditor::OnRGBA);
    }
    YValueParameterEx* const hsv[] = {&hue, &saturation, &value};
    for (int32_t index = 0; index < 3; ++index)
    {
        const char* name = ModeNames[index];
        auto* radio = new YCheckBox(this, YString(name) + YString("label"), Text(name),
                                    YValueBinding<uint8_t>(uint8_t(index == field->mode ? 1 : 0)));
        radio->SetRadioButton(true);
        radio->SetLayoutRatio(0, radio->GetLayoutRatioY());
        modeButtons.Add(*radio);
        radio->OnChange.Subscribe(this, &YColorEditor::OnModeChanged);
        grid.Append(*radio);
        AddTracker(grid, *hsv[index], name).OnChange.Subscribe(this, &YColorEditor::OnHSV);
    }

    hexEdit = new YEdit(this, YString("hex"), YString(), true);
    hexEdit->OnEnter.Subscribe(this, &YColorEditor::OnHex);
    AttachLabel(*this, Text("Hex"), *hexEdit);
}

void YColorEditor::AddColorStatics()
{
    YLayout& row = YLayout::Create<YStackLayout>(*this, int32_t(YStackLayout::Horizontal));
    row.SetLayoutSpace(MergedStatics);
    for (const char* name : {"ColorBox", "ColorBoxPrevious"})
    {
        auto* patch = new YColorStatic(this, YString(name));
        patch->ownColor = color.Get();
        patch->SetLayoutBorder(0, 0);
        row.Append(*patch);
        (colorBox ? previousBox : colorBox) = patch;
    }
    previousBox->link = true;
    previousBox->OnClick.Subscribe(this, &YColorEditor::OnPrevious);
}

void YColorEditor::TakeHSV(YColor colour, uint8_t& h, uint8_t& s, uint8_t& v)
{
    uint8_t hh = 0, ss = 0, vv = 0;
    RGBToHSV(colour, hh, ss, vv);
    v = vv;
    if (vv != 0)
        s = ss;
    if (ss != 0)
        h = hh;
}

void YColorEditor::SetColor(const YValueBinding<YColor>& given, bool updateField, bool setPrevious)
{
    color.Assign(given);
    const YColor colour = color.Get();
    red.SetValue(colour.GetRed());
    green.SetValue(colour.GetGreen());
    blue.SetValue(colour.GetBlue());
    alpha.SetValue(colour.GetAlpha());
    uint8_t h = uint8_t(hue.GetValue()), s = uint8_t(saturation.GetValue()), v = uint8_t(value.GetValue());
    TakeHSV(colour, h, s, v);
    hue.SetValue(h);
    saturation.SetValue(s);
    value.SetValue(v);
    for (YTracker* tracker : sliders)
        tracker->Actualise();
    if (updateField)
    {
        field->H = h;
        field->S = s;
        field->V = v;
        TakeHSV(colour, field->H, field->S, field->V);
        field->UpdateBar();
        field->UpdateField();
        field->Invalidate();
    }
    hexEdit->SetText(ColorToHexText(colour));
    colorBox->ownColor = colour;
    colorBox->Invalidate();
    if (setPrevious)
    {
        previousBox->ownColor = colour;
        previousBox->Invalidate();
    }
    Invalidate();
}

YColor YColorEditor::GetValuesColor() const
{
    return YColor::FromRGBA(uint8_t(red.GetValue()), uint8_t(green.GetValue()), uint8_t(blue.GetValue()),
                            uint8_t(alpha.GetValue()));
}

void YColorEditor::PostChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

YColor YColorEditor::DrawRandomColor(bool withAlpha)
{
    const uint32_t first = YSharedRandom::Draw();
    const uint32_t second = YSharedRandom::Draw();
    const uint32_t third = YSharedRandom::Draw();
    const uint32_t fourth = YSharedRandom::Draw();
    return YColor::FromRGBA(uint8_t(fourth), uint8_t(third), uint8_t(second),
                            withAlpha ? uint8_t(first) : uint8_t(alpha.GetValue()));
}

void YColorEditor::OnRandom(YControlEventArgs& /*args*/)
{
    SetColor(DrawRandomColor(false), true, false);
    PostChange();
}

void YColorEditor::OnRandomWithAlpha(YControlEventArgs& /*args*/)
{
    SetColor(DrawRandomColor(true), true, false);
    PostChange();
}

void YColorEditor::OnSwatch(YControlPointArgs& args)
{
    if (auto* swatch = dynamic_cast<YColorBox*>(args.Control))
        SetColor(swatch->GetColor(), true, false);
    PostChange();
}

void YColorEditor::OnField(YControlEventArgs& /*args*/)
{
    hue.SetValue(field->H);
    saturation.SetValue(field->S);
    value.SetValue(field->V);
    SetColor(HSV(field->H, field->S, field->V, uint8_t(alpha.GetValue())), false, false);
    PostChange();
}

void YColorEditor::OnRGBA(YControlEventArgs& /*args*/)
{
    SetColor(GetValuesColor(), true, false);
    PostChange();
}

void YColorEditor::OnHSV(YControlEventArgs& /*args*/)
{
    SetColor(HSV(uint8_t(hue.GetValue()), uint8_t(saturation.GetValue()), uint8_t(value.GetValue()),
                 uint8_t(alpha.GetValue())),
             true, false);
    PostChange();
}

void YColorEditor::OnHex(YControlEventArgs& /*args*/)
{
    SetColor(ParseColorHex(hexEdit->GetText()), true, false);
    PostChange();
}

void YColorEditor::OnPrevious(YControlPointArgs& /*args*/)
{
    SetColor(previousBox->ownColor, true, false);
    PostChange();
}

void YColorEditor::OnPresetLoaded(YControlEventArgs& /*args*/) { PostChange(); }

void YColorEditor::TakeModeFromButtons()
{
    const YPointerArray<YCheckBox>& members = modeButtons.GetMembers();
    for (int32_t index = 0; index < members.GetCount(); ++index)
        if (members[index]->GetState() == YCheckBox::Checked)
            field->mode = index;
    field->UpdateBar();
    field->UpdateField();
    field->Invalidate();
}

void YColorEditor::OnModeChanged(YControlEventArgs& /*args*/) { TakeModeFromButtons(); }

bool YColorEditor::GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* /*parent*/)
{
    const YColor colour = ParseColorHex(AttributeText(preset, ValueKey, YString()));
    YStyleInterface& look = GetLook();
    YContentBitmap::Show(content, look.ScaleX(PresetSwatchWidth), look.ScaleY(PresetSwatchHeight)).Fill(colour);
    return true;
}

bool YColorEditor::SaveAsPreset(YDataNode& preset, int32_t /*index*/, YControl* /*parent*/, bool /*quiet*/,
                                const YString& /*proposedName*/)
{
    preset.SetAttribute(ValueKey, YVariant(ColorToHexText(GetColor())));
    return true;
}

bool YColorEditor::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    SetColor(ParseColorHex(AttributeText(settings, ValueKey, YString())), true, false);
    return true;
}

void YColorEditor::LoadProperties(const YDataNode& element)
{
    YPanel::LoadProperties(element);
    if (element.GetAttributes().Find(ColorKey))
        SetColor(ParseColorHex(AttributeText(element, ColorKey, YString())), true, true);
}

void YColorEditor::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    YStyleInterface& look = GetLook();
    contentWidth = look.ScaleX(ContentExtent);
    contentHeight = look.ScaleY(ContentExtent);
}

void YColorEditor::NotifyChange() { PostChange(); }

bool YColorEditor::StoreState(YDataNode& node)
{
    YPanel::StoreState(node);
    node.SetAttribute(ColorKey, YVariant(ColorToHexText(GetValuesColor())));
    return true;
}

void YColorEditor::LoadState(YDataNode& node)
{
    YPanel::LoadState(node);
    if (!HasFlag(Flag::SaveSubControlState))
        return;
    SetColor(ParseColorHex(AttributeText(node, ColorKey, ColorToHexText(GetColor()))), true, true);
    TakeModeFromButtons();
}
