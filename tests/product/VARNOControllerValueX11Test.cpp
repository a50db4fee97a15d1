// A host that moves VARNO's parameters through the controller alone (automation read
// while stopped, a generic slider of its own) sees the editor follow at once: the knob
// repaints without a block.

#include "BundleEditorSession.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The "IN" knob.
constexpr ParamID KnobRow = 0;

// How many pixels of two pictures of the same size differ inside and outside the place.
struct Changes
{
    int64_t Inside = 0, Outside = 0;
};
Changes Compare(const BundleEditorSession::Picture& first, const BundleEditorSession::Picture& second,
                const vst3host::ParameterPlace& place)
{
    Changes changes;
    for (int y = 0; y < first.Height && y < second.Height; ++y)
        for (int x = 0; x < first.Width && x < second.Width; ++x)
            if (first.At(x, y) != second.At(x, y))
            {
                const bool inside = x >= place.Left && x <= place.Right && y >= place.Top && y <= place.Bottom;
                ++(inside ? changes.Inside : changes.Outside);
            }
    return changes;
}
} // namespace

TEST(VARNOControllerValueX11, AKnobFollowsTheControllersValueWithoutABlock)
{
    BundleEditorSession session(YLIB_VARNO_BUNDLE);
    ASSERT_TRUE(session.Open()) << session.GetError();
    ASSERT_NE(session.GetView(), nullptr);
    vst3host::ParameterPlace knob;
    ASSERT_TRUE(
        vst3host::FindParameterPlace(*session.GetView(), KnobRow, session.GetWidth(), session.GetHeight(), knob));
    const BundleEditorSession::Picture before = session.CaptureEditorSettled();

    IEditController& controller = session.GetController();
    const double target = controller.getParamNormalized(KnobRow) < 0.5 ? 0.95 : 0.05;
    ASSERT_EQ(controller.setParamNormalized(KnobRow, target), kResultOk);
    BundleEditorSession::Picture after;
    session.RunUntil(
        [&] {
            after = session.CaptureEditor();
            return Compare(before, after, knob).Inside > 0;
        },
        BundleEditorSession::StepMilliseconds);
    after = session.CaptureEditorSettled(); // nothing else follows
    before.Save("screenshots/varno-controller-value-before.png");
    after.Save("screenshots/varno-controller-value-after.png");
    const Changes changes = Compare(before, after, knob);
    EXPECT_GT(changes.Inside, 20) << "the knob at " << knob.CentreX << "," << knob.CentreY << " did not repaint";
    EXPECT_EQ(changes.Outside, 0);
    EXPECT_NEAR(controller.getParamNormalized(KnobRow), target, 1e-9);
    // The host's own value is no edit of the user's: nothing goes back to the host.
    for (const auto& call : session.GetHandler().Calls)
        EXPECT_NE(call.Id, KnobRow) << call.Kind;
}
