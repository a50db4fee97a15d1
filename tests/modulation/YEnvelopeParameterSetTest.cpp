#include "ModulatorTestSupport.h"

#include "core/YNumberTexts.h"
#include "modulation/YEnvelopeParameterSet.h"

#include <gtest/gtest.h>

namespace
{
// An envelope over 0..1 with points at x = 0, 0.2, 0.3, 0.4, 1 (y = x) and a bound set.
struct PointRig
{
    PointRig()
    {
        Envelope.DeletePoints();
        for (double x : {0.0, 0.2, 0.3, 0.4, 1.0})
            Envelope.AddPoint(YEnvelope::Point(x, x, 0.0));
        Envelope.RefreshParameterView();
        Set.HostVisible = true;
        Set.Bind(&Plugin, &Envelope, YString::Literal("Curve"), false);
    }

    ModulatorPlugin Plugin;
    YEnvelope Envelope;
    YEnvelopeParameterSet Set;
};

struct EditCounter : YEventSubscriber
{
    void OnEdited(YParameterEventArgs&) { ++Count; }
    int32_t Count = 0;
};
}

TEST(YEnvelopeParameterSet, WritesRespectFlagsNeighboursAndExistingPoints)
{
    const struct
    {
        uint8_t Flags;
        int32_t K;
        double N;
        bool Answer;
        double X, Y, Curvature, Smoothing; // point 2 afterwards
    } cases[] = {
        {YEnvelope::DefaultPointFlags, 8, 0.9, true, 0.4 - 1e-10, 0.3, 0, 0},  // x stops before the next point
        {YEnvelope::DefaultPointFlags, 8, 0.0, true, 0.2 + 1e-10, 0.3, 0, 0},  // and after the previous one
        {YEnvelope::DefaultPointFlags, 8, 0.35, true, 0.35, 0.3, 0, 0},
        {YEnvelope::DefaultPointFlags, 9, 0.75, true, 0.3, 0.75, 0, 0},
        {YEnvelope::DefaultPointFlags, 10, 0.25, true, 0.3, 0.3, -0.5, 0},
        {YEnvelope::DefaultPointFlags, 11, 0.6, true, 0.3, 0.3, 0, 0.6},
        {YEnvelope::FixedX, 8, 0.35, true, 0.3, 0.3, 0, 0},
        {YEnvelope::FixedX, 9, 0.75, true, 0.3, 0.75, 0, 0},
        {YEnvelope::FixedX, 11, 0.6, true, 0.3, 0.3, 0, 0.6},
        {YEnvelope::FixedY, 9, 0.75, true, 0.3, 0.3, 0, 0},
        {YEnvelope::Locked, 8, 0.35, true, 0.3, 0.3, 0, 0},
        {YEnvelope::Locked, 9, 0.75, true, 0.3, 0.3, 0, 0},
        {YEnvelope::Locked, 10, 0.25, true, 0.3, 0.3, 0, 0},
        {YEnvelope::Locked, 11, 0.6, true, 0.3, 0.3, 0, 0},
        {YEnvelope::DefaultPointFlags, 21, 0.75, false, 0.3, 0.3, 0, 0}, // point 6 does not exist
        {YEnvelope::DefaultPointFlags, -1, 0.75, false, 0.3, 0.3, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.K * 1000 + c.Flags);
        PointRig rig;
        rig.Envelope.GetPoint(2).Flags = c.Flags;
        EXPECT_EQ(rig.Set.SetNormalized(c.K, c.N), c.Answer);
        const YEnvelope::Point& p = rig.Envelope.GetPoint(2);
        EXPECT_DOUBLE_EQ(p.X, c.X);
        EXPECT_DOUBLE_EQ(p.Y, c.Y);
        EXPECT_DOUBLE_EQ(p.Curvature, c.Curvature);
        EXPECT_DOUBLE_EQ(p.SmoothingLeft, c.Smoothing);
        EXPECT_DOUBLE_EQ(p.SmoothingRight, c.Smoothing);
        // The view stays apart from the real points (the envelope's default).
        EXPECT_DOUBLE_EQ(rig.Envelope.GetParameterPoint(2).Y, 0.3);
    }
}

TEST(YEnvelopeParameterSet, TheViewIsTheProcessingSide)
{
    PointRig rig;
    const double before = rig.Envelope.GetChangeCounter();
    rig.Set.GetParameter(5).NotifyChanged(0.8); // point 1, y: the view only
    EXPECT_DOUBLE_EQ(rig.Envelope.GetParameterPoint(1).Y, 0.8);
    EXPECT_DOUBLE_EQ(rig.Envelope.GetPoint(1).Y, 0.2);
    EXPECT_NE(rig.Envelope.GetChangeCounter(), before);
    EXPECT_DOUBLE_EQ(rig.Set.GetParameter(5).GetNormalizedProcessing(), 0.8);
    EXPECT_DOUBLE_EQ(rig.Set.GetParameter(5).GetNormalized(), 0.2);

    // Without ViewApart a write of a real point also refreshes the view.
    rig.Envelope.EnvelopeFlags &= uint8_t(~YEnvelope::ViewApart);
    EXPECT_TRUE(rig.Set.GetParameter(9).SetNormalized(0.5));
    EXPECT_DOUBLE_EQ(rig.Envelope.GetParameterPoint(2).Y, 0.5);
    EXPECT_DOUBLE_EQ(rig.Envelope.GetParameterPoint(1).Y, 0.2);
    rig.Set.GetParameter(5).ApplyValue(); // a snapshot of the real points
    EXPECT_DOUBLE_EQ(rig.Envelope.GetParameterPoint(1).Y, 0.2);
}

TEST(YEnvelopeParameterSet, NamesAndTexts)
{
    PointRig rig;
    rig.Envelope.GetPoint(1).Curvature = -0.5;
    const struct
    {
        int32_t K;
        const char* Name;
        double N;
    } cases[] = {{0, "Point 1 X", 0.5}, {5, "Point 2 Y", 0.25}, {6, "Point 2 curvature", 0.25}, {7, "Point 2 smoothness", 0.1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        YIndexedParameter& parameter = rig.Set.GetParameter(c.K);
        EXPECT_EQ(parameter.GetDisplayName(false).ToUtf8(), c.Name);
        const double shown = c.K % 4 == 2 ? 2 * c.N - 1 : c.N;
        EXPECT_EQ(parameter.NormalizedToText(c.N).ToUtf8(), FormatPercent(shown).ToUtf8());
    }
    EXPECT_EQ(rig.Set.GetParameter(6).GetValueText().ToUtf8(), FormatPercent(-0.5).ToUtf8());
    EXPECT_EQ(rig.Set.GetParameter(5).GetValueText().ToUtf8(), FormatPercent(0.2).ToUtf8());
    EXPECT_DOUBLE_EQ(rig.Set.GetParameter(6).TextToNormalized(YString::Literal("50")), 0.75);
    EXPECT_DOUBLE_EQ(rig.Set.GetParameter(5).TextToNormalized(YString::Literal("40")), 0.4);
    EXPECT_TRUE(rig.Set.GetParameter(40).GetValueText().IsEmpty()); // point 11 does not exist
}

TEST(YEnvelopeParameterSet, ParametersExistWhileTheEnvelopeIsAssignable)
{
    PointRig rig;
    ASSERT_EQ(rig.Set.GetParameterCount(), 128);
    for (int32_t k : {0, 19, 20, 127})
        EXPECT_EQ(rig.Set.GetParameter(k).HasFlag(Public), k < 20) << k;
    EXPECT_TRUE(rig.Set.UpdateParameters()); // nothing changes
    EXPECT_EQ(rig.Set.GetParameterCount(), 128);
    rig.Envelope.Assignable = false;
    EXPECT_TRUE(rig.Set.UpdateParameters());
    EXPECT_EQ(rig.Set.GetParameterCount(), 0);
    EXPECT_FALSE(rig.Set.UpdateParameters());
    EXPECT_FALSE(rig.Set.SetNormalized(1, 0.5));
}

TEST(YEnvelopeParameterSet, EditsMarkTheirPointsParametersAndRegisteringListsThem)
{
    PointRig rig;
    EditCounter counters[8];
    for (int32_t k = 0; k < 8; ++k)
        rig.Set.GetParameter(k).ValueEdited.Subscribe(&counters[k], &EditCounter::OnEdited);
    YEnvelopeEventArgs args;
    args.PointIndex = 1;
    rig.Envelope.EditEvent.ExecuteImmediately(args);
    for (int32_t k = 0; k < 8; ++k)
        EXPECT_EQ(counters[k].Count, k >= 4 ? 1 : 0) << k;
    args.PointIndex = -1;
    rig.Envelope.EditEvent.ExecuteImmediately(args);
    EXPECT_EQ(counters[0].Count, 1);

    rig.Set.RegisterParameters(&rig.Plugin);
    EXPECT_TRUE(rig.Envelope.IsParameterMode());
    ASSERT_EQ(rig.Plugin.GetHostRowCount(), 128);
    EXPECT_STREQ(rig.Plugin.GetHostRow(6)->GetName(), "Curve - Point 2 curvature");
}

TEST(YEnvelopeParameterSet, SnapshotsCopyAtMostTheViewsPoints)
{
    for (int32_t count : {0, 3, 40})
    {
        SCOPED_TRACE(count);
        YEnvelope envelope;
        envelope.DeletePoints();
        for (int32_t i = 0; i < count; ++i)
            envelope.AddPoint(YEnvelope::Point(i / 40.0, 0.5, 0.0));
        for (int32_t i = 0; i < YEnvelope::ParameterViewSize; ++i)
            envelope.GetParameterPoint(i).Y = -1;
        YEnvelopeParameterSet set;
        set.Bind(nullptr, &envelope, YString(), false);
        set.SnapshotPoints();
        for (int32_t i = 0; i < YEnvelope::ParameterViewSize; ++i)
            EXPECT_EQ(envelope.GetParameterPoint(i).Y, i < count ? 0.5 : -1.0) << i;
    }
}
