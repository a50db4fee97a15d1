#include "controls/YNoteToTimeControl.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YSelector.h"
#include "controls/YStatic.h"
#include "gui/YLinearLayout.h"
#include "platform/YClock.h"
#include "plugin/YAudioPlugin.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The note values of the sync entries, in notes per whole note (entry index / 3).
constexpr double SyncNoteValues[] = {128, 64, 32, 16, 8, 4, 2, 1, 0.5, 0.25, 0.125, 0.0625, 0.03125};
// Entry index % 3: triplet, straight, dotted.
constexpr double SyncVariantFactors[] = {1.5, 1.0, 2.0 / 3.0};
// A whole note at one quarter note per minute, in milliseconds.
constexpr double WholeNoteMs = 240000.0;
constexpr int32_t TimeDecimals = 4;
constexpr const char* SyncTexts[YNoteToTimeControl::SyncEntryCount] = {
    "1/128 T", "1/128", "1/128 D", "1/64 T", "1/64", "1/64 D", "1/32 T", "1/32", "1/32 D", "1/16 T",
    "1/16",    "1/16 D", "1/8 T",  "1/8",    "1/8 D", "1/4 T", "1/4",   "1/4 D",  "1/2 T", "1/2",
    "1/2 D",   "1 T",    "1",      "1 D",    "2 T",   "2",     "2 D",   "4 T",    "4",     "4 D",
    "8 T",     "8",      "8 D",    "16 T",   "16",    "16 D",  "32 T",  "32",     "32 D"};
constexpr YListValue::ItemTable SyncTable = SyncTexts;
// The style's font "large1", for the Tap button.
constexpr int32_t LargeFont = 4;
} // namespace

YNoteToTimeControl::YNoteToTimeControl(YControl* parent, YEdit& edit) : YNoteEntryControl(parent, edit)
{
    syncValue.SetItems(&SyncTable, SyncEntryCount);
    syncValue.SetDefault(DefaultSyncEntry);
    YSideLayout& row = YLayout::Create<YSideLayout>(*this, YSideLayout::Top);
    syncSelector = new YSelector(this, YString("Sync"), &syncValue);
    syncSelector->SetColumns(3);
    syncSelector->OnChange.Subscribe(this, &YNoteToTimeControl::OnSync);
    AttachLabel(*this, YItemContentRef::MakeText(YString("Sync")), *syncSelector);
    auto* tap = new YButton(this, YString("Tap"), YItemContentRef::MakeText(YString("Tap")));
    tap->SetFont(LargeFont);
    tap->SetLayoutRatio(0, tap->GetLayoutRatioY());
    tap->OnClick.Subscribe(this, &YNoteToTimeControl::OnTap);
    row.Append(*tap);
}

bool YNoteToTimeControl::SyncLengthMs(int32_t index, double tempo, double& milliseconds)
{
    // A tempo of 0 would divide by zero: only tempos above 0 give a length, and only those
    // whose length is a number of milliseconds above 0 (an infinite tempo gives 0, one
    // vanishingly small an infinite length).
    if (index < 0 || index >= SyncEntryCount || !(tempo > 0))
        return false;
    const double length = SyncNoteValues[index / 3] * SyncVariantFactors[index % 3];
    const double result = WholeNoteMs / (length * tempo);
    if (!(result > 0) || !std::isfinite(result))
        return false;
    milliseconds = result;
    return true;
}

void YNoteToTimeControl::OnSync(YControlEventArgs& /*args*/)
{
    double milliseconds = 0;
    if (SyncLengthMs(syncSelector->GetSelection(), YAudioPlugin::GetCurrentTempo(), milliseconds))
        WriteEdit(YString::FromDouble(milliseconds, TimeDecimals));
}

void YNoteToTimeControl::OnTap(YControlPointArgs& /*args*/)
{
    const int64_t now = YClock::LongMilliseconds();
    // The first tap of all starts a series too: before it there is no previous tap.
    if (!tapping || std::llabs(now - lastTap) > TapSeriesMs)
    {
        tapping = true;
        firstTap = lastTap = now;
        tapCount = 0;
        return;
    }
    if (std::llabs(now - lastTap) >= TapDebounceMs)
        ++tapCount;
    lastTap = now;
    if (tapCount > 0)
        WriteEdit(YString::FromInt((now - firstTap) / tapCount) + YString(" ms"));
}

bool YNoteToTimeControl::MakeForTimes(YControl* parent)
{
    YEdit* const edit = FindMainEditOf(parent);
    if (!edit)
        return false;
    new YNoteToTimeControl(parent, *edit);
    return true;
}
