/*
 * Drives text drags and dropped files through a window with the nested controls a, b and c, and
 * reads the outcome from a shared journal, the cursor shape and the drag state. A drag begins at
 * a, gives up the mouse capture, and from then on each move or release is answered by whatever
 * lies under the pointer, with parents asked when a control declines. Drag state is static on
 * YControl, so the tests also check that every way of ending a drag clears it. Further cases cover
 * other buttons, Escape, a throwing drop, a deleted source and file drops.
 */
#include "ControlRoutingFixture.h"

#include "support/SystemExceptionRecorder.h"

namespace
{
using Flag = YControl::Flag;
using Type = YControlEventType;
} // namespace

// a drags the text "item": pressed, then started while the left button is held.
class DragDropTest : public ControlRoutingTest
{
protected:
    void StartDragFromA()
    {
        // The pointer has to be over a and the button pressed there before the drag starts,
        // because the drag takes over from that press. The journal is emptied last, so tests see
        // just what follows the start.
        Move(40, 40);
        Press(VK_LBUTTON, 40, 40);
        a->StartDragDrop(YString("item"));
        journal.entries.clear();
    }
};

TEST_F(DragDropTest, StartingADragGivesTheCaptureUpSoThatMovesReachTheControlsUnderThePointer)
{
    StartDragFromA();
    EXPECT_EQ(YControl::GetDragSource(), a);
    EXPECT_EQ(YControl::GetDragText().ToUtf8(), "item");
    // The capture is held at each level of the tree and by the native layer. All three must let
    // go, or moves would keep going to a instead of the control under the pointer.
    EXPECT_EQ(window->GetCaptureChild(), nullptr);
    EXPECT_EQ(panel->GetCaptureChild(), nullptr);
    EXPECT_EQ(layer.GetCapture(), 0u);

    Move(260, 40);
    // Positions are reported relative to the control under the pointer: window point 260,40
    // becomes 10,20, which puts c's corner at 250,20.
    EXPECT_TRUE(journal.Has("c DragOver a item 10,20"));
    EXPECT_TRUE(journal.Has("c Move"));
}

TEST_F(DragDropTest, TheCursorTellsWhetherTheControlUnderThePointerTakesTheData)
{
    StartDragFromA();
    struct Case
    {
        Probe* taker; // nullptr: nobody
        int32_t overB;
        int32_t overC;
    };
    // b lies inside panel and c does not. A willing panel therefore turns the cursor over b but
    // leaves it refused over c, while a willing window covers both.
    const Case cases[] = {
        {nullptr, YCursorKind::DropRefused, YCursorKind::DropRefused},
        {b, YCursorKind::DropPossible, YCursorKind::DropRefused},
        {panel, YCursorKind::DropPossible, YCursorKind::DropRefused}, // asked on b's behalf
        {window.get(), YCursorKind::DropPossible, YCursorKind::DropPossible},
    };
    for (const Case& test : cases)
    {
        // The drag keeps running while the willing control changes, so the answer has to be asked
        // for again on each move rather than remembered.
        for (Probe* probe : {window.get(), panel, a, b, c})
            probe->takesDrags = probe == test.taker;
        Move(120, 40);
        EXPECT_EQ(layer.LastShape(), test.overB) << IdOf(test.taker);
        Move(260, 40);
        EXPECT_EQ(layer.LastShape(), test.overC) << IdOf(test.taker);
    }
}

TEST_F(DragDropTest, ADropIsOfferedUpTheParentsInTheCoordinatesOfTheControlUnderThePointer)
{
    struct Case
    {
        Probe* taker;
        const char* drop; // the last DropData asked
        const char* end;
    };
    // The offer climbs b, panel, W until somebody accepts, and the coordinates stay those of b:
    // 120,45 in the window is 20,15 in b. EndDrag goes to the source and names b, the control
    // under the pointer, even when a parent took the data or nobody did.
    const Case cases[] = {
        {b, "b DropData a item 20,15", "a EndDrag b item 20,15 accepted"},
        {panel, "panel DropData a item 20,15", "a EndDrag b item 20,15 accepted"},
        {window.get(), "W DropData a item 20,15", "a EndDrag b item 20,15 accepted"},
        {nullptr, "W DropData a item 20,15", "a EndDrag b item 20,15 refused"},
    };
    for (const Case& test : cases)
    {
        for (Probe* probe : {window.get(), panel, a, b, c})
            probe->takesDrags = probe == test.taker;
        // A new drag is needed for each case, because the release at the end of the previous one
        // finished it.
        StartDragFromA();
        Move(120, 45);
        journal.entries.clear();
        Release(VK_LBUTTON, 120, 45);
        std::vector<std::string> asked;
        for (const std::string& entry : journal.entries)
            if (entry.find("DropData") != std::string::npos || entry.find("EndDrag") != std::string::npos)
                asked.push_back(entry);
        // Must stop the test here, since the index size() - 2 below would wrap round on a shorter
        // list.
        ASSERT_GE(asked.size(), 2u) << IdOf(test.taker);
        EXPECT_EQ(asked[0], "b DropData a item 20,15");
        // EndDrag is the final entry, so the one before it is the last control that was offered
        // the data.
        EXPECT_EQ(asked[asked.size() - 2], test.drop) << IdOf(test.taker);
        EXPECT_EQ(asked.back(), test.end) << IdOf(test.taker);
        // The drop is not an ordinary release: nobody processes it, a's press is over.
        EXPECT_FALSE(journal.Has("a LeftUp"));
        EXPECT_FALSE(journal.Has("b LeftUp"));
        EXPECT_FALSE(a->HasFlag(Flag::LeftPressed));
        EXPECT_EQ(YControl::GetDragSource(), nullptr);
        EXPECT_EQ(layer.GetCapture(), 0u);
    }
}

TEST_F(DragDropTest, AnyPressDropsTheDragSilentlyAndTheNextLeftReleaseIsAnOrdinaryOne)
{
    for (uint32_t button : {VK_RBUTTON, VK_MBUTTON})
    {
        StartDragFromA();
        // The press alone ends the drag. Its own release then finds nothing to drop, and no
        // EndDrag is sent to the source.
        Press(button, 260, 40);
        Release(button, 260, 40);
        EXPECT_EQ(YControl::GetDragSource(), nullptr);
        Release(VK_LBUTTON, 40, 40);
        // Giving the capture up for the drag ended a's press: nobody processes the release.
        EXPECT_TRUE(journal.Starting("a LeftUp").empty()) << button;
        for (const std::string& entry : journal.entries)
        {
            EXPECT_EQ(entry.find("DropData"), std::string::npos) << entry;
            EXPECT_EQ(entry.find("EndDrag"), std::string::npos) << entry;
        }
    }
}

TEST_F(DragDropTest, EscapeCancelsTheDragAndTellsTheControlThatGotTheKey)
{
    b->SetFocus();
    StartDragFromA(); // the press moved the focus to a
    // Puts the focus on a control other than the source, so that the two can be told apart: Escape
    // travels to the focused c, and c, not a, gets the EndDrag.
    c->SetFocus();
    YControlEvent escape;
    escape.Type = Type::KeyDown;
    escape.Key = VK_ESCAPE;
    EXPECT_EQ(window->DispatchEvent(escape), 1);
    EXPECT_EQ(YControl::GetDragSource(), nullptr);
    EXPECT_EQ(journal.Starting("c EndDrag"), std::vector<std::string>{"c EndDrag c item 0,0 refused"});
    EXPECT_TRUE(journal.Starting("a EndDrag").empty());
    EXPECT_TRUE(window->IsVisible()); // not closed on the way
}

TEST_F(DragDropTest, AFailingDropIsContainedAndTheDragIsOver)
{
    // Has to exist before the drop, as it collects the reports written while it is alive.
    SystemExceptionRecorder recorder;
    b->dropThrows = true;
    StartDragFromA();
    Move(120, 45);
    Release(VK_LBUTTON, 120, 45);
    EXPECT_EQ(YControl::GetDragSource(), nullptr);
    const std::vector<std::string> texts = recorder.GetTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SYSTEM EXCEPTION! YControl::FinishDragDrop"), texts.end());
}

TEST_F(DragDropTest, ADestroyedSourceEndsItsDrag)
{
    StartDragFromA();
    // The static drag source must be cleared along with the control, or the following move and
    // release would work with a deleted object.
    delete a;
    EXPECT_EQ(YControl::GetDragSource(), nullptr);
    Move(120, 45);
    Release(VK_LBUTTON, 120, 45);
    for (const std::string& entry : journal.entries)
        EXPECT_EQ(entry.find("Drop"), std::string::npos) << entry;
}

TEST_F(DragDropTest, DroppedFilesGoToTheNearestEnabledControlThatTakesFiles)
{
    struct Case
    {
        const char* name;
        bool aEnabled;
        std::vector<Probe*> accepting;
        const char* receiver; // nullptr: refused, passed on to the default procedure
    };
    const std::vector<Case> cases = {
        {"a takes them", true, {a, panel, window.get()}, "a"},
        {"a is disabled", false, {a, panel, window.get()}, "panel"},
        {"a is disabled, its panel takes none", false, {a, window.get()}, "W"},
        {"nobody takes files", true, {}, nullptr},
    };
    for (const Case& test : cases)
    {
        // Both the enabled state and the flags of all five controls are set anew for each case, so
        // nothing carries over from the previous one.
        a->SetEnabled(test.aEnabled);
        for (Probe* probe : {window.get(), panel, a, b, c})
            probe->SetFlag(Flag::AcceptsFiles,
                           std::find(test.accepting.begin(), test.accepting.end(), probe) != test.accepting.end());
        journal.entries.clear();
        layer.InjectFileDrop(handle, 40, 40, {u"/tmp/one.wav", u"/tmp/two.wav"});
        Pump();
        // An empty prefix matches every entry, so the comparison also proves that no other control
        // was told about the files.
        const std::vector<std::string> taken = journal.Starting("");
        if (test.receiver)
            EXPECT_EQ(taken, std::vector<std::string>{std::string(test.receiver) + " AcceptFiles 2"}) << test.name;
        else
            EXPECT_TRUE(taken.empty()) << test.name;
    }

    // A window that a modal window blocks refuses the drop.
    auto dialog = MakeWindow("dialog", 300, 200);
    dialog->SetOwnerWindow(window.get());
    dialog->SetFlag(Flag::Modal, true);
    // The last case above cleared the flag everywhere. It is set again so that the modal dialog
    // remains the sole reason for the refusal.
    a->SetFlag(Flag::AcceptsFiles, true);
    YStringArray files;
    files.Add(YString("/tmp/one.wav"));
    // HandleDroppedFiles takes no position, so the pointer itself is placed over a beforehand.
    PointAt(40, 40);
    EXPECT_FALSE(window->HandleDroppedFiles(files));
    dialog->SetFlag(Flag::Modal, false);
    EXPECT_TRUE(window->HandleDroppedFiles(files));
    // Hands the dialog over to the fixture, so it is not destroyed at the end of this function.
    others.push_back(std::move(dialog));
}
