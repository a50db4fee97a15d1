// VARNO's bypass switch and its lamp, from the built bundle in the test host's X11 window:
// both show the host's bypass, and a click on the switch is the user's edit of the host's
// bypass parameter, inside the host's gesture.

#include "BundleEditorSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr ParamID BypassId = 32767;

// A rectangle of the editor, right and bottom inclusive.
struct Area
{
    int Left, Top, Right, Bottom;
    bool Holds(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};
// Where the description places the two elements, in the editor's pixels at its first zoom
// of one half: the switch's 160-pixel frames at (85, 133), the lamp's 74-pixel frames at
// (245, 173).
constexpr Area Switch{42, 66, 121, 145};
constexpr Area Lamp{122, 86, 158, 122};

using Picture = BundleEditorSession::Picture;

// How many pixels differ inside an area of two pictures of one size.
int64_t ChangedInside(const Picture& first, const Picture& second, const Area& area)
{
    int64_t changed = 0;
    for (size_t i = 0; i < first.Pixels.size() && i < second.Pixels.size(); ++i)
        if (first.Pixels[i] != second.Pixels[i] &&
            area.Holds(int(i % size_t(first.Width)), int(i / size_t(first.Width))))
            ++changed;
    return changed;
}

int64_t ChangedOutside(const Picture& first, const Picture& second)
{
    int64_t changed = 0;
    for (size_t i = 0; i < first.Pixels.size() && i < second.Pixels.size(); ++i)
    {
        const int x = int(i % size_t(first.Width)), y = int(i / size_t(first.Width));
        if (first.Pixels[i] != second.Pixels[i] && !Switch.Holds(x, y) && !Lamp.Holds(x, y))
            ++changed;
    }
    return changed;
}

class VARNOBypassX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Open()) << session.GetError();
        ASSERT_GT(session.GetWidth(), Lamp.Right);
        ASSERT_GT(session.GetHeight(), Switch.Bottom);
        // The pointer away from the elements, and the first picture once it has settled.
        session.MovePointer(session.GetWidth() + 20, session.GetHeight() + 20);
        session.CaptureEditorSettled();
    }

    // The picture once both elements differ from the one before (the editor repaints on its
    // timer) and it has settled.
    Picture CaptureWhenBothChanged(const Picture& before)
    {
        Picture now;
        session.RunUntil(
            [&] {
                now = session.CaptureEditor();
                return ChangedInside(before, now, Switch) > 0 && ChangedInside(before, now, Lamp) > 0;
            },
            BundleEditorSession::StepMilliseconds);
        return session.CaptureEditorSettled();
    }
    // The host sets its bypass as hosts do: the controller's value, then a parameter flush
    // that hands it to the processor.
    void HostSetsBypass(double value)
    {
        ASSERT_EQ(session.GetController().setParamNormalized(BypassId, value), kResultOk);
        vst3host::ParameterChanges changes;
        changes.Add(BypassId, 0, value);
        ASSERT_EQ(vst3host::FlushParameters(*session.GetInstance().Processor, changes), kResultOk);
    }
    // A left click on the switch's middle; answers the host calls it caused for the bypass.
    std::string ClickSwitch()
    {
        const auto& calls = session.GetHandler().Calls;
        const size_t before = calls.size();
        session.Click((Switch.Left + Switch.Right) / 2, (Switch.Top + Switch.Bottom) / 2);
        session.RunUntil(
            [&] {
                for (size_t i = before; i < calls.size(); ++i)
                    if (calls[i].Id == BypassId && calls[i].Kind == 'E')
                        return true;
                return false;
            },
            BundleEditorSession::StepMilliseconds);
        std::string kinds;
        for (size_t i = before; i < calls.size(); ++i)
            if (calls[i].Id == BypassId)
            {
                kinds += calls[i].Kind;
                if (calls[i].Kind == 'P')
                    performed.push_back(calls[i].Value);
            }
        return kinds;
    }
    static void Save(const Picture& picture, const char* name)
    {
        picture.Save(std::string("screenshots/varno-bypass-") + name + ".png");
    }
    // The host calls for the bypass parameter so far.
    std::string BypassCalls()
    {
        std::string kinds;
        for (const auto& call : session.GetHandler().Calls)
            if (call.Id == BypassId)
                kinds += call.Kind;
        return kinds;
    }

    BundleEditorSession session{YLIB_VARNO_BUNDLE};
    std::vector<double> performed;
};
} // namespace

TEST_F(VARNOBypassX11, SwitchAndLampShowTheHostsBypass)
{
    const Picture off = session.CaptureEditor();
    HostSetsBypass(1.0);
    const Picture on = CaptureWhenBothChanged(off);
    EXPECT_GT(ChangedInside(off, on, Switch), 0) << "the switch shows on";
    EXPECT_GT(ChangedInside(off, on, Lamp), 0) << "the lamp shows on";
    EXPECT_EQ(ChangedOutside(off, on), 0);

    HostSetsBypass(0.0);
    const Picture offAgain = CaptureWhenBothChanged(on);
    EXPECT_EQ(ChangedInside(off, offAgain, Switch), 0) << "the switch shows off again";
    EXPECT_EQ(ChangedInside(off, offAgain, Lamp), 0) << "the lamp shows off again";
    EXPECT_EQ(BypassCalls(), "") << "the host's own change is not sent back";
    Save(on, "host-on");
}

TEST_F(VARNOBypassX11, AClickOnTheSwitchIsTheUsersEditOfTheHostsBypass)
{
    const Picture off = session.CaptureEditor();
    EXPECT_EQ(ClickSwitch(), "BPE");
    EXPECT_EQ(session.GetController().getParamNormalized(BypassId), 1.0);
    const Picture on = CaptureWhenBothChanged(off);
    EXPECT_GT(ChangedInside(off, on, Switch), 0) << "the switch shows on";
    EXPECT_GT(ChangedInside(off, on, Lamp), 0) << "the lamp shows on";

    EXPECT_EQ(ClickSwitch(), "BPE");
    EXPECT_EQ(session.GetController().getParamNormalized(BypassId), 0.0);
    const Picture offAgain = CaptureWhenBothChanged(on);
    EXPECT_EQ(ChangedInside(off, offAgain, Lamp), 0) << "the lamp shows off again";
    EXPECT_EQ(performed, (std::vector<double>{1.0, 0.0}));
    Save(off, "off");
    Save(on, "clicked-on");
}
