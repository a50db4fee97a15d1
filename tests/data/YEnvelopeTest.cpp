/*
 * Exercises YEnvelope through its public calls and checks the state they leave. A test fills an
 * envelope with SetPoints, AddPoint or ResetTwoPoints, changes points through the references that
 * GetPoint returns, runs one operation and reads back points, ranges, flags, the change counter or
 * the parameter view. Several tests compare point addresses rather than values, so they depend on
 * points keeping their address while being reordered. Exact comparisons are used where a value
 * should be kept or set outright, and EXPECT_NEAR where it results from a division.
 */
#include "core/YException.h"
#include "data/YEnvelope.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

namespace
{
using Point = YEnvelope::Point;

// An envelope with free points at the given x (y = x), in that order.
void SetPoints(YEnvelope& e, std::initializer_list<double> xs)
{
    // The old points go first, so one envelope can serve several cases within a test.
    e.DeletePoints();
    for (double x : xs)
        e.AddPoint(Point(x, x, 0.0));
}

std::string Text(const YString& s)
{
    return s.ToUtf8();
}
}

TEST(YEnvelopeTest, NewEnvelopeAndPointDefaults)
{
    YEnvelope e;
    // With no points both constancy queries hold, even at 3.0, which lies above MaxY.
    // FindSegmentIndex gives 0, the point count, just as it gives 3 past the end of three points
    // in QueriesOverPoints. The parameter view has an entry at index 31 even now.
    EXPECT_EQ(e.GetPointCount(), 0);
    EXPECT_EQ(e.MinX, 0.0);
    EXPECT_EQ(e.MaxY, 1.0);
    EXPECT_TRUE(e.Assignable);
    EXPECT_EQ(e.EnvelopeFlags, 0x0A);
    EXPECT_EQ(e.GetParameterPoint(31).Flags, 0x8C);
    EXPECT_EQ(e.GetParameterPoint(31).Type, 1);
    EXPECT_TRUE(e.IsConstant());
    EXPECT_TRUE(e.IsConstantAt(3.0));
    EXPECT_EQ(e.FindSegmentIndex(0.5), 0);

    Point p(0.3, 0.4, 0.0);
    p.Flags = 0xFF;
    p.Curvature = 0.5;
    p.Type = 7;
    p.SmoothingType = 1;
    p.SmoothingLeft = 0.2;
    p.Reset();
    // Of the 0xFF set above, Reset drops bit 0x40 alone and leaves 0xBF. Curvature, smoothing and
    // type go back to defaults while the position stays.
    EXPECT_EQ(p.Flags, 0x01 | 0x02 | 0x10 | 0x20 | 0x04 | 0x08 | 0x80);
    EXPECT_EQ(p.Curvature, 0.0);
    EXPECT_EQ(p.SmoothingLeft, 0.0);
    EXPECT_EQ(p.Type, 1);
    EXPECT_EQ(p.SmoothingType, 0);
    EXPECT_EQ(p.X, 0.3);

    Point q(0.0, 0.0, 0.0);
    q.Flags = 0x13;
    Point source(1.0, 1.0, 0.0);
    source.Flags = 0x08;
    source.Type = 9;
    source.SmoothingType = 1;
    q.CopyFlags(source);
    // The source's bit 0x08 joins the bits the target already had: 0x13 becomes 0x1B. Type and
    // smoothing type are replaced.
    EXPECT_EQ(q.Flags, 0x13 | 0x08);
    EXPECT_EQ(q.Type, 9);
    EXPECT_EQ(q.SmoothingType, 1);
}

TEST(YEnvelopeTest, ResetTwoPointsMakesFixedEndsAndAdvancesTwice)
{
    YEnvelope e;
    e.SetChangeCounter(10);
    e.ResetTwoPoints(0.2, 0.7);
    ASSERT_EQ(e.GetPointCount(), 2);
    EXPECT_EQ(e.GetPoint(0).X, 0.0);
    EXPECT_EQ(e.GetPoint(0).Y, 0.2);
    EXPECT_EQ(e.GetPoint(1).X, 1.0);
    EXPECT_EQ(e.GetPoint(1).Y, 0.7);
    for (int i = 0; i < 2; ++i)
    {
        // 0x8D is the 0x8C of a default parameter point plus bit 0x01.
        EXPECT_EQ(e.GetPoint(i).Flags, 0x8D);
        EXPECT_EQ(e.GetPoint(i).Type, 1);
    }
    EXPECT_EQ(e.GetChangeCounter(), 12);
    // The parameter view already follows, without a call to RefreshParameterView.
    EXPECT_EQ(e.GetParameterPoint(1).Y, 0.7);
}

TEST(YEnvelopeTest, ChangeCounterAdvanceWrapsAndResets)
{
    const struct
    {
        // Adding one to INT_MAX as a signed integer is undefined in C++, so the step to INT_MIN
        // has to be made deliberately. The advance after that restarts at 0, like one from any
        // other negative value here.
        int32_t before, after;
    } cases[] = {{-1, 0}, {-2, 0}, {-100, 0}, {0, 1}, {INT_MAX, INT_MIN}, {41, 42}};
    YEnvelope e;
    for (const auto& c : cases)
    {
        e.SetChangeCounter(c.before);
        e.AdvanceChangeCounter();
        EXPECT_EQ(e.GetChangeCounter(), c.after) << c.before;
    }
    // INT_MIN is below -1, so it is followed by 0.
    e.SetChangeCounter(INT_MIN);
    e.AdvanceChangeCounter();
    EXPECT_EQ(e.GetChangeCounter(), 0);
}

TEST(YEnvelopeTest, OrderingPassesCarryFreeNeighboursAndStopAtFixedOnes)
{
    YEnvelope e;
    // Moved right past a free right neighbour: both end at the new x, old order kept.
    SetPoints(e, {0.0, 0.2, 0.4, 1.0});
    // Once both points have the same x, their addresses are what still tells them apart.
    Point* moved = &e.GetPoint(1);
    Point* neighbour = &e.GetPoint(2);
    moved->X = 0.6;
    e.UpdatePoints();
    EXPECT_EQ(&e.GetPoint(1), moved);
    EXPECT_EQ(&e.GetPoint(2), neighbour);
    // Both free cases come out as a running maximum from the left: 0, 0.6, 0.4, 1 becomes 0, 0.6,
    // 0.6, 1 here, and 0, 0.3, 0.1, 1 becomes 0, 0.3, 0.3, 1 below. So a move to the right carries
    // the neighbour, while a move to the left is held by it.
    EXPECT_EQ(e.GetPoint(1).X, 0.6);
    EXPECT_EQ(e.GetPoint(2).X, 0.6);

    // Moved left past a free left neighbour: both at the neighbour's x.
    SetPoints(e, {0.0, 0.3, 0.5, 1.0});
    e.GetPoint(2).X = 0.1;
    e.UpdatePoints();
    EXPECT_EQ(e.GetPoint(1).X, 0.3);
    EXPECT_EQ(e.GetPoint(2).X, 0.3);

    // Moved past a point fixed in x: stops 1e-10 before it, the fixed point stays.
    SetPoints(e, {0.0, 0.2, 0.5, 1.0});
    e.GetPoint(2).Flags |= YEnvelope::FixedX;
    e.GetPoint(1).X = 0.6;
    e.UpdatePoints();
    EXPECT_EQ(e.GetPoint(1).X, 0.5 - 1e-10);
    EXPECT_EQ(e.GetPoint(2).X, 0.5);

    // Locked points behave as fixed ones; points are clamped into the ranges.
    SetPoints(e, {0.0, 0.5, 0.7});
    e.GetPoint(1).Flags |= YEnvelope::Locked;
    // The mirror of the case above: a free point moved left past a locked one stops 1e-10 after
    // it.
    e.GetPoint(2).X = 0.2;
    e.GetPoint(0).Y = -3.0;
    e.GetPoint(0).X = -2.0;
    e.UpdatePoints();
    EXPECT_EQ(e.GetPoint(0).X, 0.0);
    EXPECT_EQ(e.GetPoint(0).Y, 0.0);
    EXPECT_EQ(e.GetPoint(1).X, 0.5);
    EXPECT_EQ(e.GetPoint(2).X, 0.5 + 1e-10);
}

TEST(YEnvelopeTest, SortPutsPointsFixedInBothAxesFirstAmongEqualX)
{
    YEnvelope e;
    SetPoints(e, {0.9, 0.5, 0.1, 0.5, 0.3, 0.7, 0.2, 0.8, 0.6, 0.4});
    // The fixed point starts behind the free one of equal x, so a stable sort by x alone would
    // leave them the wrong way round.
    e.GetPoint(3).Flags |= YEnvelope::FixedX | YEnvelope::FixedY;
    Point* fixed = &e.GetPoint(3);
    Point* free = &e.GetPoint(1);
    e.SortPoints();
    for (int i = 1; i < e.GetPointCount(); ++i)
        EXPECT_LE(e.GetPoint(i - 1).X, e.GetPoint(i).X);
    // 0.1 to 0.4 take indices 0 to 3, so the two points at 0.5 share 4 and 5.
    EXPECT_EQ(&e.GetPoint(4), fixed);
    EXPECT_EQ(&e.GetPoint(5), free);
}

TEST(YEnvelopeTest, RemovePointChecksTheIndexAndShrinks)
{
    YEnvelope e;
    for (int i = 0; i < 9; ++i)
        e.AddPoint(Point(i / 10.0, 0.0, 0.0));
    // Nine points need a capacity of 16; the removal below brings the count to 8 and the capacity
    // down with it.
    EXPECT_EQ(e.GetPointCapacity(), 16);
    // One index below the range and one equal to the count, the first past the end.
    for (int32_t bad : {-1, 9})
    {
        try
        {
            e.RemovePoint(bad, false, true);
            // FAIL returns from the test instead of throwing, so the catch below sees just what
            // RemovePoint throws.
            FAIL() << bad;
        }
        catch (const YException& ex)
        {
            EXPECT_EQ(Text(ex.GetMessage()), "Index out of range.");
        }
    }
    EXPECT_EQ(e.GetPointCount(), 9);
    e.RemovePoint(0, false, true);
    EXPECT_EQ(e.GetPointCount(), 8);
    EXPECT_EQ(e.GetPointCapacity(), 8);
    EXPECT_EQ(e.GetPoint(0).X, 0.1);
}

TEST(YEnvelopeTest, RemovingDuplicatesAndMarkedPoints)
{
    YEnvelope e;
    // The second pair differs by 1e-11 and still counts as a duplicate, so five points become
    // three.
    SetPoints(e, {0.0, 0.0, 0.5, 0.5 + 1e-11, 1.0});
    e.RemoveDuplicatePoints();
    ASSERT_EQ(e.GetPointCount(), 3);

    e.MarkAllPoints();
    EXPECT_EQ(e.CountMarkedPoints(), 3);
    // Being fixed in y protects this point: it is marked like the other two, yet it survives the
    // removal.
    e.GetPoint(0).Flags |= YEnvelope::FixedY;
    e.RemoveMarkedPoints();
    ASSERT_EQ(e.GetPointCount(), 1);
    EXPECT_EQ(e.GetPoint(0).X, 0.0);
    e.UnmarkAllPoints();
    EXPECT_EQ(e.CountMarkedPoints(), 0);
}

TEST(YEnvelopeTest, QueriesOverPoints)
{
    YEnvelope e;
    SetPoints(e, {0.2, 0.4, 0.6});
    EXPECT_FALSE(e.IsConstant());
    // Before the first point the index is -1, a position on a point belongs to the segment that
    // starts there, and the last point's position already gives the point count.
    EXPECT_EQ(e.FindSegmentIndex(0.1), -1);
    EXPECT_EQ(e.FindSegmentIndex(0.2), 0);
    EXPECT_EQ(e.FindSegmentIndex(0.5), 1);
    EXPECT_EQ(e.FindSegmentIndex(0.6), 3);
    // The levels spread over 2e-11, which the constancy queries take as equal.
    for (int i = 0; i < 3; ++i)
        e.GetPoint(i).Y = 0.5 + i * 1e-11;
    EXPECT_TRUE(e.IsConstant());
    EXPECT_TRUE(e.IsConstantAt(0.5));
    EXPECT_FALSE(e.IsConstantAt(0.4));
}

TEST(YEnvelopeTest, NormalizeY)
{
    YEnvelope e;
    SetPoints(e, {0.2, 0.4, 0.6});
    // The range 0.2 to 0.6 is stretched to 0 to 1, so the middle becomes (0.4 - 0.2) / 0.4 = 0.5.
    // With true, below, the first point keeps its 0.2 and the others come out the same.
    e.NormalizeY(false);
    EXPECT_NEAR(e.GetPoint(0).Y, 0.0, 1e-15);
    EXPECT_NEAR(e.GetPoint(1).Y, 0.5, 1e-15);
    EXPECT_NEAR(e.GetPoint(2).Y, 1.0, 1e-15);

    SetPoints(e, {0.2, 0.4, 0.6});
    e.NormalizeY(true);
    EXPECT_EQ(e.GetPoint(0).Y, 0.2);
    EXPECT_NEAR(e.GetPoint(1).Y, 0.5, 1e-15);
    EXPECT_NEAR(e.GetPoint(2).Y, 1.0, 1e-15);

    SetPoints(e, {0.2, 0.4});
    // A flat envelope has no height to divide by, so its levels have to stay as they are.
    e.GetPoint(0).Y = e.GetPoint(1).Y = 0.3;
    e.NormalizeY(false);
    EXPECT_EQ(e.GetPoint(0).Y, 0.3);
    EXPECT_EQ(e.GetPoint(1).Y, 0.3);
}

TEST(YEnvelopeTest, ScaleAndOffsetMoveEveryPointAndAdvance)
{
    YEnvelope e;
    e.ResetTwoPoints(0.25, 0.5);
    // Read after ResetTwoPoints, which advances the counter itself.
    const int32_t counter = e.GetChangeCounter();
    e.ScaleX(2.0, true);
    e.ScaleY(4.0, false);
    e.Offset(1.0, -1.0, true);
    EXPECT_EQ(e.GetChangeCounter(), counter + 3);
    // The calls with true move the range as well: MaxX goes 1, 2, 3. ScaleY gets false, so MaxY
    // stays 1 until the offset makes it 0; scaled, it would end at 3. The last point's y goes 0.5,
    // 2, 1 and may lie above MaxY, since these calls do not clamp.
    EXPECT_EQ(e.MaxX, 3.0);
    EXPECT_EQ(e.MinY, -1.0);
    EXPECT_EQ(e.MaxY, 0.0);
    EXPECT_EQ(e.GetPoint(1).X, 3.0);
    EXPECT_EQ(e.GetPoint(1).Y, 1.0);
    EXPECT_EQ(e.GetParameterPoint(1).Y, 1.0);
}

TEST(YEnvelopeTest, CopyFromLeavesParameterModeAndCopiesPoints)
{
    YEnvelope source;
    source.ResetTwoPoints(0.1, 0.9);
    source.EnvelopeFlags = 0x0F;
    source.Assignable = false;
    source.DrawingMode = true;
    source.MaxY = 5.0;
    source.StepDefaultLevel = 0.3;
    YEnvelope copy;
    copy.EnvelopeFlags = 0xF0;
    copy.CopyFrom(source);
    EXPECT_FALSE(copy.IsParameterMode());
    // 0xF0 and 0x0F together give 0xFF, and leaving parameter mode takes bit 0x01 away. Assignable
    // is not taken over: the source has false, the copy keeps true.
    EXPECT_EQ(copy.EnvelopeFlags, 0xFE);
    EXPECT_TRUE(copy.Assignable);
    EXPECT_TRUE(copy.DrawingMode);
    EXPECT_EQ(copy.MaxY, 5.0);
    EXPECT_EQ(copy.StepDefaultLevel, 0.3);
    ASSERT_EQ(copy.GetPointCount(), 2);
    EXPECT_NE(&copy.GetPoint(0), &source.GetPoint(0));
    EXPECT_EQ(copy.GetPoint(1).Y, 0.9);
    source.GetPoint(1).Y = 0.0;
    EXPECT_EQ(copy.GetPoint(1).Y, 0.9);
}

TEST(YEnvelopeTest, ParameterModeRefreshesTheViewOnlyWhenXMoved)
{
    YEnvelope e;
    SetPoints(e, {0.0, 0.5, 1.0});
    // Gives the view a known start, with point 1 at (0.5, 0.5), before the mode is switched on.
    e.RefreshParameterView();
    e.EnvelopeFlags |= YEnvelope::ParameterMode;
    e.GetPoint(1).Y = 0.9;
    e.ClampPoints();
    EXPECT_EQ(e.GetParameterPoint(1).Y, 0.5);
    // A point moved by the caller alone changes no fold; one that the clamp moves does.
    e.GetPoint(1).X = 0.6;
    e.ClampPoints();
    EXPECT_EQ(e.GetParameterPoint(1).X, 0.5);
    // Clamping 1.5 to 1.0 refreshes the whole view, so the earlier edits of point 1, x 0.6 and y
    // 0.9, arrive together with it.
    e.GetPoint(2).X = 1.5;
    e.ClampPoints();
    EXPECT_EQ(e.GetParameterPoint(2).X, 1.0);
    EXPECT_EQ(e.GetParameterPoint(1).X, 0.6);
    EXPECT_EQ(e.GetParameterPoint(1).Y, 0.9);
}

TEST(YEnvelopeTest, CurvatureTexts)
{
    const struct
    {
        // The counted shapes (types 8 to 12) fit (8c)² rounded, with at least one: 0.5 gives 16,
        // 0.2 gives 2.56 and so 3, and 0 gives 1. Type 3 shows both curvatures, x first, and types
        // 6 and 7 have no text.
        int32_t type;
        double cx, c;
        uint8_t flags;
        const char* text;
    } cases[] = {
        {1, 0.0, 0.125, 0x8C, "12%"}, // 12.5 rounds to even
        {0, 0.0, -0.5, 0x8C, "-50%"},
        {3, -0.25, 0.5, 0x8C, "-25% x 50%"},
        {8, 0.0, 0.125, 0x8C, "1 stair"},
        {8, 0.0, 0.5, 0x8C, "16 stairs"},
        {9, 0.0, 0.0, 0x8C, "1 pulse"},
        {10, 0.0, 0.25, 0x8C, "4 teeth"},
        {11, 0.0, 0.25, 0x0C, "4 triangles"},
        {12, 0.0, 0.1, 0x0C, "1 wave"}, // t = 0.64 rounds to 1
        {12, 0.0, 0.2, 0x0C, "3 waves"},
        {6, 0.0, 0.5, 0x8C, ""},
        {7, 0.0, 0.5, 0x8C, ""},
    };
    for (const auto& c : cases)
    {
        Point p(0.0, 0.0, c.c);
        p.Type = c.type;
        p.CurvatureX = c.cx;
        p.Flags = c.flags;
        EXPECT_EQ(Text(p.GetCurvatureText()), c.text) << c.type << " " << c.c;
    }
}

TEST(YEnvelopeTest, FreshEnvelopesTakeDifferentCounters)
{
    YEnvelope a, b;
    EXPECT_NE(a.GetChangeCounter(), b.GetChangeCounter());
    YEnvelope c;
    const int32_t before = c.GetChangeCounter();
    c.CopyFrom(a);
    // Holds whether CopyFrom takes over the counter of a, which differs from that of c, or
    // advances its own.
    EXPECT_NE(c.GetChangeCounter(), before);
}
