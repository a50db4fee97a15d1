// What the host hears of VARNO's undo and redo, through the built bundle in the test host: a
// preset loaded by the next-preset button, then edits, undo and redo, clicked as a musician
// clicks them. Every value an undo or redo changes reaches the host as an edit of its own
// (a whole gesture, the bypass too); redo after undoing a load brings back everything the
// load set, and the preset name follows.

#include "VARNOBundleEditorFixture.h"

#include "platform/YVST2Interfaces.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int StepMilliseconds = BundleEditorSession::StepMilliseconds;
constexpr uint32_t BypassId = 32767;
constexpr double ValueTolerance = 1e-6;
// The preset's values: MAIN, BASS/GUITAR and REC/MIX (multiparameters 3 to 5) away from their
// defaults (50 %, GUITAR, REC).
const std::vector<std::pair<int, double>> LoudPreset = {{3, 0.88}, {4, 0.0}, {5, 1.0}};

struct VARNOHostEdits : VARNOBundleEditor
{
    bool ClickAt(EditorPoint point, const std::string& name)
    {
        return Session.Play([&] {
            Session.Step("click " + name);
            Session.Click(point.x, point.y);
        });
    }
    // Whether the host heard, after the call with that index, one whole gesture of the
    // parameter: its begin, then a perform of the value, then its end.
    bool HeardGesture(size_t from, uint32_t id, double value)
    {
        const auto& calls = Session.GetHandler().Calls;
        int stage = 0;
        for (size_t i = from; i < calls.size(); ++i)
        {
            if (calls[i].Id != id)
                continue;
            if (stage == 0 && calls[i].Kind == 'B')
                stage = 1;
            else if (stage == 1 && calls[i].Kind == 'P' && std::fabs(calls[i].Value - value) < ValueTolerance)
                stage = 2;
            else if (stage == 2 && calls[i].Kind == 'E')
                return true;
        }
        return false;
    }
    // Runs the host's loop until the gesture was heard.
    bool HearsGesture(size_t from, uint32_t id, double value)
    {
        return Session.RunUntil([&] { return HeardGesture(from, id, value); }, StepMilliseconds);
    }
    size_t CallCount() { return Session.GetHandler().Calls.size(); }
    // The host's values once they differ from the ones given and stopped changing.
    bool ValuesChangeFrom(const std::vector<double>& before, std::vector<double>& after)
    {
        std::vector<double> last;
        return Session.RunUntil(
            [&] {
                std::vector<double> now = Session.GetParameterValues();
                const bool settled = now != before && now == last;
                last = std::move(now);
                after = last;
                return settled;
            },
            StepMilliseconds);
    }
    bool ValuesReach(const std::vector<double>& expected)
    {
        return Session.RunUntil([&] { return Session.GetParameterValues() == expected; }, StepMilliseconds);
    }
    // The preset name display once it differs from the one given and has settled.
    bool HeaderChangesFrom(const Picture& before, Picture& shown)
    {
        Picture last;
        return Session.RunUntil(
            [&] {
                Picture next = PresetHeader(Session.CaptureEditor());
                const bool settled = !(next == before) && next == last;
                last = std::move(next);
                shown = last;
                return settled;
            },
            StepMilliseconds);
    }
    bool HeaderReaches(const Picture& expected)
    {
        return Session.RunUntil([&] { return PresetHeader(Session.CaptureEditor()) == expected; }, StepMilliseconds);
    }
};

// Load a preset, switch BYPASS on, undo: the host hears the bypass go off as an edit of its
// bypass parameter, and redo puts it on again the same way. Undo and redo of a drag of MAIN
// are whole gestures as well.
TEST_F(VARNOHostEdits, UndoAndRedoReportWhatTheyChangeAsWholeGestures)
{
    ASSERT_TRUE(WritePresetFile("Loud", LoudPreset));
    const std::vector<double> defaults = Session.GetParameterValues();
    std::vector<double> loaded;
    ASSERT_TRUE(ClickAt(NextPresetButton(), "the next preset button") && ValuesChangeFrom(defaults, loaded))
        << "the preset loads " << Session.GetError();

    size_t from = CallCount();
    ASSERT_TRUE(ClickAt(BypassSwitch(), "BYPASS") && HearsGesture(from, BypassId, 1.0)) << "BYPASS on";
    const Picture bypassed = Session.CaptureEditorSettled();
    from = CallCount();
    ASSERT_TRUE(ClickAt(UndoButton(), "undo")) << Session.GetError();
    EXPECT_TRUE(HearsGesture(from, BypassId, 0.0)) << "the host hears the undo switch the bypass off";
    const Picture undone = Session.CaptureEditorSettled();
    undone.Save("screenshots/varno-undo-of-bypass.png");
    EXPECT_FALSE(undone == bypassed) << "the switch and its lamp went off";
    from = CallCount();
    ASSERT_TRUE(ClickAt(RedoButton(), "redo")) << Session.GetError();
    EXPECT_TRUE(HearsGesture(from, BypassId, 1.0)) << "the host hears the redo switch it on";

    // MAIN's row: the host's ID is its index among the rows.
    const HostParameter main = FindParameter("intensity");
    ASSERT_GE(main.row, 0);
    const EditorPoint knob = MainKnob();
    from = CallCount();
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("drag MAIN");
        Session.Drag(knob.x, knob.y, knob.x, knob.y + 120);
    }));
    ASSERT_TRUE(Session.RunUntil(
        [&] {
            const auto& calls = Session.GetHandler().Calls;
            return calls.size() > from && calls.back().Id == main.id && calls.back().Kind == 'E';
        },
        StepMilliseconds))
        << "the drag's gesture ends";
    const std::vector<double> dragged = Session.GetParameterValues();
    ASSERT_GT(std::fabs(dragged[size_t(main.row)] - loaded[size_t(main.row)]), 0.05);
    from = CallCount();
    ASSERT_TRUE(ClickAt(UndoButton(), "undo of the drag")) << Session.GetError();
    EXPECT_TRUE(HearsGesture(from, main.id, loaded[size_t(main.row)])) << "undo of MAIN as one gesture";
    from = CallCount();
    ASSERT_TRUE(ClickAt(RedoButton(), "redo of the drag")) << Session.GetError();
    EXPECT_TRUE(HearsGesture(from, main.id, dragged[size_t(main.row)])) << "redo of MAIN as one gesture";
}

// A preset loaded, MAIN dragged, undo, undo, redo: every value the load set comes back, not
// MAIN alone, and the preset name display shows the preset's name again; undoing the load
// showed the older name with the older values.
TEST_F(VARNOHostEdits, RedoAfterUndoingALoadRestoresEveryValueAndTheName)
{
    ASSERT_TRUE(WritePresetFile("Loud", LoudPreset));
    const std::vector<double> defaults = Session.GetParameterValues();
    const Picture initialName = PresetHeader(Session.CaptureEditorSettled());
    std::vector<double> loaded;
    ASSERT_TRUE(ClickAt(NextPresetButton(), "the next preset button") && ValuesChangeFrom(defaults, loaded))
        << "the preset loads " << Session.GetError();
    Picture loadedName;
    const bool named = HeaderChangesFrom(initialName, loadedName);
    Session.CaptureEditorSettled().Save("screenshots/varno-preset-loaded-by-the-next-button.png");
    ASSERT_TRUE(named) << "the header shows the preset's name";
    size_t changed = 0;
    for (size_t i = 0; i < loaded.size(); ++i)
        changed += std::fabs(loaded[i] - defaults[i]) > ValueTolerance ? 1 : 0;
    ASSERT_GE(changed, 3u) << "MAIN, BASS/GUITAR and REC/MIX loaded";

    const EditorPoint knob = MainKnob();
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("drag MAIN");
        Session.Drag(knob.x, knob.y, knob.x, knob.y + 120);
    }));
    std::vector<double> dragged;
    ASSERT_TRUE(ValuesChangeFrom(loaded, dragged)) << "MAIN dragged";

    ASSERT_TRUE(ClickAt(UndoButton(), "undo of the drag") && ValuesReach(loaded)) << "undo of the drag";
    ASSERT_TRUE(ClickAt(UndoButton(), "undo of the load") && ValuesReach(defaults)) << "undo of the load";
    EXPECT_TRUE(HeaderReaches(initialName)) << "the older name with the older values";
    const Picture undoneLoad = Session.CaptureEditorSettled();
    undoneLoad.Save("screenshots/varno-undo-of-a-preset-load.png");

    ASSERT_TRUE(ClickAt(RedoButton(), "redo of the load")) << Session.GetError();
    EXPECT_TRUE(ValuesReach(loaded)) << "every value the load set is back";
    EXPECT_TRUE(HeaderReaches(loadedName)) << "the preset's name is back";
    Session.CaptureEditorSettled().Save("screenshots/varno-redo-of-a-preset-load.png");
    ASSERT_TRUE(ClickAt(RedoButton(), "redo of the drag")) << Session.GetError();
    EXPECT_TRUE(ValuesReach(dragged)) << "then the drag";
}

struct VARNOVST2HostEdits : VARNOVST2BundleEditor
{
};

// VST 2 has no bypass parameter: a click on BYPASS, and its undo, tell the host that the
// plug-in's state changed (audioMasterUpdateDisplay), so that the host marks the session
// changed and saves the state.
TEST_F(VARNOVST2HostEdits, BypassAndItsUndoTellTheHostTheStateChanged)
{
    vst2host::Host& host = Session.GetVST2Host();
    const auto click = [&](EditorPoint point, const std::string& name) {
        return Session.Play([&] {
            Session.Step("click " + name);
            Session.Click(point.x, point.y);
        });
    };
    const auto hearsUpdate = [&](int32_t before) {
        return Session.RunUntil([&] { return host.Count(audioMasterUpdateDisplay) > before; }, StepMilliseconds);
    };
    int32_t before = host.Count(audioMasterUpdateDisplay);
    ASSERT_TRUE(click(BypassSwitch(), "BYPASS")) << Session.GetError();
    EXPECT_TRUE(hearsUpdate(before)) << "BYPASS on";
    Session.CaptureEditorSettled().Save("screenshots/varno-vst2-bypass-on.png");
    before = host.Count(audioMasterUpdateDisplay);
    ASSERT_TRUE(click(UndoButton(), "undo")) << Session.GetError();
    EXPECT_TRUE(hearsUpdate(before)) << "undo of BYPASS";
}
} // namespace
