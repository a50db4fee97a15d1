#pragma once

#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"
#include "gui/YAttachmentTable.h"
#include "gui/YControl.h"
#include "gui/YHelpExporter.h"
#include "gui/YValueBinding.h"
#include "window/YControlEventArgs.h"

#include <cstdint>
#include <limits>
#include <vector>

// The description of one button of a window's caption panel (presets, previous, next,
// random, copy, paste, enable, wrap...). Its owner fills it in and hands it to the window
// control; the caption panel makes a button from it and keeps the two connected, and the
// window's stored state keeps the switched state of a switchable description.
class YCaptionButton : public YEventSubscriber
{
public:
    // The switches of the first flag byte.
    enum Flags : uint8_t
    {
        Visible = 0x01,
        Enabled = 0x02,
        MousePassesThrough = 0x04,
        NoBackground = 0x08,     // neither background nor highlight is painted
        FollowsPanelEnabling = 0x10,
        Switchable = 0x20,       // its switched state is saved with the window's state
        SwitchOnClick = 0x40,
        NestedHelp = 0x80        // the help export nests the button's help in the window's page
    };
    // The switches of the second flag byte.
    enum MoreFlags : uint8_t
    {
        AutomaticMinimumSize = 0x01,
        InvertedLook = 0x02,
        GapAfter = 0x04,         // an 8-unit gap follows when the panel asks for gaps
        Unswitchable = 0x08,
        ShowSwitchedContent = 0x10,
        ShowWideContent = 0x20,  // when it fits
        OpaqueText = 0x40        // text alpha 255 instead of 180
    };
    static constexpr uint8_t DefaultFlags = Visible | Enabled | FollowsPanelEnabling | SwitchOnClick | NestedHelp;

    // A toggle description is switchable; its switched state is a copy of the given
    // binding (bound to the same variable, or holding its value).
    YCaptionButton(const YString& identifier, const YItemContentRef& caption, bool toggle,
                   const YValueBinding<uint8_t>& switchedState);
    ~YCaptionButton() override = default;

    // Sorts the descriptions by Order, ascending; equal orders keep their order in the list.
    static void SortByOrder(std::vector<YCaptionButton*>& list);

    YString Identifier;
    YString HelpText;
    YItemContentRef Caption;
    YItemContentRef SwitchedContent = YItemContentRef::MakeNew();
    YItemContentRef AlternateContent = YItemContentRef::MakeNew();
    YItemContentRef WideContent = YItemContentRef::MakeNew();
    YValueBinding<uint8_t> SwitchedState;
    YValueBinding<uint8_t> AlternateFlag{0};
    uint8_t Flags1;
    uint8_t Flags2 = AutomaticMinimumSize;
    // The panel shows its buttons sorted by it, ascending.
    int8_t Order = 0;
    YColor Colour = YColor(0x00808080);
    int32_t LayoutRatio = 0;
    int32_t MinWidth = 0;
    int32_t MaxWidth = std::numeric_limits<int32_t>::max();
    // Where the caption panel keeps what it made for the description.
    YAttachmentTable<8> UserData;
    // The button the caption panel made from the description; none before.
    YControl* CreatedButton = nullptr;

    // Runs when the created button is clicked.
    YEvent<YControlEventArgs> OnClick;
    // What the created button's event hook carries, forwarded.
    YEvent<YControlEventHookArgs> OnControlEvent;
    // Run at once by the help export after the item's help (Control: the captioned control).
    YEvent<YHelpExportArgs> OnHelpExport;
};
