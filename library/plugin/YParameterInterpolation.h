#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The scheduled value changes of a plug-in's host parameters: for each parameter with a
// pending change a short course of points {offset, normalised value}, offsets in samples
// of the processing rate counted from the current position in the block. The block path
// cuts each block into slices and applies every course's value at the slice boundaries,
// so parameters follow host automation piecewise linearly.
//
// Records are made off the audio thread (Reserve: one per row the host automates and one
// per other row, so that every row can ramp at once) and move between the spare lists
// and the active list; the audio thread never allocates. The schedule is changed under
// the plug-in's audio lock held exclusively, and walked by the block path, which holds it
// shared.
class YParameterInterpolation
{
public:
    // The points of a course of a row the host automates (several values a block).
    static constexpr int32_t MaxPoints = 64;
    // The points of a course of any other row: its start and the edits of the last edit
    // offset (20 ms), which an editor makes a few of at most. A full course takes a new
    // value into its last point.
    static constexpr int32_t EditedPoints = 4;
    static constexpr int32_t EndOfBlock = 2147483647;

    // Packed to 12 bytes: a plug-in keeps MaxPoints of them for each row the host
    // automates, and the offset needs no more than 4 bytes of alignment.
#pragma pack(push, 4)
    struct Point
    {
        int32_t Offset;
        double Value;
    };
#pragma pack(pop)
    static_assert(sizeof(Point) == 12, "a point is its offset and its value, without padding");

    struct Record
    {
        Record* Previous = nullptr;
        Record* Next = nullptr;
        Point* Points = nullptr; // Capacity points of the schedule's storage
        int32_t Index = -1;
        int32_t Capacity = 0;
        int32_t PointCount = 0;
        bool FineStep = false;
        // The points' offsets rise: no value was written over a point out of turn (an
        // end-of-block value, a full course's last).
        bool InOrder = true;

        // The course's value at the current position, limited to 0..1.
        double ValueNow() const;
        // The offset up to which the current slice may run.
        int32_t NextBoundary() const { return Points[0].Offset > 0 ? Points[0].Offset : Points[1].Offset; }
        const Point& Last() const { return Points[PointCount - 1]; }
    };

    // Applies a value to the parameter of a host row.
    class Target
    {
    public:
        virtual void ApplyScheduledValue(int32_t index, double value) = 0;

    protected:
        ~Target() = default;
    };

    YParameterInterpolation() = default;
    YParameterInterpolation(const YParameterInterpolation&) = delete;
    YParameterInterpolation& operator=(const YParameterInterpolation&) = delete;

    // Makes records until automated courses of MaxPoints and edited courses of
    // EditedPoints exist (off the audio thread, under the audio lock).
    void Reserve(int32_t automated, int32_t edited = 0);
    // Moves every active record to the spare list and clears the end-of-block mark.
    void Reset();

    // Schedules value at offset (EndOfBlock: the end of the current block) for a row
    // whose parameter's processing value is current. A course of the row takes the point;
    // a new one starts at current, unless value is within 1e-8 of it, in a spare record of
    // the row's kind (automated by the host or not), else of the other kind. False when no
    // spare record was left (the caller applies the value at once).
    bool Schedule(int32_t index, int32_t offset, double value, double current, bool fineStep,
                  bool automated = true);
    // Drops the course of a row.
    void Cancel(int32_t index);

    // The three block operations. Prepare applies the values at the block start and
    // returns the first slice's length (coarse becomes fine while a fine-step course is
    // active); with flush set, every course jumps to its last value and ends. Process
    // moves the courses by the slice about to run, applies their values and returns the
    // bound for the next slice. Finish applies the values after the last slice and ends
    // the courses that reached their last point.
    int32_t Prepare(Target& target, int32_t n, int32_t& coarse, int32_t fine, bool flush);
    int32_t Process(Target& target, int32_t length, int32_t bound);
    void Finish(Target& target);

    int32_t GetActiveCount() const { return activeCount; }
    // No course runs and no end-of-block mark waits: the three block operations would
    // apply nothing and change nothing.
    bool IsIdle() const { return !active && !endOfBlock; }
    const Record* FindActive(int32_t index) const;
    bool HasEndOfBlockEvent() const { return endOfBlock; }

private:
    Record* Find(int32_t index) const;
    void Unlink(Record* record);
    void Release(Record* record);

    // A block of records of one kind with their points; blocks are only added, so that
    // records never move.
    struct Block
    {
        std::unique_ptr<Record[]> Records;
        std::unique_ptr<Point[]> Points;
    };
    void AddRecords(int32_t count, int32_t capacity, Record*& list);

    std::vector<Block> storage;
    int32_t automatedCount = 0;
    int32_t editedCount = 0;
    Record* active = nullptr; // newest first
    Record* spareAutomated = nullptr;
    Record* spareEdited = nullptr;
    int32_t activeCount = 0;
    bool endOfBlock = false;
};
