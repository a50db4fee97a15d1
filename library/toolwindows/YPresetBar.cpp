#include "toolwindows/YPresetBar.h"

#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetBarCaptionButton.h"
#include "toolwindows/YPresetWindowView.h"
#include "toolwindows/YPresetsCaptionButton.h"

#include <memory>

namespace
{
using Action = YPresetBarCaptionButton::Action;

struct BarButtonKind
{
    const char* identifier;
    int32_t icon;
    int8_t order;
    Action action;
    const char* help; // none: no help text
};

constexpr BarButtonKind Previous{"Previous", 9, -99, Action::Previous,
                                 "<name><img icon=lefttriangle> Left arrow</name> button loads the previous preset."};
constexpr BarButtonKind Next{"Next", 8, -98, Action::Next,
                             "<name><img icon=righttriangle> Right arrow</name> button loads the next preset."};
constexpr BarButtonKind Random{"Random", 112, -97, Action::Random,
                               "<name><img icon=randomize> Randomize</name> button loads a random preset."};
constexpr BarButtonKind Save{"Save", 36, -96, Action::Save,
                             "<name><img icon=save> Save</name> button replaces the current preset."};
constexpr BarButtonKind Create{"Create", 12, -95, Action::Create, nullptr};
constexpr BarButtonKind Copy{"Copy", 63, -91, Action::Copy,
                             "<name><img icon=clipboardcopy> Copy</name> button copies the settings onto the system "
                             "clipboard."};
constexpr BarButtonKind Paste{"Paste", 64, -91, Action::Paste,
                              "<name><img icon=clipboardpaste> Paste</name> button loads the settings from the system "
                              "clipboard."};

constexpr BarButtonKind GenerateRandom{"Random", 112, -90, Action::GenerateRandom,
                                       "<name><img icon=randomize> Random</name> button generates random settings "
                                       "using the existing presets."};

constexpr const char* PresetsHelp =
    "<name><img icon=presets /> Presets</name> button displays a window where you can load and manage available "
    "presets. Hold <control>Ctrl</control> when clicking to load a random preset instead.";

constexpr int32_t NameStretch = 100;
constexpr int32_t NameMaxWidth = 320;

YCaptionButton& AddButton(YPresetManager& manager, YControl& parent, const BarButtonKind& kind)
{
    auto button = std::make_unique<YPresetBarCaptionButton>(manager, YString(kind.identifier), kind.icon, kind.action);
    button->Order = kind.order;
    if (kind.help)
        button->HelpText = YString(kind.help);
    return YCaptionItems::Add(parent, std::move(button));
}

void SetGapAfter(YCaptionButton& button) { button.Flags2 |= YCaptionButton::GapAfter; }
} // namespace

YPresetsCaptionButton* CreatePresetBar(YPresetManager& manager, YControl& parent, int32_t nameMode, bool menuFirst,
                                       bool withRandom, bool withArrows)
{
    YPresetWindowView::Link();
    manager.ShowPresetName = nameMode > 0;
    auto made = std::make_unique<YPresetsCaptionButton>(manager, menuFirst);
    YPresetsCaptionButton& presets = *made;
    presets.Order = -100;
    manager.SetNameButton(&presets);
    presets.OnDestroyed.Subscribe(&manager, &YPresetManager::ForgetPresetBar);
    if (nameMode > 0)
    {
        const YString& name = manager.GetCurrentPreset().Name;
        presets.AlternateContent = YItemContentRef::MakeTextWithIcon(name.IsEmpty() ? YString("Presets") : name,
                                                                     YPresetsCaptionButton::PresetsIcon);
        presets.AlternateFlag.Set(1);
        presets.LayoutRatio = NameStretch;
        presets.MaxWidth = NameMaxWidth;
    }
    presets.HelpText = YString(PresetsHelp);
    YCaptionButton* last = &YCaptionItems::Add(parent, std::move(made));
    if (withArrows)
    {
        AddButton(manager, parent, Previous);
        last = &AddButton(manager, parent, Next);
    }
    if (withRandom)
        last = &AddButton(manager, parent, Random);
    if (withArrows && nameMode > 0 && ExtendedPresetTools)
    {
        AddButton(manager, parent, Save);
        last = &AddButton(manager, parent, Create);
    }
    SetGapAfter(*last);
    return &presets;
}

void CreateClipboardButtons(YPresetManager& manager, YControl& parent)
{
    AddButton(manager, parent, Copy);
    SetGapAfter(AddButton(manager, parent, Paste));
}

YCaptionButton* CreateRandomButton(YPresetManager& manager, YControl& parent, bool withCaption, bool subscribe)
{
    BarButtonKind kind = GenerateRandom;
    if (!subscribe)
        kind.action = Action::None;
    YCaptionButton& random = AddButton(manager, parent, kind);
    if (withCaption)
        random.Caption = YItemContentRef::MakeText(YString("Random"), YItemContent::CenteredItem);
    SetGapAfter(random);
    return &random;
}
