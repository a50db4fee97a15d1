/*
 * Maps the points of an envelope to a flat list of normalised parameters and back. Bind connects
 * owner and envelope, then UpdateParameters creates or deletes the list. SetNormalized writes the
 * real point and posts a change event, while ApplyNormalized writes only the point's view record;
 * both hold the envelope's lock and go through WritePoint, which keeps the limits. The getters
 * undo its scaling through NormalizedOf.
 */
#include "modulation/YEnvelopeParameterSet.h"

#include "core/YEventDispatcher.h"
#include "core/YFormat.h"
#include "core/YGlobalLock.h"
#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterOwner.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
// Relaxed access is enough because no other data is published through the flag. A set notices a
// change at its next UpdateParameters.
std::atomic<bool> extendedParametersForAll{false};

// The order is the layout of the list: parameter 13 has 13 % 4 = 1 and 13 / 4 = 3, so it is the Y
// of point 3.
enum Field
{
    X,
    Y,
    Curvature,
    Smoothness
};

double Fraction(double value, double min, double max)
{
    // An empty range divides by zero, and the NaN or infinity becomes 0 below. A value of 3 in the
    // range 2..6 gives 0.25.
    const double f = (value - min) / (max - min);
    return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
}

// The normalised value of field k mod 4 of a point record.
double NormalizedOf(const YEnvelope& envelope, const YEnvelope::Point& point, int32_t k)
{
    switch (k % 4)
    {
    case X:
        return Fraction(point.X, envelope.MinX, envelope.MaxX);
    case Y:
        return Fraction(point.Y, envelope.MinY, envelope.MaxY);
    case Curvature:
        // Maps -1..1 to 0..1, so a curvature of -0.5 becomes 0.25.
        return point.Curvature * 0.5 + 0.5;
    default:
        // Only the left side is read; WritePoint gives both sides the same value.
        return point.SmoothingLeft;
    }
}
}

YEnvelopeParameterSet::YEnvelopeParameterSet() = default;

YEnvelopeParameterSet::~YEnvelopeParameterSet()
{
    // Unsubscribing comes first, so envelope edits stop arriving before the members are destroyed.
    RemoveFromAllEvents();
    if (listed && owner)
        owner->RemoveParameterGroup(this);
}

bool YEnvelopeParameterSet::ExtendedParametersForAll()
{
    return extendedParametersForAll.load(std::memory_order_relaxed);
}

void YEnvelopeParameterSet::SetExtendedParametersForAll(bool on)
{
    extendedParametersForAll.store(on, std::memory_order_relaxed);
}

void YEnvelopeParameterSet::Bind(YParameterOwner* newOwner, YEnvelope* newEnvelope, const YString& newName,
                                 bool registerSet)
{
    owner = newOwner;
    envelope = newEnvelope;
    name = newName;
    if (envelope)
        envelope->EditEvent.SubscribeUnique(this, &YEnvelopeParameterSet::OnEnvelopeEdited);
    // The listed flag keeps a repeated Bind from adding the group twice and tells the destructor
    // whether there is an entry to remove.
    if (registerSet && owner && !listed)
    {
        owner->AddParameterGroup(this);
        listed = true;
    }
    UpdateParameters();
}

bool YEnvelopeParameterSet::UpdateParameters()
{
    const bool wanted = envelope && (envelope->Assignable || ExtendedParametersForAll());
    if (!wanted)
    {
        if (parameters.empty())
            return false;
        parameters.clear();
        parameters.shrink_to_fit();
        return true;
    }
    // An existing list is kept as it is: later changes of MaxPoints, HostPoints, HostVisible or
    // VersionMark have no effect here until the list has been deleted and made again.
    if (!parameters.empty())
        return true;
    // A point beyond the view's size has no record to drive, hence the upper limit. MaxPoints = 8
    // gives 32 parameters.
    const int32_t count = 4 * std::clamp(MaxPoints, 0, int32_t(YEnvelope::ParameterViewSize));
    ResizeParameters(count, false);
    for (int32_t k = 0; k < count; ++k)
    {
        YIndexedParameter& parameter = *parameters[size_t(k)];
        parameter.Bind(this, k);
        // With HostVisible on and HostPoints = 5, parameters 0..19 get the flag.
        parameter.SetFlag(Public, HostVisible && k < 4 * HostPoints);
        parameter.SetHostIdentifier(VersionMark);
    }
    return true;
}

void YEnvelopeParameterSet::ResizeParameters(int32_t count, bool allowShrinking)
{
    // A negative count is treated as 0. Parameters already in the list stay the same objects, and
    // added ones are unbound until the caller binds them.
    count = std::max(count, 0);
    while (int32_t(parameters.size()) < count)
        parameters.push_back(std::make_unique<YIndexedParameter>());
    if (allowShrinking && int32_t(parameters.size()) > count)
        parameters.resize(size_t(count));
}

bool YEnvelopeParameterSet::IsControllerTarget(YParameterTargetOwner& root) const
{
    // Only the envelope's own flag counts here: a set whose parameters exist just through the
    // process-wide switch reports false.
    if (!envelope || !envelope->Assignable)
        return false;
    for (const auto& parameter : parameters)
        if (root.IsParameterTargeted(parameter.get()))
            return true;
    return false;
}

void YEnvelopeParameterSet::RefreshView()
{
    YScopedLock lock(envelope->GetLock(), true, true);
    envelope->RefreshParameterView();
    envelope->AdvanceChangeCounter();
}

void YEnvelopeParameterSet::SnapshotPoints()
{
    if (envelope) // the view's own bound keeps the copy within its 32 records
        envelope->RefreshParameterView();
}

void YEnvelopeParameterSet::OnEnvelopeEdited(YEnvelopeEventArgs& args)
{
    if (!envelope)
        return;
    // With no parameters to mark, the view is refreshed whatever ViewApart says.
    if (parameters.empty())
    {
        RefreshView();
        return;
    }
    const int32_t count = GetParameterCount();
    int32_t first = 0;
    int32_t end = 0;
    if (args.PointIndex < 0)
    {
        // Parameters past the last real point are left alone: an envelope of 7 points marks at
        // most 0..27.
        end = std::min(4 * std::min(MaxPoints, envelope->GetPointCount()), count);
    }
    else if (args.PointIndex < count / 4)
    {
        // Point 3 marks parameters 12..15. An index beyond the list leaves first and end at 0, so
        // nothing is marked, yet the view can still be refreshed.
        first = 4 * args.PointIndex;
        end = first + 4;
    }
    for (int32_t k = first; k < end; ++k)
        parameters[size_t(k)]->SetChanged(true, false, true);
    if (!(envelope->EnvelopeFlags & YEnvelope::ViewApart))
        RefreshView();
}

void YEnvelopeParameterSet::RegisterParameters(YMultiParameterOwner* plugin)
{
    if (!plugin)
        return;
    // The mode is set even when the parameter list is empty and nothing gets added.
    if (envelope)
        envelope->EnvelopeFlags |= YEnvelope::ParameterMode;
    for (const auto& parameter : parameters)
        plugin->AddParameter(*parameter, name);
}

void YEnvelopeParameterSet::WritePoint(YEnvelope::Point& point, int32_t k, double n, int32_t pointIndex) const
{
    // A locked point ignores writes to all four fields, and the caller is not told.
    if (point.Flags & YEnvelope::Locked)
        return;
    switch (k % 4)
    {
    case X:
    {
        if (point.Flags & YEnvelope::FixedX)
            return;
        double x = envelope->MinX + (envelope->MaxX - envelope->MinX) * n;
        // The gap of 1e-10 keeps X ascending. The neighbours are real points even when the record
        // written belongs to the view. With neighbours at 0.2 and 0.5 in the range 0..1, n = 0.9
        // ends just below 0.5.
        if (pointIndex > 0)
            x = std::max(x, envelope->GetPoint(pointIndex - 1).X + 1e-10);
        if (pointIndex + 1 < envelope->GetPointCount())
            x = std::min(x, envelope->GetPoint(pointIndex + 1).X - 1e-10);
        point.X = x;
        break;
    }
    case Y:
        if (!(point.Flags & YEnvelope::FixedY))
            point.Y = envelope->MinY + (envelope->MaxY - envelope->MinY) * n;
        break;
    case Curvature:
        // The inverse of NormalizedOf: n = 0.75 gives 0.5.
        point.Curvature = 2 * n - 1;
        break;
    default:
        point.SmoothingLeft = n;
        point.SmoothingRight = n;
        break;
    }
}

void YEnvelopeParameterSet::ApplyNormalized(int32_t k, double n)
{
    if (parameters.empty() || k < 0 || !envelope)
        return;
    YScopedLock lock(envelope->GetLock(), true, true);
    const int32_t p = k / 4;
    // The index must fit both lists, because the record comes from the view and its neighbours
    // from the real points.
    if (p < envelope->GetPointCount() && p < YEnvelope::ParameterViewSize)
    {
        WritePoint(envelope->GetParameterPoint(p), k, n, p);
        envelope->AdvanceChangeCounter();
    }
}

void YEnvelopeParameterSet::NotifyIndexedChanged(int32_t index, double normalized)
{
    ApplyNormalized(index, normalized);
    // Called once ApplyNormalized has released the envelope's lock.
    OnViewWritten();
}

void YEnvelopeParameterSet::PostEnvelopeChange()
{
    // The lock spans both the test and the Post, so two threads cannot each find nothing pending
    // and post twice.
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (envelope->ChangeEvent.GetHandlerCount() == 0 || envelope->ChangeEvent.GetPendingCount() != 0)
        return;
    YEnvelopeEventArgs argument;
    argument.Envelope = envelope;
    envelope->ChangeEvent.Post(&GlobalEventDispatcher(), argument);
}

bool YEnvelopeParameterSet::SetNormalized(int32_t k, double n)
{
    if (parameters.empty() || k < 0 || !envelope)
        return false;
    {
        // The inner block ends before PostEnvelopeChange, so this lock is released before the
        // event lock is taken.
        YScopedLock lock(envelope->GetLock(), true, true);
        const int32_t p = k / 4;
        if (p >= envelope->GetPointCount())
            return false;
        WritePoint(envelope->GetPoint(p), k, n, p);
        if (!(envelope->EnvelopeFlags & YEnvelope::ViewApart))
        {
            envelope->RefreshParameterView();
            envelope->AdvanceChangeCounter();
        }
    }
    PostEnvelopeChange();
    // True means that the point exists, not that it changed: a write refused by a locked or fixed
    // point also ends here.
    return true;
}

double YEnvelopeParameterSet::GetNormalizedProcessing(int32_t k) const
{
    // Bounded by the size of the view, whereas GetNormalized is bounded by the number of real
    // points.
    if (parameters.empty() || k < 0 || !envelope || k / 4 >= YEnvelope::ParameterViewSize)
        return 0;
    return NormalizedOf(*envelope, envelope->GetParameterPoint(k / 4), k);
}

double YEnvelopeParameterSet::GetNormalized(int32_t k) const
{
    if (k < 0 || !envelope)
        return 0;
    YScopedLock lock(envelope->GetLock(), true, false);
    // Tested under the lock, so the count still holds when the point is read.
    if (k / 4 >= envelope->GetPointCount())
        return 0;
    return NormalizedOf(*envelope, envelope->GetPoint(k / 4), k);
}

YString YEnvelopeParameterSet::GetIndexedDisplayName(int32_t index, bool /*shortForm*/) const
{
    static const char* const Formats[4] = {"Point {0} X", "Point {0} Y", "Point {0} curvature",
                                           "Point {0} smoothness"};
    // Adding 4 before the second remainder keeps the array index in 0..3 for a negative index too.
    // Index 6 gives "Point 2 curvature".
    return YFormat(YString::FromUtf8(Formats[((index % 4) + 4) % 4])).ArgInt(index / 4 + 1).GetText();
}

YString YEnvelopeParameterSet::GetIndexedValueText(int32_t index) const
{
    if (parameters.empty() || index < 0 || !envelope)
        return YString();
    YScopedLock lock(envelope->GetLock(), true, false);
    if (index / 4 >= envelope->GetPointCount())
        return YString();
    const YEnvelope::Point& point = envelope->GetPoint(index / 4);
    // Curvature keeps its sign in the text, while X and Y appear as a share of the envelope's
    // range rather than in its units.
    switch (index % 4)
    {
    case Curvature:
        return FormatPercent(point.Curvature);
    case Smoothness:
        return FormatPercent(point.SmoothingLeft);
    default:
        return FormatPercent(NormalizedOf(*envelope, point, index));
    }
}

YString YEnvelopeParameterSet::IndexedNormalizedToText(int32_t index, double normalized) const
{
    return FormatPercent(index % 4 == Curvature ? 2 * normalized - 1 : normalized);
}

double YEnvelopeParameterSet::IndexedTextToNormalized(int32_t index, const YString& text) const
{
    const double number = TextToDouble(text);
    // The text "-50" gives -50 * 0.005 + 0.5 = 0.25, which IndexedNormalizedToText turns back into
    // -0.5 before formatting.
    return index % 4 == Curvature ? number * 0.005 + 0.5 : number / 100;
}
