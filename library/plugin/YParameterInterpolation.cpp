/*
 * Runs parameter ramps on linked records. Schedule finds a row's record in the active list, or
 * takes one from a spare list, and writes the new point into it. The block path then calls Prepare
 * once, Process for each slice and Finish at the end; they shift the offsets, interpolate with
 * ValueNow and hand the results to the Target. Release returns an ended record to the spare list
 * that its capacity names. Offsets count from the current position, so a course that outlasts a
 * block simply carries on in the next one.
 */
#include "plugin/YParameterInterpolation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
constexpr double ScheduleThreshold = 1e-8;
}

double YParameterInterpolation::Record::ValueNow() const
{
    const Point& first = Points[0];
    const Point& second = Points[1];
    if (first.Offset > 0)
        return first.Value;
    // The subtraction is done in double because the offsets span the whole int32_t range, from
    // INT_MIN in Process to EndOfBlock.
    const double span = double(second.Offset) - double(first.Offset);
    if (span <= 0)
        return std::clamp(second.Value, 0.0, 1.0);
    // Example: points {-32, 0.2} and {96, 0.6} give span 128 and elapsed 32, so the value is 0.2 +
    // 0.4 * 32 / 128 = 0.3. The min holds the value at the second point once that has been passed.
    const double elapsed = std::min(-double(first.Offset), span);
    return std::clamp(first.Value + (second.Value - first.Value) * elapsed / span, 0.0, 1.0);
}

// Both arguments are totals, not increments. A total at or below the present count changes
// nothing.
void YParameterInterpolation::Reserve(int32_t automated, int32_t edited)
{
    if (automated > automatedCount)
    {
        AddRecords(automated - automatedCount, MaxPoints, spareAutomated);
        automatedCount = automated;
    }
    if (edited > editedCount)
    {
        AddRecords(edited - editedCount, EditedPoints, spareEdited);
        editedCount = edited;
    }
}

void YParameterInterpolation::AddRecords(int32_t count, int32_t capacity, Record*& list)
{
    Block block{std::make_unique<Record[]>(size_t(count)), std::make_unique<Point[]>(size_t(count) * size_t(capacity))};
    for (int32_t i = 0; i < count; ++i)
    {
        Record& record = block.Records[size_t(i)];
        record.Points = block.Points.get() + size_t(i) * size_t(capacity);
        record.Capacity = capacity;
        record.Next = list;
        list = &record;
    }
    // Moving the block hands over its two array pointers while the arrays stay where they are, so
    // the list's pointers into them remain valid even when the vector reallocates.
    storage.push_back(std::move(block));
}

void YParameterInterpolation::Reset()
{
    while (active)
        Release(active);
    endOfBlock = false;
}

YParameterInterpolation::Record* YParameterInterpolation::Find(int32_t index) const
{
    for (Record* record = active; record; record = record->Next)
        if (record->Index == index)
            return record;
    return nullptr;
}

const YParameterInterpolation::Record* YParameterInterpolation::FindActive(int32_t index) const
{
    return Find(index);
}

// Leaves the record's own Next untouched; Release overwrites it.
void YParameterInterpolation::Unlink(Record* record)
{
    if (record->Previous)
        record->Previous->Next = record->Next;
    else
        active = record->Next;
    if (record->Next)
        record->Next->Previous = record->Previous;
    record->Previous = nullptr;
    --activeCount;
}

void YParameterInterpolation::Release(Record* record)
{
    Unlink(record);
    // Capacity, not the row's kind, picks the list, so a record lent to a row of the other kind
    // returns to its own list.
    Record*& list = record->Capacity == MaxPoints ? spareAutomated : spareEdited;
    record->Next = list;
    list = record;
}

bool YParameterInterpolation::Schedule(int32_t index, int32_t offset, double value, double current, bool fineStep,
                                       bool automated)
{
    // The mark is set before any early return, so it can stand even when no course was made for
    // this value.
    if (offset == EndOfBlock)
        endOfBlock = true;
    if (Record* record = Find(index))
    {
        if (offset == EndOfBlock)
        {
            // Slot 1 is the one Prepare checks when it turns EndOfBlock into the block length.
            record->Points[1] = {EndOfBlock, value};
            record->InOrder = false;
            return true;
        }
        if (record->PointCount == record->Capacity)
        {
            record->Points[record->Capacity - 1] = {offset, value};
            record->InOrder = false;
            return true;
        }
        // The host's points come in time order: the usual one follows the last of a course
        // still in order and is appended without a search.
        const int32_t count = record->PointCount;
        if (record->InOrder && record->Points[count - 1].Offset < offset)
        {
            record->Points[count] = {offset, value};
            record->PointCount = count + 1;
            return true;
        }
        // Finds the first point not before the offset and ends the course there, dropping later
        // points. With offsets 0, 64, 128, a value at 100 replaces the point at 128, and one at 64
        // gives 0, 64, 64, a step. Since a full course returned above, slot i is within Capacity
        // even when i equals count.
        int32_t i = 0;
        while (i < count && record->Points[i].Offset < offset)
            ++i;
        // A value for the offset of a point that has a successor goes after that point,
        // so that it is the one the course ends with.
        if (i + 1 < count && record->Points[i].Offset == offset)
            ++i;
        record->Points[i] = {offset, value};
        record->PointCount = i + 1;
        return true;
    }
    // Applies only to a row without a course. A running course must take even a value equal to the
    // current one, or it would ramp on to its old target.
    if (std::fabs(current - value) < ScheduleThreshold)
        return true;
    Record** list = automated ? &spareAutomated : &spareEdited;
    if (!*list)
        list = automated ? &spareEdited : &spareAutomated;
    if (!*list)
        return false;
    Record* record = *list;
    *list = record->Next;
    record->Previous = nullptr;
    record->Next = active;
    if (active)
        active->Previous = record;
    active = record;
    ++activeCount;
    record->Index = index;
    record->FineStep = fineStep;
    record->InOrder = true;
    // The ramp starts at the current position from the value in force, so the parameter does not
    // jump.
    record->Points[0] = {0, current};
    record->Points[1] = {offset, value};
    record->PointCount = 2;
    return true;
}

void YParameterInterpolation::Cancel(int32_t index)
{
    if (Record* record = Find(index))
        Release(record);
}

int32_t YParameterInterpolation::Prepare(Target& target, int32_t n, int32_t& coarse, int32_t fine, bool flush)
{
    int32_t result = std::min(n, coarse);
    // With no course active and no flush, the loop does nothing and Reset just clears a waiting
    // end-of-block mark.
    if (flush || !active)
    {
        for (Record* record = active; record; record = record->Next)
            target.ApplyScheduledValue(record->Index, record->Last().Value);
        Reset();
        return result;
    }
    const bool endOfBlockEvent = endOfBlock;
    endOfBlock = false;
    bool fineStep = false;
    for (Record* record = active; record; record = record->Next)
    {
        if (endOfBlockEvent && record->Points[1].Offset == EndOfBlock)
            record->Points[1].Offset = n;
        result = std::min(result, record->NextBoundary());
        fineStep = fineStep || record->FineStep;
    }
    if (fineStep)
    {
        // coarse is passed back to the caller, so later slices can use the finer step too.
        coarse = fine;
        result = std::min(result, fine);
    }
    // A separate pass after the end-of-block offsets are resolved: a course carried over from an
    // earlier block has a negative first offset, so its value depends on the second one.
    for (Record* record = active; record; record = record->Next)
        target.ApplyScheduledValue(record->Index, record->ValueNow());
    return result;
}

int32_t YParameterInterpolation::Process(Target& target, int32_t length, int32_t bound)
{
    for (Record* record = active; record;)
    {
        // Release relinks Next into a spare list, so the successor is read first.
        Record* next = record->Next;
        for (int32_t i = 0; i < record->PointCount; ++i)
        {
            int32_t& offset = record->Points[i].Offset;
            // Saturates at INT_MIN rather than overflowing. Passed points go negative and serve as
            // the start of the running segment.
            offset = offset > INT_MIN + length ? offset - length : INT_MIN;
        }
        target.ApplyScheduledValue(record->Index, record->ValueNow());
        // Drops passed segments but keeps two points, since ValueNow and NextBoundary read both
        // slots.
        while (record->Points[1].Offset <= 0 && record->PointCount >= 3)
        {
            std::memmove(record->Points, record->Points + 1, sizeof(Point) * size_t(record->PointCount - 1));
            --record->PointCount;
        }
        if (record->Points[1].Offset <= 0)
        {
            // The course ended: its last point holds the value that was set last.
            target.ApplyScheduledValue(record->Index, record->Last().Value);
            Release(record);
        }
        else
        {
            bound = std::min(bound, record->NextBoundary());
        }
        record = next;
    }
    return bound;
}

void YParameterInterpolation::Finish(Target& target)
{
    for (Record* record = active; record;)
    {
        Record* next = record->Next;
        // A course with a point still ahead stays active for the next block. Offsets are not moved
        // here; Process has done that.
        if (record->PointCount > 2 || record->Points[1].Offset > 0)
        {
            target.ApplyScheduledValue(record->Index, record->ValueNow());
        }
        else
        {
            target.ApplyScheduledValue(record->Index, record->Last().Value);
            Release(record);
        }
        record = next;
    }
}
