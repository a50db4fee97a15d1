// What the items of the envelope graph menu do to the points and options of the envelope.
#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YSelector.h"
#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "editors/YEnvelopeCsv.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YEnvelopeGraphMenu.h"
#include "editors/YExpressionDialog.h"
#include "editors/YGraphEditor.h"
#include "editors/YMenuCheckItem.h"
#include "editors/YSampleLevelAnalyzer.h"
#include "editors/YStepSequenceEditor.h"
#include "gui/YCaptionButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int32_t CheckedIcon = 93;
constexpr int32_t UncheckedIcon = 92;
constexpr int32_t StairsType = 8;
constexpr int32_t FirstStepCount = 8;

void SetPointFlag(YEnvelope::Point& point, uint8_t flag, bool on)
{
    point.Flags = on ? uint8_t(point.Flags | flag) : uint8_t(point.Flags & ~flag);
}

bool IsOn(const YCaptionButton* button)
{
    return button && button->SwitchedState.Get() != 0;
}
} // namespace

void YEnvelopeGraphMenu::AnnounceChange()
{
    graph.NotifyAllChanged();
    parent.Invalidate();
}

// The frame of every point edit: the edit under the exclusive lock (skipped without a
// selection), then, after the lock, the step that follows it and the announcement. An
// edit that fails leaves the envelope unannounced.
template <typename Edit, typename After>
void YEnvelopeGraphMenu::EditSelection(const char* entryName, Edit&& edit, After&& afterUnlock)
{
    const bool edited = RunGuarded(
        entryName,
        [&] {
            YScopedLock held(envelope->GetLock());
            if (!selection.empty())
                edit();
            return true;
        },
        false);
    if (!edited)
        return;
    RunGuarded(entryName, [&] {
        afterUnlock();
        AnnounceChange();
    });
}

template <typename Edit>
void YEnvelopeGraphMenu::EditSelection(const char* entryName, Edit&& edit)
{
    EditSelection(entryName, std::forward<Edit>(edit), [] {});
}

template <typename Change>
void YEnvelopeGraphMenu::ForSelected(const char* entryName, Change&& change)
{
    EditSelection(entryName, [&] {
        for (size_t k = 0; k < selection.size(); ++k)
            change(SelectedPoint(k));
    });
}

void YEnvelopeGraphMenu::OnGlobalChange(YControlEventArgs&)
{
    RunGuarded("YEnvelopeGraphMenu::OnGlobalChange", [&] {
        envelope = graph.GetEnvelope();
        envelope->DrawingMode = drawingModeCheck && drawingModeCheck->IsChecked();
        if (snapXCheck)
            envelope->SnapToGridX = snapXCheck->IsChecked();
        if (snapYCheck)
            envelope->SnapToGridY = snapYCheck->IsChecked();
        parent.Invalidate();
        graph.CollectSelection(selection);
    });
}

void YEnvelopeGraphMenu::OnLockChange(YControlEventArgs&)
{
    const bool on = lockedCheck->IsChecked();
    ForSelected("YEnvelopeGraphMenu::OnLockChange",
                [&](YEnvelope::Point& point) { SetPointFlag(point, YEnvelope::Locked, on); });
}

void YEnvelopeGraphMenu::OnCurvatureChange(YControlEventArgs&)
{
    const int32_t type = curvatureSelector->GetSelection();
    ForSelected("YEnvelopeGraphMenu::OnCurvatureChange", [&](YEnvelope::Point& point) { point.Type = type; });
}

void YEnvelopeGraphMenu::OnClearCurvature(YControlPointArgs&)
{
    ForSelected("YEnvelopeGraphMenu::OnClearCurvature",
                [](YEnvelope::Point& point) { point.CurvatureX = point.Curvature = 0.0; });
}

void YEnvelopeGraphMenu::OnIntegralCurvature(YControlEventArgs&)
{
    const bool on = IsOn(integralCurvatureButton);
    ForSelected("YEnvelopeGraphMenu::OnIntegralCurvature",
                [&](YEnvelope::Point& point) { SetPointFlag(point, YEnvelope::IntegralCurvature, on); });
}

void YEnvelopeGraphMenu::OnLockSidesChange(YControlEventArgs&)
{
    const bool on = IsOn(lockSidesButton);
    ForSelected("YEnvelopeGraphMenu::OnLockSidesChange",
                [&](YEnvelope::Point& point) { SetPointFlag(point, YEnvelope::LockSides, on); });
}

void YEnvelopeGraphMenu::OnProportionalChange(YControlEventArgs&)
{
    const bool on = IsOn(proportionalButton);
    ForSelected("YEnvelopeGraphMenu::OnProportionalChange",
                [&](YEnvelope::Point& point) { SetPointFlag(point, YEnvelope::Proportional, on); });
}

void YEnvelopeGraphMenu::OnSmoothnessCheckChange(YControlEventArgs&)
{
    const int32_t type = IsOn(fasterSmoothingButton) ? 1 : 0;
    ForSelected("YEnvelopeGraphMenu::OnSmoothnessCheckChange",
                [&](YEnvelope::Point& point) { point.SmoothingType = type; });
}

void YEnvelopeGraphMenu::OnClearSmoothing(YControlPointArgs&)
{
    ForSelected("YEnvelopeGraphMenu::OnClearSmoothing",
                [](YEnvelope::Point& point) { point.SmoothingLeft = point.SmoothingRight = 0.0; });
}

void YEnvelopeGraphMenu::OnInvertY(YControlPointArgs&)
{
    ForSelected("YEnvelopeGraphMenu::OnInvertY", [&](YEnvelope::Point& point) {
        if (!(point.Flags & YEnvelope::FixedY))
            point.Y = (envelope->MaxY - point.Y) + envelope->MinY;
    });
}

void YEnvelopeGraphMenu::OnDistribute(YControlPointArgs&)
{
    EditSelection(
        "YEnvelopeGraphMenu::OnDistribute",
        [&] {
            const size_t n = selection.size();
            if (n > 2)
            {
                const double x0 = SelectedPoint(0).X, x1 = SelectedPoint(n - 1).X;
                for (size_t i = 1; i + 1 < n; ++i)
                    SelectedPoint(i).X = (double(i) * (x1 - x0)) * (1.0 / double(n - 1)) + x0;
            }
            envelope->SortPoints();
        },
        [&] { graph.CollectSelection(selection); });
}

void YEnvelopeGraphMenu::OnRandomize(YControlPointArgs&)
{
    EditSelection(
        "YEnvelopeGraphMenu::OnRandomize",
        [&] {
            const double spread = (envelope->MaxY - envelope->MinY) * 0.1;
            for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
            {
                YEnvelope::Point& point = envelope->GetPoint(i);
                if (point.Flags & YEnvelope::FixedY)
                    continue;
                const uint32_t r = YSharedRandom::Draw();
                const double u = r == 0xFFFFFFFFu ? -1.0 : double(r) * (0x1p-31 + 0x1p-63) - 1.0;
                point.Y = u * spread + point.Y;
            }
            envelope->SortPoints();
            envelope->UpdatePoints();
        },
        [&] { graph.CollectSelection(selection); });
}

void YEnvelopeGraphMenu::OnInvertX(YControlPointArgs&)
{
    EditSelection(
        "YEnvelopeGraphMenu::OnInvertX",
        [&] {
            for (size_t k = 0; k < selection.size(); ++k)
            {
                YEnvelope::Point& point = SelectedPoint(k);
                if (!(point.Flags & YEnvelope::FixedX))
                    point.X = (envelope->MaxX - point.X) + envelope->MinX;
            }
            // Fixed end points keep their x: exchanging their heights completes the mirror.
            YEnvelope::Point& first = SelectedPoint(0);
            YEnvelope::Point& last = SelectedPoint(selection.size() - 1);
            if (selection.size() > 1 && (first.Flags & YEnvelope::FixedX) && (last.Flags & YEnvelope::FixedX))
                std::swap(first.Y, last.Y);
            envelope->SortPoints();
            envelope->UpdatePoints();
        },
        [&] {
            YControlEventArgs none;
            OnGlobalChange(none);
        });
}

void YEnvelopeGraphMenu::OnSnapButton(YControlPointArgs& args)
{
    const YAttachedValue* attached = args.Control ? args.Control->GetAttachments().Get(0) : nullptr;
    const bool onX = !attached || attached->Number == 0;
    const int32_t current = onX ? envelope->OverrideUnitsX : envelope->OverrideUnitsY;
    YContextMenu units(this, YString());
    const auto add = [&](const YString& caption, int32_t value) {
        units.AddItem(new YMenuItem(caption, value == current ? CheckedIcon : UncheckedIcon, value, false));
    };
    add(YString("Disable"), 0);
    for (int32_t value = 3; value <= 16; ++value)
        add(YString::FromInt(value), value);
    units.ExecuteModal();
    const int64_t chosen = units.GetChosenValue();
    if (chosen < 0)
        return;
    const int32_t value = chosen < 3 ? 0 : int32_t(chosen);
    (onX ? envelope->OverrideUnitsX : envelope->OverrideUnitsY) = value;
    graph.InstallScales(parent);
    parent.Invalidate();
}

void YEnvelopeGraphMenu::RefillSelection()
{
    graph.CollectSelection(selection);
    parent.Invalidate();
}

void YEnvelopeGraphMenu::OnExportCSV(YControlPointArgs&)
{
    YEnvelopeCsv::ExportWithDialog(this, graph);
}

void YEnvelopeGraphMenu::OnImportCSV(YControlPointArgs&)
{
    YEnvelopeCsv::ImportWithDialog(this, graph, &parent);
    RefillSelection();
}

void YEnvelopeGraphMenu::OnExpressionEvaluator(YControlPointArgs&)
{
    YExpressionDialog::Run(this, graph);
    RefillSelection();
}

void YEnvelopeGraphMenu::OnAnalyseAudio(YControlPointArgs&)
{
    YSampleLevelAnalyzer::Run(this, graph);
    RefillSelection();
}

void YEnvelopeGraphMenu::PrepareSteps()
{
    if (graph.StepCount >= 0)
        return;
    graph.StepCount = FirstStepCount;
    std::fill(std::begin(graph.StepValues), std::end(graph.StepValues), double(float(envelope->StepDefaultLevel)));
}

void YEnvelopeGraphMenu::OnStepSequencer(YControlPointArgs&)
{
    PrepareSteps();
    const int32_t result = RunGuarded("YEnvelopeGraphMenu::OnStepSequencer", [&] {
        YStepSequenceEditor steps(this, YString("EnvelopeStepSequencerEditor"), YString("Step sequencer"),
                                  &graph.StepCount, graph.StepValues, nullptr, nullptr);
        steps.GetDisplay().SetValueLimits(envelope->MinY, envelope->MaxY, envelope->StepDefaultLevel);
        return steps.ExecuteModal();
    });
    if (result == CloseResult)
        RebuildFromSteps();
}

void YEnvelopeGraphMenu::RebuildFromSteps()
{
    const char* const entryName = "YEnvelopeGraphMenu::OnStepSequencer";
    const int32_t n = std::clamp(graph.StepCount, 2, YEnvelopeGraph::MaxStepCount);
    const bool rebuilt = RunGuarded(
        entryName,
        [&] {
            YScopedLock held(envelope->GetLock());
            const int32_t count = envelope->GetPointCount();
            const bool firstFixed = count > 0 && (envelope->GetPoint(0).Flags & YEnvelope::FixedX);
            const bool lastFixed = count > 1 && (envelope->GetPoint(count - 1).Flags & YEnvelope::FixedX);
            envelope->DeletePoints();
            envelope->AdvanceChangeCounter();
            const double span = envelope->MaxX - envelope->MinX;
            for (int32_t i = 0; i <= n; ++i)
            {
                YEnvelope::Point made((double(i) * span) / double(n) + envelope->MinX,
                                      graph.StepValues[std::min(i, n - 1)], 0.0);
                made.Type = StairsType;
                envelope->AddPoint(made);
            }
            SetPointFlag(envelope->GetPoint(0), YEnvelope::FixedX, firstFixed);
            SetPointFlag(envelope->GetPoint(n), YEnvelope::FixedX, lastFixed);
            return true;
        },
        false);
    if (!rebuilt)
        return;
    RunGuarded(entryName, [&] {
        graph.CollectSelection(selection);
        AnnounceChange();
        EndModal(CloseResult);
    });
}
