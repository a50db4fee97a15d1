#pragma once

#include "graphics/YAlphaMask.h"
#include "styles/YStyleButtonElement.h"
#include "styles/YStyleCaptionElement.h"
#include "styles/YStyleCheckElement.h"
#include "styles/YStyleControlPainter.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleItemBarElement.h"
#include "styles/YStyleKnobElement.h"
#include "styles/YStyleLook.h"
#include "styles/YStyleScrollBarElement.h"
#include "styles/YStyleTrackerElement.h"

#include <cstdint>

class YDataNode;
class YStyleElementLoader;
class YStyleResources;

// The control kinds of a textured style: one structure per kind element of the style
// definition ("window" ... "splitter"), the variants and fallbacks that stand in for
// kinds the definition leaves out, and the look sources of every control type.
//
// The fallback references point into the object itself: it is neither copied nor moved.
class YStyleControlKinds
{
public:
    // The "controlcheckbox" icons of list and tree rows.
    struct CheckIcons
    {
        YAlphaMask on;
        YAlphaMask off;
        YAlphaMask grayed;
        uint8_t alpha = 255;
    };
    // The list-control and menu item elements.
    struct ItemElements
    {
        YStyleElement selector;
        YStyleElement selectedItem;
    };
    // The "treecontrol" values.
    struct TreeValues
    {
        bool invertLineColor = false;
        int32_t parentCrossOffset = 3;
    };

    YStyleControlKinds() = default;
    YStyleControlKinds(const YStyleControlKinds&) = delete;
    YStyleControlKinds& operator=(const YStyleControlKinds&) = delete;

    // Reads every kind element of the definition's root, in the definition's order, each
    // structure reset first; kinds that are read without a presence test and that the
    // root lacks are added to it empty. Throws what the readers throw (a "controlcheckbox"
    // without "iconon", "iconoff" or "icongrayed" among them): the structures read before
    // keep their new content, the later ones their old. The check icons are read from the
    // loader's library as masks scaled by the resources' zoom.
    void Load(YDataNode& root, const YStyleElementLoader& loader, const YStyleResources& resources);

    // The element and the frame element of every control type's look.
    YStyleLooks::Sources GetLookSources() const;
    // How much the check box's look widens for its check column.
    int32_t GetCheckWidening() const;

    // The background structure of a framed type (window, panel, control, display, editor,
    // edit, menu; display and editor with their fallback); null for other types.
    YStyleCaptionElement* GetBackground(int32_t type);
    // The knob or rotator structure (by the control type) for its place.
    YStyleKnobElement& GetKnob(int32_t type, YStyleControlPainter::KnobPlace place);
    // The value element ("switcher" and "value") and the selector element, with their
    // fallback to the "image" of "edit".
    YStyleElement& GetValue() { return *valueKind; }
    YStyleElement& GetSelector() { return *selectorKind; }

    YStyleCaptionElement window;
    YStyleCaptionElement panel;
    YStyleCaptionElement control;
    YStyleCaptionElement menu;
    YStyleCaptionElement edit;
    YStyleCaptionElement display;
    YStyleCaptionElement editor;
    YStyleElement value;
    YStyleElement selector;
    YStyleButtonElement button;
    YStyleButtonElement captionButton;
    YStyleCheckElement checkBox;
    YStyleCheckElement radioButton;
    YStyleTrackerElement tracker;
    YStyleTrackerElement vtracker;
    YStyleTrackerElement progressBar;
    YStyleKnobElement rotator;
    YStyleKnobElement knob;
    // The variants by place: in control, in display, in editor.
    YStyleKnobElement rotatorVariants[3];
    YStyleKnobElement knobVariants[3];
    YStyleScrollBarElement hScrollBar;
    YStyleScrollBarElement vScrollBar;
    YStyleItemBarElement tabSet;
    YStyleItemBarElement menuBar;
    CheckIcons checkIcons;
    ItemElements listItems;
    ItemElements menuItems;
    TreeValues tree;
    YStyleElement splitterVertical;
    YStyleElement splitterHorizontal;

private:
    // The steps of Load, in the definition's order: the backgrounds with "value" and
    // "selector" ("window" to "menu"), "button" to "progressbar", the knobs and rotators,
    // the scroll bars, tab set, menu bar and "controlcheckbox", and the items of lists and
    // menus, the tree values and the splitter.
    void LoadBackgrounds(YDataNode& root, const YStyleElementLoader& loader);
    void LoadButtonsAndTrackers(YDataNode& root, const YStyleElementLoader& loader);
    void LoadKnobs(YDataNode& root, const YStyleElementLoader& loader);
    void LoadBarsAndIcons(YDataNode& root, const YStyleElementLoader& loader, const YStyleResources& resources);
    void LoadItemsAndSplitter(YDataNode& root, const YStyleElementLoader& loader);

    YStyleCaptionElement* displayKind = &control;
    YStyleCaptionElement* editorKind = &control;
    YStyleElement* valueKind = &value;
    YStyleElement* selectorKind = &selector;
    // Indexed by place: on its own, in control, in display, in editor.
    YStyleKnobElement* rotatorKinds[4] = {&rotator, &rotator, &rotator, &rotator};
    YStyleKnobElement* knobKinds[4] = {&knob, &knob, &knob, &knob};
};
