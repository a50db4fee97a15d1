/*
 * Keeps a text caption in step with one bound value, or with two that form an interval, and
 * applies changes to them. UpdateText is the centre: measuring, painting and Actualise all go
 * through it, so the caption is derived from the values and never edited by itself. The changing
 * operations pick their target, alter it, actualise when it reports a change and then run
 * OnChange. Bindings carry an ownership bit in the value flags, which Rebind and the destructor
 * use to decide what to delete.
 */
#include "controls/YValueControl.h"

#include "controls/YContextMenu.h"
#include "controls/YValueTextEntry.h"
#include "core/YEventDispatcher.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "gui/YControlEvent.h"
#include "gui/YControlFactory.h"
#include "params/YRangedValue.h"
#include "params/YValueObject.h"
#include "platform/YClock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// The start of the running tap, shared by every value control of the process: a press
// on one control and a release on another make one tap. NoTap: none runs.
constexpr int64_t NoTap = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> g_tapStart{NoTap};

// rint(fraction x length) from the start, held to the span (a fraction that is no
// number counts as 0).
int32_t BarEdge(int32_t start, int32_t length, double fraction, int32_t sign)
{
    // With start 10, length 200 and fraction 0.25 the edge is 60; a fraction of 1.5 gives an
    // offset of 300, held to 200. The min and max keep the clamp's bounds in order when the length
    // is negative.
    const int32_t offset = SaturateToInt32(std::rint(fraction * length));
    return start + sign * std::clamp(offset, std::min(0, length), std::max(0, length));
}

// The caption colour: base tinted towards tint by alpha / 255, the base's alpha kept.
YColor TintColour(YColor base, YColor tint, int32_t alpha)
{
    // The two ends are answered apart because the mix shifts by 8, dividing by 256 rather than
    // 255: a channel of 255 mixed with 255 comes out as 254.
    if (alpha <= 0)
        return base;
    if (alpha >= 255)
        return YColor::FromRGBA(tint.GetRed(), tint.GetGreen(), tint.GetBlue(), base.GetAlpha());
    const auto mix = [alpha](int32_t from, int32_t to) { return uint8_t((from * (255 - alpha) + to * alpha) >> 8); };
    return YColor::FromRGBA(mix(base.GetRed(), tint.GetRed()), mix(base.GetGreen(), tint.GetGreen()),
                            mix(base.GetBlue(), tint.GetBlue()), base.GetAlpha());
}
} // namespace

YValueControl::YValueControl(YControl* parent, const YString& identifier, YValueObject* value, bool owned,
                             YValueObject* maxValue, bool maxOwned)
    : YTextControl(parent, identifier, YItemContentRef::MakeNew()), value(value), maxValue(maxValue)
{
    if (owned && value)
        valueFlags |= OwnsValue;
    if (maxOwned && maxValue)
        valueFlags |= OwnsMaxValue;
    if (value)
    {
        InvalidateRect(GetVisibleRect());
        // The first caption never reorders the values: a derived control (an XY pad) says
        // only after this whether its two values form an interval. Measures and paints
        // order an interval later.
        const uint8_t flags = valueFlags;
        valueFlags |= UnorderedInterval;
        UpdateText();
        valueFlags = flags;
    }
}

YValueControl::~YValueControl()
{
    // The text entry and the menu go first, while the values they work on still exist.
    textEntry.reset();
    valueMenu.Reset();
    if (valueFlags & OwnsValue)
        delete value;
    if (valueFlags & OwnsMaxValue)
        delete maxValue;
}

void YValueControl::Rebind(YValueObject*& binding, YValueObject* newValue, bool owned, uint8_t& flags,
                           uint8_t ownFlag)
{
    // Binding the same object again must not delete it; only its ownership bit changes. Binding
    // null clears the bit, so a set bit means there is an object to delete.
    if (binding != newValue && (flags & ownFlag))
        delete binding;
    binding = newValue;
    flags = uint8_t(owned && newValue ? flags | ownFlag : flags & ~ownFlag);
}

void YValueControl::SetValueObject(YValueObject* newValue, bool owned)
{
    Rebind(value, newValue, owned, valueFlags, OwnsValue);
    Actualise();
}

void YValueControl::SetMaxValueObject(YValueObject* newMaxValue, bool owned)
{
    Rebind(maxValue, newMaxValue, owned, valueFlags, OwnsMaxValue);
    Actualise();
}

bool YValueControl::IsDiscrete() const { return value && value->IsDiscrete(); }

YItemContentRef YValueControl::GetNameContent() { return YItemContentRef::MakeText(YString(), ValueContentFlags); }

YItemContentRef YValueControl::GetDefaultCaption() { return GetNameContent(); }

YString YValueControl::GetCaptionText()
{
    // A linked control that is no text control, or whose text is empty, falls through to the
    // default caption.
    if (auto* label = dynamic_cast<YTextControl*>(GetLinkedControl()))
    {
        const YString text = label->GetPaintContent(nullptr, 0, 0).GetText();
        if (!text.IsEmpty())
            return text;
    }
    return GetDefaultCaption().GetText();
}

void YValueControl::UpdateText()
{
    YScopedLock lock(GetContentLock());
    if (!value)
    {
        ReplaceContent(YItemContentRef::MakeText(YString(), ValueContentFlags));
        return;
    }
    if (maxValue)
    {
        // Both positions are read before either is written, so 0.8 and 0.3 can be swapped to 0.3
        // and 0.8 directly.
        const double low = value->GetNormalized();
        const double high = maxValue->GetNormalized();
        if (low > high && !HasValueFlag(UnorderedInterval))
        {
            value->SetNormalized(high);
            maxValue->SetNormalized(low);
            // Measures and paints rebuild the caption: the owner hears of the swap after them.
            YControlEventArgs changed;
            changed.Control = this;
            OnChange.Post(&GlobalEventDispatcher(), changed);
        }
        // Starts from the present content, so the interval changes its text and keeps the other
        // settings.
        YItemContentRef interval = *GetContentRef();
        interval.GetForWriting()->SetText(value->GetDisplayText() + YString(" .. ") + maxValue->GetDisplayText());
        ReplaceContent(interval);
    }
    else
    {
        // The value's own content: a list of item contents shows its item as it is.
        ReplaceContent(value->GetDisplayContent());
    }
    YItemContent* shown = GetContentRef()->GetForWriting();
    if (colourFlags & OwnCaptionColour)
        ApplyCaptionColour(*shown);
    // Set last, so that these flags replace whatever the value's own content brought along.
    shown->SetTextFlags(CaptionFlags);
}

void YValueControl::ApplyCaptionColour(YItemContent& shown)
{
    YStyleInterface& look = GetLook();
    const int32_t alpha = alphaMetric >= 0 ? look.GetMetric(alphaMetric) : captionAlpha;
    shown.alpha = shown.imageAlpha = uint8_t(std::clamp(alpha, 0, 255));
    if (tintMetric < 0)
        return;
    uint8_t state = 0;
    GetDrawState(state);
    const YColor base = look.GetStdColor(1, this, state);
    const YColor tint = look.GetValueColor(*this, state);
    // Scales the metric by the colour's alpha: alpha 255 passes the metric unchanged, while alpha
    // 127 with a metric of 200 gives 128 * 200 >> 8 = 100.
    const int32_t tintAlpha = ((tint.GetAlpha() + 1) * look.GetMetric(tintMetric)) >> 8;
    shown.fixedColour = TintColour(base, tint, tintAlpha);
    shown.colourIndex = -1;
}

int32_t YValueControl::WheelNotches(int32_t delta)
{
    // Widened first because the least int32_t has no positive counterpart. A delta of 240 gives 2,
    // -130 gives -1 since division drops the rest, and -30 also gives -1.
    if (std::abs(int64_t(delta)) > 119)
        return delta / 120;
    return delta > 0 ? 1 : delta < 0 ? -1 : 0;
}

void YValueControl::StepValue(int32_t steps, bool max)
{
    YValueObject* target = GetTarget(max);
    if (steps == 0 || !target)
        return;
    // The result decides only whether the control is actualised; OnChange runs even when the
    // target reports no change.
    if (target->StepFine(steps))
        Actualise();
    ExecuteOnChange();
}

void YValueControl::SetNormalizedValue(double normalized, bool max)
{
    YValueObject* target = GetTarget(max);
    // Refused here because clamping does not turn a NaN into a number within the limits.
    if (!target || std::isnan(normalized))
        return;
    if (target->SetNormalized(std::clamp(normalized, 0.0, 1.0)))
        Actualise();
    ExecuteOnChange();
}

void YValueControl::TapTempo(bool press, bool max)
{
    YValueObject* target = GetTarget(max);
    if (!target)
        return;
    if (press)
    {
        g_tapStart.store(YClock::LongMilliseconds());
        return;
    }
    // Takes the start and clears it in one step, so one press serves one release; a further
    // release finds NoTap and does nothing. A release 500 ms after the press hands over 0.5
    // seconds.
    const int64_t start = g_tapStart.exchange(NoTap);
    if (start == NoTap)
        return;
    if (target->SetFromPeriod(double(YClock::LongMilliseconds() - start) * 0.001))
        Actualise();
    ExecuteOnChange();
}

bool YValueControl::ResetValue(const YControlEvent* event)
{
    constexpr uint8_t keys = ModifierCtrl | ModifierAlt | ModifierShift;
    // Comparing the masked keys for equality makes Ctrl with Shift open the menu. Without a bound
    // value there is no menu to offer, so the call goes on to the reset, which still covers a max
    // value.
    if (event && value && (event->Modifiers & keys) != ModifierCtrl)
    {
        ShowValueContextMenu();
        return true;
    }
    return ResetToDefaults();
}

bool YValueControl::ResetToDefaults()
{
    bool changed = value && value->ResetToDefault();
    // The call stands left of the "or" so that the max value is reset even when the first value
    // has already changed.
    changed = (maxValue && maxValue->ResetToDefault()) || changed;
    // Subscribers run before the caption is rebuilt here, unlike in the other operations, which
    // actualise first.
    ExecuteOnChange();
    if (changed)
        Actualise();
    return changed;
}

bool YValueControl::GetValueBarRect(YRect& barRect) const
{
    if (!value)
        return false;
    const YRect& hit = GetControlRect();
    const double origin = value->GetReferenceNormalized();
    const double position = value->GetNormalizedQuantized();
    barRect = hit;
    if (HasValueFlag(HorizontalBar))
    {
        const int32_t from = BarEdge(hit.left, hit.right - hit.left, origin, 1);
        const int32_t to = BarEdge(hit.left, hit.right - hit.left, position, 1);
        // The position may lie on either side of the origin: across 0 to 100, an origin of 0.5 and
        // a position of 0.25 give edges 50 and 25, ordered to 25 and 50.
        barRect.left = std::min(from, to);
        barRect.right = std::max(from, to);
    }
    else
    {
        // Measured upwards from the bottom edge, hence the sign of -1.
        const int32_t from = BarEdge(hit.bottom, hit.bottom - hit.top, origin, -1);
        const int32_t to = BarEdge(hit.bottom, hit.bottom - hit.top, position, -1);
        barRect.top = std::min(from, to);
        barRect.bottom = std::max(from, to);
    }
    return true;
}

void YValueControl::LoadProperties(const YDataNode& element)
{
    YTextControl::LoadProperties(element);
    // Both bindings are replaced without actualising in between, so a new value is not compared,
    // and perhaps swapped, with the old max value.
    LoadValueElement(element, "value", false);
    LoadValueElement(element, "maxvalue", true);
    Actualise();
}

void YValueControl::LoadValueElement(const YDataNode& element, const char* name, bool max)
{
    YDataNode* node = element.FindSubItem(YString(name));
    if (!node)
        return;
    std::unique_ptr<YValueObject> made = YControlFactory::Get().CreateValue(*node);
    // Outside input: a described value outside its range is held to it.
    if (made)
        made->Clamp();
    // When the factory makes nothing, the element still unbinds the earlier value, deleting it if
    // owned.
    if (max)
        Rebind(maxValue, made.release(), true, valueFlags, OwnsMaxValue);
    else
        Rebind(value, made.release(), true, valueFlags, OwnsValue);
}

void YValueControl::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    UpdateText();
    YTextControl::GetContentExtent(contentWidth, contentHeight);
}

void YValueControl::UpdateGeometry()
{
    YControl::UpdateGeometry();
    Actualise();
}

void YValueControl::PaintContents(YDrawer& drawer)
{
    // Calls UpdateText rather than Actualise, which would invalidate the control again from within
    // its own paint.
    UpdateText();
    YRect barRect;
    if (bar != 0 && GetValueBarRect(barRect))
    {
        uint8_t state = 0;
        GetDrawState(state);
        drawer.FillRectangle(barRect, GetLook().GetValueColor(*this, state), YBlendMode::AlphaBlend);
    }
    YTextControl::PaintContents(drawer);
}

void YValueControl::Actualise()
{
    Invalidate();
    UpdateText();
}
