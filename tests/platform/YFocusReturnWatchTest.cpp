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

TEST(YFocusReturnWatch, TheOwnerFocusedAfterOursGetsTheFocusBackOnceAndAnotherWindowKeepsIt)
{
    const Order orders[] = {
        // The window manager's answer handled before ours: ours lands and the watch follows on.
        {"owner first", {{Change::Nothing, Put - 2}, {Change::Owner, Put - 1}, {Change::Target, Put}},
         {Step::Wait, Step::Wait, Step::Wait}},
        // Ours first, then the window manager by way of no window to the owner's.
        {"owner after", {{Change::Target, Put}, {Change::Nothing, Put + 1}, {Change::Owner, Put + 2}},
         {Step::Wait, Step::Wait, Step::PutAgain}},
        // Twice: before ours and after it.
        {"owner twice", {{Change::Owner, Put - 1}, {Change::Target, Put - 1}, {Change::Target, Put + 3}, {Change::Owner, Put + 9}},
         {Step::Wait, Step::Wait, Step::Wait, Step::PutAgain}},
        // The closing window's own going and another window before ours change nothing.
        {"before ours", {{Change::Elsewhere, Put - 3}, {Change::Target, Put}}, {Step::Wait, Step::Wait}},
        // The user chose another window after ours landed: it keeps the focus.
        {"user after", {{Change::Target, Put}, {Change::Elsewhere, Put + 1}}, {Step::Wait, Step::End}},
        {"user before ours landed", {{Change::Elsewhere, Put}}, {Step::End}},
        // A report carrying our put's own serial came from it or after it.
        {"same serial", {{Change::Owner, Put}}, {Step::PutAgain}},
    };
    for (const Order& order : orders)
    {
        const YFocusReturnWatch watch(Put);
        ASSERT_EQ(order.reports.size(), order.steps.size()) << order.name;
        for (size_t i = 0; i < order.reports.size(); ++i)
            EXPECT_EQ(watch.Observe(order.reports[i].first, order.reports[i].second), order.steps[i])
                << order.name << ", report " << i;
    }
}
} // namespace
