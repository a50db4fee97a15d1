#include "plugin/YParameterInterpolation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Records the values applied, per row.
struct RecordingTarget : YParameterInterpolation::Target
{
    void ApplyScheduledValue(int32_t index, double value) override { Applied.emplace_back(index, value); }
    double Last() const { return Applied.back().second; }

    std::vector<std::pair<int32_t, double>> Applied;
};

struct Schedule
{
    Schedule() { Interpolation.Reserve(4); }

    // Runs a block of n samples as the block path does and returns the slice lengths.
    std::vector<int32_t> RunBlock(int32_t n, int32_t coarse, int32_t fine)
    {
        std::vector<int32_t> slices;
        int32_t step = std::max(Interpolation.Prepare(Target, n, coarse, fine, false), 1);
        for (int32_t remaining = n; remaining > 0;)
        {
            const int32_t length = std::min(step, remaining);
            step = std::max(Interpolation.Process(Target, length, coarse), 1);
            slices.push_back(length);
            remaining -= length;
        }
        Interpolation.Finish(Target);
        return slices;
    }

    YParameterInterpolation Interpolation;
    RecordingTarget Target;
};
} // namespace

TEST(YParameterInterpolation, AFineStepCourseFollowsItsTargetPiecewise)
{
    Schedule s;
    ASSERT_TRUE(s.Interpolation.Schedule(3, 100, 0.8, 0.2, true));
    int32_t coarse = 1024;
    EXPECT_EQ(s.Interpolation.Prepare(s.Target, 256, coarse, 64, false), 64);
    EXPECT_EQ(coarse, 64);
    EXPECT_DOUBLE_EQ(s.Target.Last(), 0.2);
    EXPECT_EQ(s.Interpolation.Process(s.Target, 64, 64), 36);
    EXPECT_NEAR(s.Target.Last(), 0.584, 1e-12);
    EXPECT_EQ(s.Interpolation.Process(s.Target, 36, 64), 64);
    EXPECT_DOUBLE_EQ(s.Target.Last(), 0.8);
    EXPECT_EQ(s.Interpolation.GetActiveCount(), 0);
    EXPECT_EQ(s.Target.Applied.front().first, 3);
}

TEST(YParameterInterpolation, WithoutCoursesTheBlockIsCutOnlyAtTheCoarseStep)
{
    Schedule s;
    int32_t coarse = 128;
    EXPECT_EQ(s.Interpolation.Prepare(s.Target, 512, coarse, 32, false), 128);
    EXPECT_EQ(s.Interpolation.Prepare(s.Target, 100, coarse, 32, false), 100);
    EXPECT_TRUE(s.Target.Applied.empty());
    // A value equal to the current one schedules nothing.
    EXPECT_TRUE(s.Interpolation.Schedule(0, 10, 0.5 + 5e-9, 0.5, false));
    EXPECT_EQ(s.Interpolation.GetActiveCount(), 0);
}

TEST(YParameterInterpolation, CoursesCrossBlocksAndEndAtTheirLastPoint)
{
    Schedule s;
    s.Interpolation.Schedule(0, 300, 1.0, 0.0, false);
    EXPECT_EQ(s.RunBlock(256, 1024, 32), (std::vector<int32_t>{256}));
    ASSERT_EQ(s.Interpolation.GetActiveCount(), 1);
    EXPECT_EQ(s.Interpolation.FindActive(0)->Points[1].Offset, 44);
    EXPECT_NEAR(s.Target.Last(), 256.0 / 300.0, 1e-12);
    EXPECT_EQ(s.RunBlock(256, 1024, 32), (std::vector<int32_t>{44, 212}));
    EXPECT_DOUBLE_EQ(s.Target.Last(), 1.0);
    EXPECT_EQ(s.Interpolation.GetActiveCount(), 0);
}

TEST(YParameterInterpolation, AnEndOfBlockValueIsReachedAtTheBlockEnd)
{
    Schedule s;
    s.Interpolation.Schedule(1, YParameterInterpolation::EndOfBlock, 1.0, 0.0, false);
    EXPECT_TRUE(s.Interpolation.HasEndOfBlockEvent());
    EXPECT_EQ(s.RunBlock(64, 32, 32), (std::vector<int32_t>{32, 32}));
    EXPECT_DOUBLE_EQ(s.Target.Applied[1].second, 0.5);
    EXPECT_DOUBLE_EQ(s.Target.Last(), 1.0);
    EXPECT_EQ(s.Interpolation.GetActiveCount(), 0);
}

TEST(YParameterInterpolation, AFlushJumpsToTheLastValue)
{
    Schedule s;
    s.Interpolation.Schedule(2, 100, 0.4, 0.0, false);
    s.Interpolation.Schedule(2, 200, 0.9, 0.0, false);
    int32_t coarse = 64;
    EXPECT_EQ(s.Interpolation.Prepare(s.Target, 256, coarse, 32, true), 64);
    ASSERT_EQ(s.Target.Applied.size(), 1u);
    EXPECT_DOUBLE_EQ(s.Target.Last(), 0.9);
    EXPECT_EQ(s.Interpolation.GetActiveCount(), 0);
}

TEST(YParameterInterpolation, LaterPointsAreReplacedAndTheLastValueSetWins)
{
    Schedule s;
    s.Interpolation.Schedule(0, 10, 0.3, 0.1, false);
    s.Interpolation.Schedule(0, 20, 0.5, 0.1, false);
    s.Interpolation.Schedule(0, 5, 0.7, 0.1, false);
    const YParameterInterpolation::Record* record = s.Interpolation.FindActive(0);
    ASSERT_EQ(record->PointCount, 2);
    EXPECT_EQ(record->Points[0].Offset, 0);
    EXPECT_DOUBLE_EQ(record->Points[0].Value, 0.1);
    EXPECT_EQ(record->Points[1].Offset, 5);
    EXPECT_DOUBLE_EQ(record->Points[1].Value, 0.7);

    // A second value at the offset of a point that has a successor becomes the course's
    // last point: when the course ends, it is the value applied.
    s.Interpolation.Schedule(0, 30, 0.2, 0.1, false);
    s.Interpolation.Schedule(0, 5, 0.9, 0.1, false);
    ASSERT_EQ(record->PointCount, 3);
    s.RunBlock(16, 1024, 32);
    EXPECT_DOUBLE_EQ(s.Target.Last(), 0.9);
    EXPECT_EQ(s.Interpolation.GetActiveCount(), 0);
}

TEST(YParameterInterpolation, SchedulesNeedASpareRecord)
{
    YParameterInterpolation interpolation;
    EXPECT_FALSE(interpolation.Schedule(0, 10, 1.0, 0.0, false));
    interpolation.Reserve(1);
    EXPECT_TRUE(interpolation.Schedule(0, 10, 1.0, 0.0, false));
    EXPECT_FALSE(interpolation.Schedule(1, 10, 1.0, 0.0, false));
    EXPECT_TRUE(interpolation.Schedule(0, 20, 0.5, 0.0, false)); // the row's own course
    interpolation.Cancel(0);
    EXPECT_TRUE(interpolation.Schedule(1, 10, 1.0, 0.0, false));
    interpolation.Reset();
    EXPECT_EQ(interpolation.GetActiveCount(), 0);
}

TEST(YParameterInterpolation, EditedCoursesAreShortAndTakeTheOtherKindWhenTheirsIsGone)
{
    YParameterInterpolation interpolation;
    interpolation.Reserve(1, 2);
    // Three rows the host does not automate: two short courses, then the long one.
    for (int32_t row = 0; row < 3; ++row)
        ASSERT_TRUE(interpolation.Schedule(row, 10, 1.0, 0.0, false, false)) << row;
    EXPECT_EQ(interpolation.FindActive(0)->Capacity, YParameterInterpolation::EditedPoints);
    EXPECT_EQ(interpolation.FindActive(1)->Capacity, YParameterInterpolation::EditedPoints);
    EXPECT_EQ(interpolation.FindActive(2)->Capacity, YParameterInterpolation::MaxPoints);
    EXPECT_FALSE(interpolation.Schedule(3, 10, 1.0, 0.0, false, true));

    // A full short course takes each further value into its last point: it still ends
    // at the value set last.
    for (int32_t k = 2; k <= 6; ++k)
        interpolation.Schedule(0, 10 * k, 0.1 * k, 0.0, false, false);
    const YParameterInterpolation::Record* course = interpolation.FindActive(0);
    ASSERT_EQ(course->PointCount, YParameterInterpolation::EditedPoints);
    EXPECT_EQ(course->Last().Offset, 60);
    EXPECT_DOUBLE_EQ(course->Last().Value, 0.6);
    EXPECT_EQ(course->Points[1].Offset, 10);

    // Released records go back to their own kind.
    interpolation.Reset();
    ASSERT_TRUE(interpolation.Schedule(4, 10, 1.0, 0.0, false, true));
    EXPECT_EQ(interpolation.FindActive(4)->Capacity, YParameterInterpolation::MaxPoints);
}

// Points in time order are appended; a point at the last one's offset replaces it; once a
// value was written over a point out of turn (here an end-of-block value), a later point
// still takes the place its offset gives among the course's points.
TEST(YParameterInterpolation, PointsTakeThePlaceTheirOffsetGives)
{
    Schedule s;
    for (int32_t k = 1; k <= 3; ++k)
        s.Interpolation.Schedule(1, 10 * k, 0.2 * k, 0.1, false);
    s.Interpolation.Schedule(1, 30, 0.9, 0.1, false);
    const YParameterInterpolation::Record* ordered = s.Interpolation.FindActive(1);
    ASSERT_EQ(ordered->PointCount, 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ordered->Points[i].Offset, 10 * i) << i;
    EXPECT_DOUBLE_EQ(ordered->Last().Value, 0.9);

    s.Interpolation.Schedule(0, 10, 0.3, 0.1, false);
    s.Interpolation.Schedule(0, 20, 0.5, 0.1, false);
    s.Interpolation.Schedule(0, YParameterInterpolation::EndOfBlock, 0.8, 0.1, false);
    s.Interpolation.Schedule(0, 30, 0.6, 0.1, false);
    const YParameterInterpolation::Record* course = s.Interpolation.FindActive(0);
    ASSERT_EQ(course->PointCount, 2);
    EXPECT_EQ(course->Points[1].Offset, 30);
    EXPECT_DOUBLE_EQ(course->Points[1].Value, 0.6);
}
