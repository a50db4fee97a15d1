/*
 * These tests check the control tree: how controls are linked to parents, windows, layouts and
 * owners, and what happens to those links when a control is moved, removed or deleted. Most build
 * a small tree with Add, set up records that point into it such as focus, tab ring, client layout
 * or default controls, change the tree once and then look for pointers left behind. The recording
 * layout, observer and subscriber write to logs, so that the order of calls can be compared as
 * well. Children are created with new and go with their parent; a test deletes one itself only
 * when the deletion is under test or no parent holds it any more.
 */
#include "gui/YControl.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "gui/YLayout.h"
#include "gui/YWindowObserver.h"
#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

YControl* Add(YControl& parent, const char* identifier)
{
    return new YControl(&parent, YString(identifier));
}

// The copy can be compared with a vector literal in one step and does not change when the
// control's child array does.
std::vector<YControl*> Children(const YControl& control)
{
    return std::vector<YControl*>(control.GetChildren().begin(), control.GetChildren().end());
}

// A null control gives "-", so a ring or log with a gap shows up in the comparison and does not
// crash the test.
std::string Id(const YControl* control)
{
    return control ? control->GetIdentifier().ToUtf8() : "-";
}

// Records what happens to a layout.
struct RecordingLayout : YLayout
{
    // The log is held by reference and written to even from the destructor, so a test has to
    // declare it before the controls that own such a layout.
    RecordingLayout(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    ~RecordingLayout() override { log.push_back(name + " deleted"); }
    void Detach(YControl& control) override { log.push_back(name + " detached " + Id(&control)); }
    std::vector<std::string>& log;
    std::string name;
};

struct RecordingObserver : YWindowObserver
{
    explicit RecordingObserver(std::vector<std::string>& log_) : log(log_) {}
    void ReleaseControl(YControl& control) override { log.push_back("released " + Id(&control)); }
    std::vector<std::string>& log;
};

// Records the OnDestroy events it sees.
struct DestroyLog : YEventSubscriber
{
    std::vector<std::string> names;
    // The identifier is copied while the event runs, because the control itself is gone once its
    // deletion has finished.
    void OnDestroyed(YControlEventArgs& args) { names.push_back(Id(args.Control)); }
};
} // namespace

TEST(YControlTree, ControlsUnderTheDesktopAreWindowsOfTheirOwn)
{
    YWindowsModule module;
    YControl desktop;
    EXPECT_EQ(desktop.GetWindowControl(), nullptr);
    EXPECT_EQ(desktop.GetModule(), nullptr);
    desktop.MakeWindowRoot(module);
    desktop.SetColorize(YColor(0x11223344));

    YControl window(&desktop, YString("W"));
    EXPECT_TRUE(window.IsWindowControl());
    // The desktop passes its module and colour on to the new window but does not take it as a
    // child: the window has no parent, and the desktop's child count stays 0.
    EXPECT_EQ(window.GetParent(), nullptr);
    EXPECT_EQ(window.GetModule(), &module);
    EXPECT_EQ(window.GetColorize(), YColor(0x11223344));
    EXPECT_EQ(desktop.GetChildCount(), 0);

    YControl* child = Add(window, "C");
    EXPECT_FALSE(child->IsWindowControl());
    EXPECT_EQ(child->GetParent(), &window);
    EXPECT_EQ(child->GetWindowControl(), &window);
    EXPECT_EQ(child->GetModule(), &module);
    EXPECT_EQ(Children(window), std::vector<YControl*>{child});
    EXPECT_EQ(child->GetIdentifier(), "C");

    // Without any parent a control is also a window of its own, but there is no desktop to give it
    // a module.
    YControl orphan(nullptr, YString("O"));
    EXPECT_TRUE(orphan.IsWindowControl());
    EXPECT_EQ(orphan.GetModule(), nullptr);
}

TEST(YControlTree, NewControlsStartFromTheDefaults)
{
    YControl control;
    const uint8_t defaults[YControl::FlagByteCount] = {0x0E, 0x12, 0xC0, 0xC0, 0x01, 0x23, 0x6A, 0x01, 0x03, 0xF8, 0x51, 0x0F};
    // The bytes are compared one by one so that a failure names the index of the byte that
    // changed.
    for (int32_t i = 0; i < YControl::FlagByteCount; ++i)
        EXPECT_EQ(control.GetFlagByte(i), defaults[i]) << i;
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_TRUE(control.IsVisible());
    EXPECT_TRUE(control.HasFlag(Flag::TabStop));
    EXPECT_TRUE(control.HasFlag(Flag::EnabledSubControls));
    EXPECT_EQ(control.GetIdentifier(), "IDNotDefined");
    EXPECT_EQ(control.GetControlType(), 4);
    EXPECT_EQ(control.GetDisplayFlags(), 0x1F);
    EXPECT_EQ(control.GetColorize(), YColor(0x00808080));
    EXPECT_EQ(control.GetMaxWidth(), 0x7FFFFFFF);
    EXPECT_EQ(control.GetLayoutRatioX(), 100);
    EXPECT_EQ(control.GetResizingBorderSize(), 24);
    EXPECT_EQ(control.GetScaleFactor(), 1.0f);
}

TEST(YControlTree, ResetRestoresTheDefaultsAndKeepsTheLastTwoStateBits)
{
    // The default is static and affects controls made while it is on. It is switched off again
    // right after the constructor, so that it does not reach later tests.
    YControl::SetClosesWhenDeactivatedByDefault(true);
    YControl control;
    YControl::SetClosesWhenDeactivatedByDefault(false);
    // This is the usual 0x51 with bit 0x08 added by the changed default. After Reset, with the
    // default off again, the byte is back to 0x51.
    EXPECT_EQ(control.GetFlagByte(10), 0x59);

    control.SetFlag(Flag::Enabled, false);
    control.SetFlag(Flag::SaveWindowPos, false);
    control.SetFlag(Flag::StateLoaded, true);
    // Flags 94 and 95 are the two top bits of byte 11 (94 = 11 * 8 + 6). They survive Reset, so
    // the byte ends as 0x0F + 0xC0 = 0xCF and not as the plain default.
    control.SetFlag(Flag(94), true);
    control.SetFlag(Flag(95), true);
    control.SetIdentifier(YString("X"));
    control.SetHelpText(YString("help"));
    control.SetFont(3);
    control.SetSortOrder(-4);
    control.SetModalResult(2);
    control.Reset();
    EXPECT_EQ(control.GetFlagByte(11), 0xCF);
    EXPECT_EQ(control.GetFlagByte(10), 0x51);
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_EQ(control.GetIdentifier(), "IDNotDefined");
    // The help text is not part of what Reset clears, unlike the identifier, font, sort order and
    // modal result set above.
    EXPECT_EQ(control.GetHelpText(), "help");
    EXPECT_EQ(control.GetFontIndex(), 0);
    EXPECT_EQ(control.GetSortOrder(), 0);
    EXPECT_EQ(control.GetModalResult(), 0);
}

TEST(YControlTree, TheChildArrayGrowsOneTwoFourFourEight)
{
    YControl parent(nullptr, YString("P"));
    std::vector<int32_t> capacities;
    for (int i = 0; i < 5; ++i)
    {
        Add(parent, "C");
        // The capacity is read after each insertion and doubles only when the array is full: the
        // third child raises it from 2 to 4, the fourth still fits, and the fifth raises it to 8.
        capacities.push_back(parent.GetChildren().GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{1, 2, 4, 4, 8}));
}

TEST(YControlTree, CountingAndSortingChildren)
{
    YControl window(nullptr, YString("W"));
    const int8_t orders[] = {3, -1, 3, 0, -1};
    const char* names[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i)
        Add(window, names[i])->SetSortOrder(orders[i]);
    // The grandchildren have to be added before sorting, while index 0 is still "a"; afterwards
    // index 0 is "b".
    Add(*window.GetChild(0), "a1");
    Add(*window.GetChild(0)->GetChild(0), "a11");
    // Five children, "a1" and "a11" make 7; the window itself is not counted.
    EXPECT_EQ(window.CountDescendants(), 7);

    window.SortChildren();
    std::vector<std::string> sorted;
    for (YControl* child : Children(window))
        sorted.push_back(Id(child));
    // Sorting is by ascending sort order, and equal keys keep the order of insertion: "b" stays
    // before "e" (both -1) and "a" before "c" (both 3).
    EXPECT_EQ(sorted, (std::vector<std::string>{"b", "e", "d", "a", "c"}));
    EXPECT_LT(YControl::CompareSortKeys(*window.GetChild(0), *window.GetChild(4)), 0);
}

TEST(YControlTree, TheTabOrderIsARingInDepthFirstPreOrder)
{
    YControl window(nullptr, YString("W"));
    YControl* a = Add(window, "A");
    Add(*a, "A1");
    Add(*a, "A2");
    YControl* b = Add(window, "B");
    YControl* b1 = Add(*b, "B1");

    b1->BuildTabOrder(); // any control of the window builds the window's ring
    std::vector<std::string> forwards, backwards;
    const YControl* control = &window;
    // The walk ends when it is back at the window. The null check and the limit of 10 make a
    // broken ring fail the comparison below instead of looping forever or crashing.
    do
    {
        forwards.push_back(Id(control));
        control = control->GetNextInTabOrder();
    } while (control && control != &window && forwards.size() < 10);
    control = &window;
    do
    {
        backwards.push_back(Id(control));
        control = control->GetPreviousInTabOrder();
    } while (control && control != &window && backwards.size() < 10);
    EXPECT_EQ(forwards, (std::vector<std::string>{"W", "A", "A1", "A2", "B", "B1"}));
    // Going backwards from the window leads straight to the last control, B1, because the ring is
    // closed in both directions.
    EXPECT_EQ(backwards, (std::vector<std::string>{"W", "B1", "B", "A2", "A1", "A"}));

    // A deleted control leaves the ring closed behind it.
    delete b;
    // "B1" went with its parent, so two neighbouring entries have to leave the ring and A2 has to
    // lead back to the window.
    forwards.clear();
    control = &window;
    do
    {
        forwards.push_back(Id(control));
        control = control->GetNextInTabOrder();
    } while (control && control != &window && forwards.size() < 10);
    EXPECT_EQ(forwards, (std::vector<std::string>{"W", "A", "A1", "A2"}));

    // A control that loses its children stays in the ring, so that its own end closes the
    // ring behind it again (no neighbour keeps pointing to it).
    a->RemoveChildren(0);
    EXPECT_EQ(window.GetNextInTabOrder(), a);
    EXPECT_EQ(a->GetNextInTabOrder(), &window);
    EXPECT_EQ(a->GetPreviousInTabOrder(), &window);
    delete a;
    // A ring of one control points to itself and not to null.
    EXPECT_EQ(window.GetNextInTabOrder(), &window);
    EXPECT_EQ(window.GetPreviousInTabOrder(), &window);
}

TEST(YControlTree, TheIdentifierPathSkipsEmptyIdentifiersAndCutsLongOnes)
{
    YControl window(nullptr, YString("A"));
    YControl* unnamed = Add(window, "");
    YControl* b = Add(*unnamed, "B");
    YControl* c = Add(*b, "C");
    EXPECT_EQ(c->GetIdentifierPath(56), "A_B_C");
    // A skipped identifier adds no separator either, so the path of the unnamed control equals
    // that of its parent.
    EXPECT_EQ(unnamed->GetIdentifierPath(56), "A");
    EXPECT_EQ(window.GetIdentifierPath(56), "A");

    YControl editor(nullptr, YString("Editor"));
    YControl* knob = Add(editor, "VolumeKnob");
    // The limit applies to each identifier and not to the whole path: "Editor" becomes "Edit" and
    // "VolumeKnob" becomes "Volu", joined by the underscore.
    EXPECT_EQ(knob->GetIdentifierPath(4), "Edit_Volu");
}

TEST(YControlTree, SetParentMovesTheControlAndResetsBothWindowsRecords)
{
    std::vector<std::string> log;
    YControl first(nullptr, YString("First"));
    YControl second(nullptr, YString("Second"));
    YControl* a = Add(first, "a");
    YControl* moved = Add(first, "moved");
    YControl* c = Add(first, "c");
    YControl* inner = Add(*moved, "inner");
    auto layout = std::make_unique<RecordingLayout>(log, "layout");
    // The control gets a plain pointer and does not own this layout; the test's unique_ptr does.
    // Leaving the layout therefore logs "detached" and no "deleted".
    moved->SetOwnerLayout(layout.get());
    // The focus is on a child of the control that moves, so the old window has to notice a record
    // that points deeper into the moved subtree.
    inner->SetFocus();
    first.AddDefaultControl(c);
    inner->SetFlag(Flag::AcceptsFiles, true);
    ASSERT_EQ(first.GetFocusedControl(), inner);

    moved->SetParent(&first); // the current parent: nothing happens
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Children(first), (std::vector<YControl*>{a, moved, c}));

    moved->SetParent(&second);
    EXPECT_EQ(log, std::vector<std::string>{"layout detached moved"});
    EXPECT_EQ(moved->GetOwnerLayout(), nullptr);
    EXPECT_EQ(Children(first), (std::vector<YControl*>{a, c}));
    EXPECT_EQ(Children(second), std::vector<YControl*>{moved});
    EXPECT_EQ(moved->GetWindowControl(), &second);
    EXPECT_EQ(inner->GetWindowControl(), &second);
    EXPECT_EQ(first.GetFocusedControl(), nullptr);
    EXPECT_EQ(first.GetFocusChild(), nullptr);
    // "c" was the default control and does not move, yet the list is empty: a move clears the old
    // window's whole list, not just the entries below the moved control.
    EXPECT_TRUE(first.GetDefaultControls().IsEmpty());
    // The flag on "inner" counts for the window that now contains it, so both windows have to be
    // worked out anew, the old one to off and the new one to on.
    EXPECT_TRUE(second.HasFlag(Flag::AcceptsFiles));
    EXPECT_FALSE(first.HasFlag(Flag::AcceptsFiles));

    // Without a parent the control is a window of its own, for its whole subtree.
    second.SetClientLayoutControl(moved);
    // Leaving the parent also ends the client layout role on both sides: the parent's pointer and
    // the flag on the control.
    moved->SetParent(nullptr);
    EXPECT_TRUE(moved->IsWindowControl());
    EXPECT_EQ(moved->GetParent(), nullptr);
    EXPECT_EQ(inner->GetWindowControl(), moved);
    EXPECT_EQ(second.GetClientLayoutControl(), nullptr);
    EXPECT_FALSE(moved->HasFlag(Flag::ClientLayout));
    EXPECT_TRUE(second.GetChildren().IsEmpty());
    // No parent holds this control any more, so the test has to delete it; "inner" goes with it.
    delete moved;
}

TEST(YControlTree, RemoveChildrenFromAnIndexKeepsTheChildrenThatAskToStay)
{
    std::vector<std::string> log;
    YControl window(nullptr, YString("W"));
    YControl* panel = Add(window, "panel");
    YControl* c0 = Add(*panel, "c0");
    YControl* c1 = Add(*panel, "c1");
    YControl* c2 = Add(*panel, "c2");
    YControl* c3 = Add(*panel, "c3");
    YControl* deep = Add(*c3, "deep");
    c2->SetFlag(Flag::Keep, true);
    // The panel owns this layout, unlike one that is only set through SetOwnerLayout, so removing
    // children can delete it.
    panel->AddLayout(std::make_unique<RecordingLayout>(log, "grid"));
    panel->SetClientLayoutControl(c1);
    // "c0" lies below the start index and survives, but its layout does not, so its pointer has to
    // be cleared as well.
    c0->SetOwnerLayout(panel->GetLayouts()[0]);
    deep->SetFocus();
    deep->CaptureMouse();
    // The window records its own direct child on the way to the capturing control, not "deep"
    // itself, so each level has a record to clear.
    ASSERT_EQ(window.GetCaptureChild(), panel);

    EXPECT_TRUE(panel->RemoveChildren(1)); // deep, the focused control, went with c3
    // From index 1 on, "c1" and "c3" are deleted and "c2" stays because of its Keep flag; "c0" is
    // before the range.
    EXPECT_EQ(Children(*panel), (std::vector<YControl*>{c0, c2}));
    EXPECT_EQ(log, std::vector<std::string>{"grid deleted"});
    EXPECT_TRUE(panel->GetLayouts().IsEmpty());
    EXPECT_EQ(c0->GetOwnerLayout(), nullptr);
    EXPECT_EQ(panel->GetClientLayoutControl(), nullptr);
    EXPECT_EQ(window.GetFocusedControl(), nullptr);
    EXPECT_EQ(window.GetCaptureChild(), nullptr);
    EXPECT_EQ(panel->GetCaptureChild(), nullptr);

    // The focus has to be set again, since the first removal cleared it; the second call can only
    // answer true if a removed control has it.
    c2->SetFocus();
    EXPECT_TRUE(panel->RemoveChildren(0));
    EXPECT_TRUE(panel->GetChildren().IsEmpty()); // the keep switch counts only above 0
}

TEST(YControlTree, RemoveChildrenAnswersWhetherTheFocusWent)
{
    YControl window(nullptr, YString("W"));
    YControl* left = Add(window, "left");
    YControl* right = Add(window, "right");
    Add(*left, "x");
    right->SetFocus();
    // The answer is false because the focus is on "right", outside the children being removed.
    EXPECT_FALSE(left->RemoveChildren(0));
    EXPECT_EQ(window.GetFocusedControl(), nullptr); // the tree changed: the focus is given up
    // Focus is given back first, so that removing all children of the window really takes the
    // focused control along.
    right->SetFocus();
    EXPECT_TRUE(window.RemoveChildren(0));
}

TEST(YControlTree, UpdateStyleReleasesOnlyWhereTheGeometryStands)
{
    std::vector<std::string> log;
    YControl window(nullptr, YString("W"));
    window.SetWindowObserver(std::make_unique<RecordingObserver>(log));
    YControl* measured = Add(window, "measured");
    YControl* below = Add(*measured, "below");
    YControl* fresh = Add(window, "fresh");
    YControl* hidden = Add(*fresh, "hidden");
    // "fresh" is left out on purpose: without its geometry done, the walk has to stop there and
    // never reach "hidden".
    for (YControl* control : {static_cast<YControl*>(&window), measured, below, hidden})
        control->UpdateGeometry();

    window.UpdateStyle();
    // A parent is released before its children, and "fresh" does not appear at all.
    EXPECT_EQ(log, (std::vector<std::string>{"released W", "released measured", "released below"}));
    EXPECT_FALSE(below->HasFlag(Flag::GeometryDone));
    EXPECT_TRUE(hidden->HasFlag(Flag::GeometryDone)); // its parent's geometry was not done
    log.clear();
    // The first call cleared GeometryDone on the controls it released, so a second one finds
    // nothing to release.
    window.UpdateStyle();
    EXPECT_TRUE(log.empty());
}

TEST(YControlTree, DestroyingAControlTakesItOutOfEveryRecord)
{
    std::vector<std::string> log;
    DestroyLog destroyed;
    YControl window(nullptr, YString("W"));
    // The flag is set by hand so that the test can see it drop while a child is being destroyed
    // and come back afterwards.
    window.SetFlag(Flag::LaidOut, true);
    YControl* panel = Add(window, "panel");
    YControl* button = Add(*panel, "button");
    YControl* label = Add(*panel, "label");
    YControl* dialog = new YControl(nullptr, YString("dialog"));
    // Owning a window is separate from being its parent: the dialog appears in the owned windows
    // and not among the children, and the test has to delete it.
    dialog->SetOwnerWindow(&window);
    ASSERT_EQ(window.GetOwnedWindows().GetCount(), 1);
    panel->AddLayout(std::make_unique<RecordingLayout>(log, "stack"));
    button->SetOwnerLayout(panel->GetLayouts()[0]);
    panel->SetClientLayoutControl(label);
    window.AddDefaultControl(button);
    window.BuildTabOrder();
    button->SetFocus();
    for (YControl* control : {panel, button, label})
        control->OnDestroy.Subscribe(&destroyed, &DestroyLog::OnDestroyed);
    // It starts as true, so a false afterwards proves both that the watcher ran and that the flag
    // was off at that moment.
    bool laidOutDuringDestruction = true;
    struct Watcher : YEventSubscriber
    {
        YControl* window;
        bool* laidOut;
        void OnDestroyed(YControlEventArgs&) { *laidOut = window->HasFlag(Flag::LaidOut); }
    } watcher;
    watcher.window = &window;
    watcher.laidOut = &laidOutDuringDestruction;
    button->OnDestroy.Subscribe(&watcher, &Watcher::OnDestroyed);

    delete button;
    EXPECT_FALSE(laidOutDuringDestruction);
    EXPECT_TRUE(window.HasFlag(Flag::LaidOut));
    // The layout lives on in the panel, so it is only told to let go of the button.
    EXPECT_EQ(log, std::vector<std::string>{"stack detached button"});
    EXPECT_EQ(window.GetFocusedControl(), nullptr);
    EXPECT_EQ(window.GetFocusChild(), nullptr);
    EXPECT_TRUE(window.GetDefaultControls().IsEmpty());
    // The neighbours of the deleted button now point to each other, without the ring being built
    // again.
    EXPECT_EQ(panel->GetNextInTabOrder(), label);
    EXPECT_EQ(label->GetPreviousInTabOrder(), panel);

    delete panel;
    // "button" comes from the earlier deletion. Deleting the panel raises its own event before
    // that of its child "label".
    EXPECT_EQ(destroyed.names, (std::vector<std::string>{"button", "panel", "label"}));
    EXPECT_EQ(log.back(), "stack deleted");
    EXPECT_TRUE(window.GetChildren().IsEmpty());

    {
        YControl owner(nullptr, YString("owner"));
        // A new owner replaces the old one, so the dialog has to leave the first window's list at
        // once.
        dialog->SetOwnerWindow(&owner);
        EXPECT_TRUE(window.GetOwnedWindows().IsEmpty());
    }
    // The owner has ended with its scope. The dialog outlives it and must not keep a pointer to
    // it.
    EXPECT_EQ(dialog->GetOwnerWindow(), nullptr);
    delete dialog;
}

TEST(YControlTree, TheClientLayoutRoleMovesItsFlag)
{
    YControl window(nullptr, YString("W"));
    YControl* a = Add(window, "a");
    YControl* b = Add(window, "b");
    window.SetClientLayoutControl(a);
    EXPECT_TRUE(a->HasFlag(Flag::ClientLayout));
    // Only one child has the role at a time, so giving it to "b" takes the flag from "a"; passing
    // null takes it away without a successor.
    window.SetClientLayoutControl(b);
    EXPECT_FALSE(a->HasFlag(Flag::ClientLayout));
    EXPECT_TRUE(b->HasFlag(Flag::ClientLayout));
    window.SetClientLayoutControl(nullptr);
    EXPECT_FALSE(b->HasFlag(Flag::ClientLayout));
    EXPECT_EQ(window.GetClientLayoutControl(), nullptr);
}

TEST(YControlTree, AcceptingFilesAnywhereBelowMarksTheWindow)
{
    YControl window(nullptr, YString("W"));
    YControl* panel = Add(window, "panel");
    YControl* list = Add(*panel, "list");
    EXPECT_FALSE(window.UpdateAcceptFiles());
    EXPECT_FALSE(window.HasFlag(Flag::AcceptsFiles));
    list->SetFlag(Flag::AcceptsFiles, true);
    // The call starts at the panel and answers for what lies below it, but the mark is set on the
    // window that contains the panel.
    EXPECT_TRUE(panel->UpdateAcceptFiles());
    EXPECT_TRUE(window.HasFlag(Flag::AcceptsFiles));
    EXPECT_FALSE(panel->HasFlag(Flag::AcceptsFiles)); // a control's own flag is not looked at
}

TEST(YControlTree, ThePlasticSizeServiceIsNotImplementedInTheBase)
{
    YControl control;
    try
    {
        control.ComputePlasticSize(100, 0);
        // This is reached only if the call returns, so a base class that suddenly answers with
        // some size fails the test.
        ADD_FAILURE() << "the base computed a plastic size";
    }
    catch (const YException& exception)
    {
        EXPECT_EQ(exception.GetMessage(), "Service \"compute plastic control size\" is not implemented.");
        EXPECT_EQ(exception.GetCode(), 1);
    }
}

TEST(YControlTree, DragsAndFileDropsAreOfferedToTheParents)
{
    struct Taker : YControl
    {
        using YControl::YControl;
        // Only the window overrides this. "field" and "panel" are plain controls that hand the
        // call upwards, and the source, text and point arrive unchanged.
        bool DropData(YControl* source, const YString& text, int32_t pointX, int32_t pointY) override
        {
            dropped = text.ToUtf8() + "@" + std::to_string(pointX) + "," + std::to_string(pointY) + " from " + Id(source);
            return true;
        }
        // Accepting exactly two files shows that the list reaches the window whole.
        bool AcceptFiles(const YStringArray& files) override { return files.GetCount() == 2; }
        std::string dropped;
    };
    Taker window(nullptr, YString("W"));
    YControl* panel = Add(window, "panel");
    YControl* field = Add(*panel, "field");
    EXPECT_TRUE(field->DropData(panel, YString("text"), 3, 4));
    EXPECT_EQ(window.dropped, "text@3,4 from panel");
    // Taker does not override DragOver, so the offer finds no taker on the way up and the answer
    // is false.
    EXPECT_FALSE(field->DragOver(panel, YString("text"), 3, 4));
    YStringArray files;
    files.Add(YString("a.wav"));
    files.Add(YString("b.wav"));
    EXPECT_TRUE(field->AcceptFiles(files));

    YControl alone(nullptr, YString("alone"));
    // A control without a parent has nobody to pass the offer to, so it is refused.
    EXPECT_FALSE(alone.DropData(nullptr, YString("text"), 0, 0));
    EXPECT_FALSE(alone.AcceptFiles(files));
}

TEST(YControlTree, DescriptionAttributesSetSwitchesAndSettings)
{
    YControl control;
    YDataNode element(YString("control"));
    element.SetAttribute(YHashedString(YString("visible")), YVariant(YString("0")));
    element.SetAttribute(YHashedString(YString("plastic")), YVariant(YString("1")));
    // One key stands for both directions: it switches off the X and the Y flag together.
    element.SetAttribute(YHashedString(YString("autodetectminimalsize")), YVariant(YString("0")));
    element.SetAttribute(YHashedString(YString("layoutratiox")), YVariant(YString("50")));
    element.SetAttribute(YHashedString(YString("ResizingBorderSize")), YVariant(YString("8")));
    element.SetAttribute(YHashedString(YString("showhelp")), YVariant(YString("0")));
    control.LoadProperties(element);
    EXPECT_FALSE(control.IsVisible());
    EXPECT_TRUE(control.HasFlag(Flag::Plastic));
    EXPECT_FALSE(control.HasFlag(Flag::AutoMinimalSizeX));
    EXPECT_FALSE(control.HasFlag(Flag::AutoMinimalSizeY));
    EXPECT_EQ(control.GetLayoutRatioX(), 50);
    // The element gives only the X ratio, so Y keeps its default of 100.
    EXPECT_EQ(control.GetLayoutRatioY(), 100);
    EXPECT_EQ(control.GetResizingBorderSize(), 8);
    EXPECT_EQ(control.GetDisplayFlags(), 0x1F) << "showhelp 0 leaves the help switch on";
    EXPECT_TRUE(control.HasFlag(Flag::TabStop)); // absent keys change nothing
}

TEST(YControlTree, StateIsStoredAndLoadedByChildIdentifiers)
{
    struct Remembering : YControl
    {
        using YControl::YControl;
        bool StoreState(YDataNode& node) override
        {
            node.SetAttribute(YHashedString(YString("v")), YVariant(value));
            return true;
        }
        void LoadState(YDataNode& node) override
        {
            // Only the text "7" gives 7. Any other content gives -1, so a load with wrong or
            // missing data cannot look like a default or an untouched value.
            value = node.GetAttributeText(YHashedString(YString("v")), YString()) == "7" ? 7 : -1;
        }
        void LoadDefaultState() override { value = 0; }
        int32_t value = 0;
    };
    YControl window(nullptr, YString("W"));
    auto* named = new Remembering(&window, YString("named"));
    auto* unnamed = new Remembering(&window, YString(""));
    auto* unsaved = new Remembering(&window, YString("unsaved"));
    unsaved->SetFlag(Flag::EnableSaveState, false);
    named->value = 7;
    unnamed->value = 5;
    unsaved->value = 6;

    YDataNode preset(YString("preset"));
    ASSERT_TRUE(window.SaveAsPreset(preset, 0, nullptr, true, YString()));
    const YDataNode* state = preset.FindSubItem(YString("state"));
    ASSERT_NE(state, nullptr);
    // The child with the empty identifier and the one with EnableSaveState off leave no subitem,
    // so "named" is the only one.
    EXPECT_EQ(state->GetSubItemCount(), 1);
    EXPECT_NE(state->FindSubItem(YString("named")), nullptr);

    // The value 1 is neither a stored value nor a result of loading. A child that still has it was
    // skipped altogether, not even set to its defaults.
    named->value = unnamed->value = unsaved->value = 1;
    EXPECT_TRUE(window.LoadPreset(preset, nullptr));
    EXPECT_EQ(named->value, 7);
    EXPECT_EQ(unnamed->value, 1);
    EXPECT_EQ(unsaved->value, 1);

    YDataNode empty(YString("state"));
    window.LoadState(empty); // a child without subitem gets its defaults
    EXPECT_EQ(named->value, 0);
    YDataNode noState(YString("preset"));
    // A preset without a "state" subitem is answered with false.
    EXPECT_FALSE(window.LoadPreset(noState, nullptr));
}
