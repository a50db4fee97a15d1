/*
 * Drives the formula dialog of an envelope graph, first without a window and then as an open modal
 * dialog. A change of the text or of the point count evaluates the formula at evenly spaced x over
 * the envelope's range and replaces all its points with the results. A formula that can't be
 * evaluated leaves the envelope alone. The tests set the edit or the count first and then run the
 * matching change handler, which does the rewrite.
 */
#include "editors/YExpressionDialog.h"

#include "controls/YEdit.h"
#include "controls/YKnob.h"
#include "core/YEventSubscriber.h"
#include "core/YException.h"
#include "data/YEnvelope.h"
#include "editors/YEnvelopeGraph.h"

#include "EnvelopeTestSupport.h"
#include "dialogs/ModalScriptFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct ChangeCounter : YEventSubscriber
{
    void OnChange(YEnvelopeEventArgs&) { ++calls; }
    int32_t calls = 0;
};

// A dialog without a window over a graph of an envelope of its own with two points.
struct ExpressionFixture : ::testing::Test
{
    ExpressionFixture()
    {
        envelope.ResetTwoPoints(0.5, 0.5);
        graph.SetEnvelope(&envelope, false);
        // Subscribed after the two starting points are set, so the counter only sees what a test
        // does.
        envelope.ChangeEvent.Subscribe(&changes, &ChangeCounter::OnChange);
    }
    // Calls the dialog's change handler directly, as there is no window here; in the open dialog
    // further down the edit's change arrives through the queue.
    void Type(const char* text)
    {
        dialog.GetMainEdit()->SetText(YString(text));
        dialog.ExecuteOnChange();
    }
    YEnvelope envelope;
    YEnvelopeGraph graph;
    ChangeCounter changes;
    // Built before the constructor's body runs, while the graph still has its default envelope.
    // The dialog must therefore ask the graph for the envelope when it evaluates. Being declared
    // last, it is also destroyed before the graph it refers to.
    YExpressionDialog dialog{nullptr, graph};
};
} // namespace

TEST_F(ExpressionFixture, SixteenPointsOfXSpreadOverTheRange)
{
    EXPECT_EQ(dialog.GetIdentifier().ToUtf8(), "GraphExpression");
    EXPECT_EQ(dialog.GetCancelButton(), nullptr);
    ASSERT_NE(dialog.GetCountKnob(), nullptr);
    EXPECT_EQ(dialog.GetCountKnob()->GetIdentifier().ToUtf8(), "Count");
    EXPECT_EQ(dialog.GetCount().GetValue(), 16);
    EXPECT_EQ(dialog.GetCount().GetMin(), 2);
    EXPECT_EQ(dialog.GetCount().GetMax(), 256);

    Type("x");
    const auto points = PointsOf(envelope);
    ASSERT_EQ(points.size(), 16u);
    for (int32_t i = 0; i < 16; ++i)
    {
        // Both ends of the range get a point, so 16 points make 15 steps.
        EXPECT_DOUBLE_EQ(points[size_t(i)].first, i * (1.0 / 15));
        EXPECT_DOUBLE_EQ(points[size_t(i)].second, i * (1.0 / 15));
        EXPECT_EQ(envelope.GetPoint(i).Type, 1);
        EXPECT_EQ(envelope.GetPoint(i).Flags, YEnvelope::DefaultPointFlags);
    }
    // One notice covers the whole rewrite, not one for each of the 16 points.
    EXPECT_EQ(changes.calls, 1) << "the change is announced";
}

TEST_F(ExpressionFixture, ValuesAreHeldToTheYRangeAndNoNumberBecomesItsBottom)
{
    envelope.MinX = -1;
    envelope.MaxX = 3;
    envelope.MinY = -2;
    envelope.MaxY = 2;
    // With x from -1 to 3 and y held to -2 to 2, 2*x gives 6 at the right end and is cut to 2, as
    // is the 9 of x*x. The root of -1 is not a number and becomes the bottom, -2; the root of 3
    // fits and stays as it is.
    struct Case
    {
        const char* formula;
        int32_t count;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        {"2*x", 2, {{-1, -2}, {3, 2}}},
        {"x*x", 3, {{-1, 1}, {1, 1}, {3, 2}}},
        {"x^0.5", 3, {{-1, -2}, {1, 1}, {3, std::sqrt(3.0)}}},
        {"0*x-10", 2, {{-1, -2}, {3, -2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.formula);
        // Only sets the count; the points are made when the formula is typed on the next line.
        dialog.GetCount().SetValue(c.count);
        Type(c.formula);
        EXPECT_EQ(PointsOf(envelope), c.points);
    }
}

TEST_F(ExpressionFixture, AnIncompleteFormulaLeavesTheLastCurve)
{
    Type("1-x");
    const auto before = PointsOf(envelope);
    const int32_t calls = changes.calls;
    dialog.GetMainEdit()->SetText(YString("1-x*"));
    // Evaluate reports the broken formula by throwing, whereas the change handler below must keep
    // the exception to itself, since half-typed text is normal while typing.
    EXPECT_THROW(dialog.Evaluate(), YException);
    dialog.ExecuteOnChange();
    EXPECT_EQ(PointsOf(envelope), before);
    EXPECT_EQ(changes.calls, calls);
    dialog.GetMainEdit()->SetText(YString(""));
    EXPECT_THROW(dialog.Evaluate(), YException);
    EXPECT_EQ(PointsOf(envelope), before);
    // A valid formula works again after the failures. At the last x it gives 1 - 1 * 1 = 0.
    Type("1-x*x");
    EXPECT_EQ(PointsOf(envelope).size(), 16u);
    EXPECT_DOUBLE_EQ(PointsOf(envelope).back().second, 0.0);
}

TEST_F(ExpressionFixture, AKnobStepReplacesEveryPoint)
{
    Type("x/2");
    dialog.GetCount().SetValue(17);
    // The knob's handler evaluates the text still in the edit: 17 points make steps of 1/16, and
    // the last y is 1 / 2.
    dialog.GetCountKnob()->ExecuteOnChange();
    const auto points = PointsOf(envelope);
    ASSERT_EQ(points.size(), 17u);
    EXPECT_DOUBLE_EQ(points[1].first, 1.0 / 16);
    EXPECT_DOUBLE_EQ(points[16].second, 0.5);
}

namespace
{
struct ExpressionWindow : ModalScriptFixture
{
    YEnvelope envelope;
    YEnvelopeGraph graph;
};
} // namespace

// Typing into the open dialog rewrites the curve at once; the knob sits in the dialog's
// spacer; Ok closes and keeps the points.
TEST_F(ExpressionWindow, TheCurveFollowsTheTypedFormulaWhileTheDialogIsOpen)
{
    graph.SetEnvelope(&envelope, false);
    int32_t whileOpen = -1;
    // The script has to be set up before Run, which shows the dialog modally and returns once the
    // script has clicked Ok.
    Script({[&](YControl& shown) {
        auto* dialog = dynamic_cast<YExpressionDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetCaption().ToUtf8(), "Expression evaluator");
        EXPECT_EQ(dialog->GetCountKnob()->GetParent(), dialog->GetSpacer());
        Type(u"1-x");
        RunPosted(); // the edit's change is forwarded to the dialog's through the queue
        EXPECT_EQ(dialog->GetMainEdit()->GetText().ToUtf8(), "1-x");
        // Taken while the dialog is open, because the smaller count set next replaces these 16
        // points.
        whileOpen = envelope.GetPointCount();
        dialog->GetCount().SetValue(5);
        dialog->GetCountKnob()->ExecuteOnChange();
        dialog->GetOkButton()->Click(0, 0);
    }});
    YExpressionDialog::Run(owner, graph);
    EXPECT_EQ(whileOpen, 16);
    ASSERT_EQ(envelope.GetPointCount(), 5);
    // The formula 1-x falls from 1 at the first point to 0 at the last over the default x range of
    // 0 to 1.
    EXPECT_DOUBLE_EQ(envelope.GetPoint(0).Y, 1.0);
    EXPECT_DOUBLE_EQ(envelope.GetPoint(4).Y, 0.0);
    EXPECT_TRUE(boxes.empty());
}
