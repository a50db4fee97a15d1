#include "platform/YFocusReturnWatch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using Change = YFocusReturnWatch::Change;
using Step = YFocusReturnWatch::Step;

constexpr uint64_t Put = 100; // the serial of our put

struct Order
{
    const char* name;
    std::vector<std::pair<Change, uint64_t>> reports;
    std::vector<Step> steps;
};

TEST(YFocusReturnWatch, TheFocusEndsWhereItWasGivenBackWhicheverRequestCameFirst)
{
    const Order orders[] = {
        // The window manager's focus of the owner handled first: ours lands after it and stays.
        {"owner first", {{Change::Owner, Put - 1}, {Change::Target, Put}}, {Step::Wait, Step::End}},
        // Ours first: the owner's focus after it takes the focus back once more.
        {"owner after", {{Change::Target, Put}, {Change::Owner, Put + 2}}, {Step::Wait, Step::PutAgain}},
        // Reports of the closing window's own going, before our put, change nothing.
        {"before ours",
         {{Change::Elsewhere, Put - 3}, {Change::Target, Put - 2}, {Change::Owner, Put - 1}, {Change::Target, Put}},
         {Step::Wait, Step::Wait, Step::Wait, Step::End}},
        // The user chose another window after ours landed: it keeps the focus.
        {"user after", {{Change::Target, Put}, {Change::Elsewhere, Put + 1}}, {Step::Wait, Step::End}},
        // Another window took the focus before ours landed (the user was quicker than the server).
        {"elsewhere after ours", {{Change::Elsewhere, Put + 1}}, {Step::End}},
        // Our put handled in the very request the owner's report carries: after ours.
        {"same serial", {{Change::Owner, Put}}, {Step::PutAgain}},
    };
    for (const Order& order : orders)
    {
        YFocusReturnWatch watch(Put);
        ASSERT_EQ(order.reports.size(), order.steps.size()) << order.name;
        for (size_t i = 0; i < order.reports.size(); ++i)
            EXPECT_EQ(watch.Observe(order.reports[i].first, order.reports[i].second), order.steps[i])
                << order.name << ", report " << i;
    }
}

TEST(YFocusReturnWatch, OursLandingAloneKeepsFollowingForTheWindowManagersLateAnswer)
{
    YFocusReturnWatch watch(Put);
    EXPECT_EQ(watch.Observe(Change::Target, Put), Step::Wait);
    EXPECT_EQ(watch.Observe(Change::Target, Put + 5), Step::Wait);
    EXPECT_EQ(watch.Observe(Change::Owner, Put + 9), Step::PutAgain);
}
} // namespace
