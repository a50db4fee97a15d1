#include "controls/YOrderRecord.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"

#include <algorithm>
#include <cmath>

namespace
{
// The items 0 .. n - 1 that a permutation has not used yet, in ascending order.
class WorkList
{
public:
    explicit WorkList(int32_t n) : size(n)
    {
        for (int32_t i = 0; i < n; ++i)
            entries[size_t(i)] = i;
    }
    // Removes and answers the entry at the place.
    int32_t Take(int32_t place)
    {
        const int32_t entry = entries[size_t(place)];
        std::copy(entries.begin() + place + 1, entries.begin() + size, entries.begin() + place);
        --size;
        return entry;
    }
    // The place of the entry (which the list holds).
    int32_t PlaceOf(int32_t entry) const
    {
        return int32_t(std::find(entries.begin(), entries.begin() + size, entry) - entries.begin());
    }

private:
    std::array<int32_t, YOrderRecord::MaxItems> entries{};
    int32_t size;
};
} // namespace

void YOrderRecord::SetItemCount(int32_t n)
{
    if (n < 0 || n > MaxItems)
        throw YException(YFormat("An order holds 0 to 12 items, not {0}.").ArgInt(n).GetText(),
                         YErrorInvalidArgument);
    YScopedLock held(lock);
    count = n;
    index = 0;
    DecodeOrder();
}

void YOrderRecord::SetIndex(int32_t newIndex)
{
    index = std::clamp(newIndex, 0, MaxIndex);
}

void YOrderRecord::DecodeOrder()
{
    YScopedLock held(lock);
    if (count == 0)
        return;
    WorkList unused(count);
    int32_t d = index;
    for (int32_t p = 0; p < count - 1; ++p)
    {
        const int32_t k = count - p;
        order[size_t(p)] = unused.Take(d % k);
        d /= k;
    }
    order[size_t(count - 1)] = unused.Take(0);
}

void YOrderRecord::EncodeOrder()
{
    YScopedLock held(lock);
    if (count == 0)
        return;
    WorkList unused(count);
    std::array<int32_t, MaxItems> digits{};
    for (int32_t p = 0; p < count; ++p)
    {
        digits[size_t(p)] = unused.PlaceOf(order[size_t(p)]);
        unused.Take(digits[size_t(p)]);
    }
    int32_t a = 0;
    for (int32_t p = count - 2; p >= 0; --p)
        a = a * (count - p) + digits[size_t(p)];
    index = a;
}

bool YOrderRecord::MoveItem(int32_t from, int32_t to)
{
    YScopedLock held(lock);
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    const auto first = order.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    EncodeOrder();
    return true;
}

void YOrderRecord::SetFromValue(double value)
{
    const double held = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    SetIndex(int32_t(held * double(MaxIndex) + 0.5));
    DecodeOrder();
}

double YOrderRecord::GetValue() const
{
    return std::clamp(double(index) * (1.0 / double(MaxIndex)), 0.0, 1.0);
}
