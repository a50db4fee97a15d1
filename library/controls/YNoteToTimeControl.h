#pragma once

#include "controls/YNoteEntryControl.h"
#include "params/YListValue.h"

#include <cstdint>

// The note entry of millisecond values: a sync selection of note lengths converted at the
// host's tempo, and a "Tap" button that shows the average time between taps.
class YSelector;

class YNoteToTimeControl : public YNoteEntryControl
{
public:
    // The sync lengths: 13 note values (1/128 to 32 whole notes), each as triplet,
    // straight and dotted.
    static constexpr int32_t SyncEntryCount = 39;
    // The milliseconds within which a second tap does not count, and after which a tap
    // starts a new series.
    static constexpr int64_t TapDebounceMs = 10;
    static constexpr int64_t TapSeriesMs = 2000;
    // The sync entry shown first: "1/4".
    static constexpr int32_t DefaultSyncEntry = 16;

    YNoteToTimeControl(YControl* parent, YEdit& edit);

    // The milliseconds of sync entry index at the tempo (quarter notes per minute): false
    // for an index outside the entries, a tempo that is not above 0, or one so large or so
    // small that the length is no finite number above 0.
    static bool SyncLengthMs(int32_t index, double tempo, double& milliseconds);

    // The "Sync" selector over the sync entries ("1/128 T" .. "32 D"), in three columns.
    YSelector* GetSyncSelector() const { return syncSelector; }
    int32_t GetTapCount() const { return tapCount; }

    // The length of the selector's entry at the host's tempo, 4 decimals; nothing without
    // a selection or a tempo above 0.
    void OnSync(YControlEventArgs& args);
    // A tap: from the second tap of a series on, the average interval as "500 ms".
    void OnTap(YControlPointArgs& args);

    // The helper control of a time value's text entry (installed into YHelperControls):
    // false when the parent's window has no edit.
    static bool MakeForTimes(YControl* parent);

private:
    YListValue syncValue{YValueRef<int32_t>(DefaultSyncEntry)};
    YSelector* syncSelector = nullptr;
    bool tapping = false;
    int64_t firstTap = 0;
    int64_t lastTap = 0;
    int32_t tapCount = 0;
};
