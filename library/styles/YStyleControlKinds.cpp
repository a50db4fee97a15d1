/*
 * Fills the structures of all control kinds from a style definition and answers which structure
 * stands for a control type. Load runs five steps over the same root node; where a kind may be
 * missing, a reference pointer is first set to its fallback and moved to the kind's own structure
 * once that has been read. The getters go through these pointers, so callers need not know whether
 * a fallback is in use. GetLookSources hands out addresses of members picked by the pointers, so
 * its result belongs to the latest Load and should be fetched again after another one.
 */
#include "styles/YStyleControlKinds.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YResourceLibrary.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleNamedValues.h"
#include "styles/YStyleResources.h"

#include <tuple>
#include <utility>

namespace
{
// Adds an empty node when the root has none, so the result can be dereferenced and the reader
// falls back to its defaults. This changes the definition tree.
YDataNode& Kind(YDataNode& root, const char* name)
{
    return *root.GetOrAddSubItem(YString(name));
}

// Adds nothing and returns null for a missing kind, which is what lets the callers choose a
// fallback.
YDataNode* FindKind(YDataNode& root, const char* name)
{
    return root.FindSubItem(YString(name));
}

// Whether a present variant element asks to be used.
YDataNode* FindEnabledVariant(YDataNode& root, const char* name)
{
    // An absent "enabled" reads as 0, so a variant that is present but does not say so is ignored.
    YDataNode* const node = FindKind(root, name);
    return node && ReadStyleInt(*node, YHashedString("enabled"), 0) != 0 ? node : nullptr;
}

// The order must match the places after "on its own": entry i belongs to index i + 1 of the kinds
// arrays.
const char* const RotatorVariantNames[3] = {"rotatorincontrol", "rotatorindisplay", "rotatorineditor"};
const char* const KnobVariantNames[3] = {"knobincontrol", "knobindisplay", "knobineditor"};
} // namespace

void YStyleControlKinds::Load(YDataNode& root, const YStyleElementLoader& loader, const YStyleResources& resources)
{
    LoadBackgrounds(root, loader);
    LoadButtonsAndTrackers(root, loader);
    LoadKnobs(root, loader);
    LoadBarsAndIcons(root, loader, resources);
    LoadItemsAndSplitter(root, loader);
}

void YStyleControlKinds::LoadBackgrounds(YDataNode& root, const YStyleElementLoader& loader)
{
    // The pairs hold pointers to the members, so the copies made by the loop still load the real
    // structures.
    for (auto [kind, name] : {std::pair{&window, "window"}, std::pair{&panel, "panel"}, std::pair{&control, "control"}})
    {
        kind->Clear();
        kind->Load(Kind(root, name), loader);
    }
    // Display and editor fall back to the control's structure when the definition has none.
    for (auto [kind, reference, name] :
         {std::tuple{&display, &displayKind, "display"}, std::tuple{&editor, &editorKind, "editor"}})
    {
        // The reference goes to the control before the lookup and changes only after a complete
        // load. If the reader throws, it still points to the control and not to a half-read
        // structure.
        kind->Clear();
        *reference = &control;
        if (YDataNode* const node = FindKind(root, name))
        {
            kind->Load(*node, loader);
            *reference = kind;
        }
    }
    edit.Clear();
    edit.Load(Kind(root, "edit"), loader);
    // Value and selector fall back to the edit's image.
    for (auto [element, reference, name] :
         {std::tuple{&value, &valueKind, "value"}, std::tuple{&selector, &selectorKind, "selector"}})
    {
        // The same order as for display and editor: cleared, pointed at the edit's background, and
        // moved to its own element only after that has been read.
        element->Clear();
        *reference = &edit.base;
        if (YDataNode* const node = FindKind(root, name))
        {
            loader.Load(*element, *node, YStyleElementState::LoadOversampledOnly);
            *reference = element;
        }
    }
    menu.Clear();
    menu.Load(Kind(root, "menu"), loader);
}

void YStyleControlKinds::LoadButtonsAndTrackers(YDataNode& root, const YStyleElementLoader& loader)
{
    for (auto [kind, name] : {std::pair{&button, "button"}, std::pair{&captionButton, "captionbutton"}})
    {
        kind->Clear();
        kind->Load(Kind(root, name), loader);
    }
    for (auto [kind, name] : {std::pair{&radioButton, "radiobutton"}, std::pair{&checkBox, "checkbox"}})
    {
        kind->Clear();
        kind->Load(Kind(root, name), loader);
    }
    tracker.Clear();
    tracker.Load(Kind(root, "tracker"), loader);
    vtracker.Clear();
    // The "vtracker" node may be null here, so the "tracker" node is handed over as a second
    // source.
    vtracker.LoadVertical(FindKind(root, "vtracker"), Kind(root, "tracker"), loader);
    progressBar.Clear();
    progressBar.Load(Kind(root, "progressbar"), loader);
}

void YStyleControlKinds::LoadKnobs(YDataNode& root, const YStyleElementLoader& loader)
{
    // Bundles the members of knobs and rotators, so that one loop body loads both families; the
    // references and pointers lead straight to the members of this object.
    struct Family
    {
        YStyleKnobElement& base;
        YStyleKnobElement* variants;
        YStyleKnobElement** kinds;
        const char* name;
        const char* const* variantNames;
        bool rotatorMode;
    };
    for (const Family& family : {Family{knob, knobVariants, knobKinds, "knob", KnobVariantNames, false},
                                 Family{rotator, rotatorVariants, rotatorKinds, "rotator", RotatorVariantNames, true}})
    {
        family.base.Clear();
        family.base.Load(Kind(root, family.name), loader, family.rotatorMode);
        family.kinds[YStyleControlPainter::KnobOnItsOwn] = &family.base;
        // A variant is used only when the definition has it and enables it.
        for (int32_t i = 0; i < 3; ++i)
        {
            YStyleKnobElement& variant = family.variants[i];
            variant.Clear();
            // Pointing to the base first drops a variant left from an earlier load. With i = 1,
            // "knobindisplay" fills variants[1] and, if enabled, takes over kinds[2]; otherwise
            // kinds[2] stays at the base.
            family.kinds[i + 1] = &family.base;
            if (YDataNode* const node = FindEnabledVariant(root, family.variantNames[i]))
            {
                variant.Load(*node, loader, family.rotatorMode);
                family.kinds[i + 1] = &variant;
            }
        }
    }
}

void YStyleControlKinds::LoadBarsAndIcons(YDataNode& root, const YStyleElementLoader& loader, const YStyleResources& resources)
{
    for (auto [kind, name] : {std::pair{&hScrollBar, "hscrollbar"}, std::pair{&vScrollBar, "vscrollbar"}})
    {
        kind->Clear();
        kind->Load(Kind(root, name), loader);
    }
    for (auto [kind, name] : {std::pair{&tabSet, "tabset"}, std::pair{&menuBar, "menubar"}})
    {
        kind->Clear();
        kind->Load(Kind(root, name), loader);
    }
    // The required icon names come first: a missing one leaves the icons as they were.
    YDataNode& node = Kind(root, "controlcheckbox");
    // When one of these throws, the scroll bars, tab set and menu bar above have already been
    // replaced.
    const YString names[3] = {node.GetRequiredAttribute(YHashedString("iconon")).ToText(),
                              node.GetRequiredAttribute(YHashedString("iconoff")).ToText(),
                              node.GetRequiredAttribute(YHashedString("icongrayed")).ToText()};
    YAlphaMask* const icons[3] = {&checkIcons.on, &checkIcons.off, &checkIcons.grayed};
    // Without a library the masks are emptied to size 0, so that no icons of an earlier load stay
    // behind.
    for (int32_t i = 0; i < 3; ++i)
        if (YResourceLibrary* const library = loader.GetContext().library)
            resources.LoadStyleMask(*library, *icons[i], names[i], true);
        else
            icons[i]->SetSize(0, 0);
    checkIcons.alpha = uint8_t(ReadStyleInt(node, YHashedString("alpha"), 255));
}

void YStyleControlKinds::LoadItemsAndSplitter(YDataNode& root, const YStyleElementLoader& loader)
{
    // Clears and reads two elements that are children of one node. Missing children are added
    // empty, so both elements lose their old content in any case.
    const auto loadPair = [&loader](YDataNode& node, YStyleElement& first, const char* firstName,
                                    YStyleElement& second, const char* secondName) {
        first.Clear();
        loader.Load(first, Kind(node, firstName), YStyleElementState::LoadOversampledOnly);
        second.Clear();
        loader.Load(second, Kind(node, secondName), YStyleElementState::LoadOversampledOnly);
    };
    loadPair(Kind(root, "listcontrol"), listItems.selector, "selector", listItems.selectedItem, "selecteditem");
    // This is the same "menu" node that LoadBackgrounds reads for the menu's frame; here only its
    // two item children are used.
    loadPair(Kind(root, "menu"), menuItems.selector, "selector", menuItems.selectedItem, "selecteditem");
    YDataNode& treeNode = Kind(root, "treecontrol");
    tree.invertLineColor = ReadStyleInt(treeNode, YHashedString("invertlinecolor"), 0) != 0;
    tree.parentCrossOffset = ReadStyleInt(treeNode, YHashedString("parentcrossoffset"), 3);
    loadPair(Kind(root, "splitter"), splitterVertical, "vimage", splitterHorizontal, "himage");
}

// Pairs each control type with the element that gives its look and the element that gives its
// frame. Display, editor, value and selector go through the fallback pointers, so this must run
// after Load.
YStyleLooks::Sources YStyleControlKinds::GetLookSources() const
{
    YStyleLooks::Sources sources{};
    const auto same = [](const YStyleElement& element) { return YStyleLooks::Source{&element, &element}; };
    sources[YStyleLook::Window] = same(window.base);
    sources[YStyleLook::Panel] = same(panel.base);
    sources[YStyleLook::Control] = same(control.base);
    sources[YStyleLook::Display] = same(displayKind->base);
    sources[YStyleLook::Editor] = same(editorKind->base);
    sources[YStyleLook::Button] = same(button.image);
    sources[YStyleLook::CaptionButton] = same(captionButton.image);
    sources[YStyleLook::CheckBox] = same(checkBox.image);
    // Trackers and knobs show their value button when they have one, in the frame of their image.
    const auto valued = [](const YStyleElement& image, const YStyleElement& valueButton, bool hasValueButton) {
        // A tracker with its value button enabled yields the button as element and the tracker's
        // image as frame; without it the image serves as both.
        return YStyleLooks::Source{hasValueButton ? &valueButton : &image, &image};
    };
    sources[YStyleLook::Tracker] = valued(tracker.image, tracker.valuebutton, tracker.enablevaluebutton);
    sources[YStyleLook::VTracker] = valued(vtracker.image, vtracker.valuebutton, vtracker.enablevaluebutton);
    sources[YStyleLook::ProgressBar] =
        valued(progressBar.image, progressBar.valuebutton, progressBar.enablevaluebutton);
    // Rotator and knob use the base structures here, because the place of a control is not known
    // per type; variants are reached through GetKnob.
    sources[YStyleLook::Rotator] = valued(rotator.main, rotator.valueButton, rotator.enableValueButton != 0);
    sources[YStyleLook::Knob] = valued(knob.main, knob.valueButton, knob.enableValueButton != 0);
    sources[YStyleLook::HScrollBar] = same(hScrollBar.image);
    sources[YStyleLook::VScrollBar] = same(vScrollBar.image);
    sources[YStyleLook::Edit] = same(edit.base);
    sources[YStyleLook::Switcher] = same(*valueKind);
    sources[YStyleLook::Value] = same(*valueKind);
    sources[YStyleLook::Selector] = same(*selectorKind);
    // Tab set and menu bar take their look from the selected item but their frame from the bar's
    // image.
    sources[YStyleLook::TabSet] = {&tabSet.selecteditem, &tabSet.image};
    sources[YStyleLook::Menu] = same(menu.base);
    sources[YStyleLook::MenuBar] = {&menuBar.selecteditem, &menuBar.image};
    return sources;
}

int32_t YStyleControlKinds::GetCheckWidening() const
{
    // Measured from the check box's "on" mark in its normal state; the radio button's own marks do
    // not count.
    return YStyleLooks::GetCheckColumnWidening(checkBox.on.states[YStyleElement::Normal].rectangle.width,
                                               checkBox.contentspace);
}

// Callers must handle null for the types not listed. Display and editor may return the control's
// structure, so a change made through the result can affect several kinds.
YStyleCaptionElement* YStyleControlKinds::GetBackground(int32_t type)
{
    switch (type)
    {
    case YStyleLook::Window:
        return &window;
    case YStyleLook::Panel:
        return &panel;
    case YStyleLook::Control:
        return &control;
    case YStyleLook::Display:
        return displayKind;
    case YStyleLook::Editor:
        return editorKind;
    case YStyleLook::Edit:
        return &edit;
    case YStyleLook::Menu:
        return &menu;
    default:
        return nullptr;
    }
}

// Any type other than Rotator is taken as a knob, and the place is used as an index unchecked, so
// it must be one of the four places.
YStyleKnobElement& YStyleControlKinds::GetKnob(int32_t type, YStyleControlPainter::KnobPlace place)
{
    return *(type == YStyleLook::Rotator ? rotatorKinds : knobKinds)[place];
}
