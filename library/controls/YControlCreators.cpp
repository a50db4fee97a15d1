#include "controls/YControlCreators.h"

#include "controls/YButton.h"
#include "controls/YCheckBox.h"
#include "controls/YComboEdit.h"
#include "controls/YEdit.h"
#include "controls/YKnob.h"
#include "controls/YMenuBar.h"
#include "controls/YPanel.h"
#include "controls/YProgressBar.h"
#include "controls/YRepeatButton.h"
#include "controls/YScrollBar.h"
#include "controls/YSelector.h"
#include "controls/YSplitter.h"
#include "controls/YStatic.h"
#include "controls/YSwitcher.h"
#include "controls/YTabSet.h"
#include "controls/YTextListBox.h"
#include "controls/YTracker.h"
#include "controls/YTreeControl.h"
#include "controls/YVTracker.h"
#include "controls/YValueButton.h"
#include "controls/YZoomer.h"
#include "gui/YControlFactory.h"
#include "gui/YDescribedControlCreator.h"

#include <memory>

namespace
{
// The looks that creators give, where the class's constructor gives another.
constexpr int32_t DisplayLook = 5;
constexpr int32_t EditorLook = 6;
constexpr int32_t RotatorLook = 13;
constexpr int32_t RotatorFont = 4; // "large1"
constexpr int32_t MultiLineEditRows = 5;
// The text flags of a static's new content: one line, or lines that may wrap; both
// centred vertically.
constexpr YTextFlags SingleLineContent = YItemContent::CenteredItem;
constexpr YTextFlags WrappingContent = 8;

YItemContentRef EmptyContent(YTextFlags flags) { return YItemContentRef::MakeText(YString(), flags); }

YControl* MakeControl(YControl& parent) { return new YControl(&parent, YString()); }
YControl* MakePanel(YControl& parent) { return new YPanel(&parent, YString(), true); }
YControl* MakeDisplay(YControl& parent)
{
    YControl* control = MakeControl(parent);
    control->SetControlType(DisplayLook);
    return control;
}
YControl* MakeEditor(YControl& parent)
{
    YControl* control = MakeControl(parent);
    control->SetControlType(EditorLook);
    return control;
}
// An unframed panel: paints nothing and uses its parent's help.
YControl* MakeContainer(YControl& parent) { return new YPanel(&parent, YString(), false); }
YControl* MakeStatic(YControl& parent) { return new YStatic(&parent, YString(), EmptyContent(SingleLineContent), false); }
YControl* MakeLabel(YControl& parent) { return new YLabel(&parent, YString(), EmptyContent(SingleLineContent)); }
YControl* MakeMultiLineStatic(YControl& parent)
{
    YControl* control = new YStatic(&parent, YString(), EmptyContent(WrappingContent), false);
    control->SetLayoutRatio(100, 100);
    return control;
}
YControl* MakeButton(YControl& parent) { return new YButton(&parent, YString(), YItemContentRef::MakeNew()); }
YControl* MakeRepeatButton(YControl& parent)
{
    return new YRepeatButton(&parent, YString(), EmptyContent(SingleLineContent));
}
YControl* MakeCheckBox(YControl& parent) { return new YCheckBox(&parent, YString(), EmptyContent(SingleLineContent)); }
YControl* MakeComboEdit(YControl& parent) { return new YComboEdit(&parent, YString(), YString()); }
YControl* MakeEdit(YControl& parent) { return new YEdit(&parent, YString(), YString(), true); }
YControl* MakeMultiLineEdit(YControl& parent)
{
    auto* edit = new YEdit(&parent, YString(), YString(), true);
    edit->SetMultiLine(true);
    edit->SetRows(MultiLineEditRows);
    edit->SetLayoutRatio(edit->GetLayoutRatioX(), 100);
    return edit;
}
YControl* MakeTabSet(YControl& parent) { return new YTabSet(&parent, YString(), true); }
// The list of text rows, which loads the element's "item" rows and "checkboxes".
YControl* MakeListBox(YControl& parent) { return new YTextListBox(&parent, YString()); }
YControl* MakeTreeControl(YControl& parent) { return new YTreeControl(&parent, YString()); }
YControl* MakeMenuBar(YControl& parent) { return new YMenuBar(&parent, YString()); }
YControl* MakeProgressBar(YControl& parent) { return new YProgressBar(&parent, YString()); }
YControl* MakeScrollBar(YControl& parent) { return new YScrollBar(&parent, YString(), YScrollBar::Vertical, 0, 100, 0, 10); }
YControl* MakeTracker(YControl& parent) { return new YTracker(&parent, YString()); }
YControl* MakeVTracker(YControl& parent) { return new YVTracker(&parent, YString()); }
YControl* MakeRotator(YControl& parent)
{
    YControl* knob = new YKnob(&parent, YString());
    knob->SetControlType(RotatorLook);
    knob->SetFont(RotatorFont);
    return knob;
}
YControl* MakeKnob(YControl& parent) { return new YKnob(&parent, YString()); }
YControl* MakeValueButton(YControl& parent) { return new YValueButton(&parent, YString()); }
YControl* MakeZoomer(YControl& parent) { return new YZoomer(&parent, YString()); }
YControl* MakeSplitter(YControl& parent) { return new YSplitter(&parent, YString(), false); }
YControl* MakeSwitcher(YControl& parent) { return new YSwitcher(&parent, YString(), nullptr, false, true); }
YControl* MakeSelector(YControl& parent) { return new YSelector(&parent, YString(), nullptr, false, true); }

struct ControlElement
{
    const char* name;
    YControl* (*make)(YControl& parent);
};

constexpr ControlElement ControlElements[] = {
    {"control", MakeControl},        {"panel", MakePanel},
    {"display", MakeDisplay},        {"editor", MakeEditor},
    {"container", MakeContainer},    {"static", MakeStatic},
    {"label", MakeLabel},            {"multilinestatic", MakeMultiLineStatic},
    {"button", MakeButton},          {"repeaterbutton", MakeRepeatButton},
    {"checkbox", MakeCheckBox},      {"comboedit", MakeComboEdit},
    {"edit", MakeEdit},              {"multilineedit", MakeMultiLineEdit},
    {"tabset", MakeTabSet},          {"listbox", MakeListBox},
    {"treecontrol", MakeTreeControl}, {"menubar", MakeMenuBar},
    {"progressbar", MakeProgressBar}, {"scrollbar", MakeScrollBar},
    {"tracker", MakeTracker},        {"vtracker", MakeVTracker},
    {"rotator", MakeRotator},        {"knob", MakeKnob},
    {"valuebutton", MakeValueButton}, {"zoomer", MakeZoomer},
    {"splitter", MakeSplitter},      {"switcher", MakeSwitcher},
    {"selector", MakeSelector}};
} // namespace

void RegisterControlCreators(YControlFactory& registry)
{
    for (const ControlElement& kind : ControlElements)
        registry.RegisterElement(std::make_unique<YDescribedControlCreator>(kind.name, kind.make));
}
