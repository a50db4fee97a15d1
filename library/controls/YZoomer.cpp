/*
 * Keeps a visible section, given by a position and a size, inside a range, and lets the user move
 * it with a scroll bar and resize it with buttons. Callers, buttons and the bar write the wanted
 * position and size first; Synchronise then fits them into the range, writes them back, updates
 * bar and buttons, and notifies if asked. Position, size and lock are bindings, so their values
 * can also change from outside between calls. The bar has to exist before the buttons, because
 * they take their direction from it. Zoom steps can instead be handed to event subscribers.
 */
#include "controls/YZoomer.h"

#include "controls/YButton.h"
#include "controls/YScrollBar.h"
#include "core/YHashedString.h"
#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
using Flag = YControl::Flag;

constexpr YHashedString MinimumKey = YHashedString::Constant("mmin");
constexpr YHashedString MaximumKey = YHashedString::Constant("mmax");
// Saved states name the position differently from descriptions; range and size use the same keys
// in both.
constexpr YHashedString StoredPositionKey = YHashedString::Constant("pos");
constexpr YHashedString SizeKey = YHashedString::Constant("pagesize");
constexpr YHashedString DescribedPositionKey = YHashedString::Constant("position");
constexpr YHashedString MinimalSizeKey = YHashedString::Constant("minpagesize");
constexpr YHashedString VerticalKey = YHashedString::Constant("vertical");

constexpr int32_t EmptyLook = 0;
constexpr int32_t NoBackgroundLook = 1;
// The button margin along the zoomer's axis.
constexpr int16_t ButtonBorder = 4;
// Ranges shorter than this map with the scale of a range of 1.
constexpr double ShortestRange = 1e-10;
// The least difference the buttons' enabled states look for.
constexpr double Tiny = 2.3e-308;

const char* const HelpLines[] = {
    "<control><img icon=zoomin> Plus button</control> zooms-in.",
    "<control><img icon=zoomout> Minus button</control> zooms-out.",
    ("<control><img icon=zoomdefault> Zoom default button</control> zooms to the default ratio, which typically "
     "means full zoom-out."),
    "<control><img icon=lock> Lock button</control> locks the zoom ratio."};

void ReadDouble(const YDataNode& node, const YHashedString& key, double& target)
{
    // A missing attribute leaves the target alone, so callers fill it with the current value
    // beforehand.
    if (const YDataNode::Attribute* attribute = node.GetAttributes().Find(key))
        target = attribute->Value.ToDouble();
}

// A range the zoomer can map: finite ends, the maximum not below the minimum, a finite
// length.
bool IsUsableRange(double min, double max) { return std::isfinite(max - min) && max >= min; }

// Zero is accepted; NaN, infinities and negative sizes are not.
bool IsUsableSize(double size) { return std::isfinite(size) && size >= 0; }
} // namespace

YZoomer::YZoomer(YControl* parent, const YString& identifier, int32_t orientation, double newMin, double newMax,
                 int32_t buttons, double newMinimalSize)
    : YZoomer(parent, identifier)
{
    // Passing the current position and size back means that only the range is taken here. If it is
    // unusable, the previous one stays.
    TakeOutsideValues(newMin, newMax, position.Get(), size.Get());
    if (IsUsableSize(newMinimalSize))
        minimalSize = newMinimalSize;
    // The view starts fully zoomed out, whatever the bindings held.
    position.Set(min);
    size.Set(max - min);
    // CreateButtons asks the bar for its orientation, so this order matters.
    CreateBar(orientation);
    CreateButtons(buttons);
    Synchronise(false);
}

// Creates neither bar nor buttons. LoadProperties adds them later, which is why other methods test
// these pointers for null.
YZoomer::YZoomer(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(EmptyLook);
    SetFlag(Flag::TabStop, false);
}

YZoomer::~YZoomer() = default;

void YZoomer::CreateBar(int32_t orientation)
{
    // An existing bar is kept together with its orientation, even if a later call asks for the
    // other one.
    if (scrollBar)
        return;
    // The range given here is provisional; Synchronise sets the real one in bar units.
    scrollBar = new YScrollBar(this, YString("ScrollBar"), orientation, 0, 100, 0, 10);
    SetClientLayoutControl(scrollBar);
    scrollBar->SetFlag(Flag::UseParentHelp, true);
    scrollBar->OnChange.Subscribe(this, &YZoomer::Scrolled);
}

void YZoomer::CreateButtons(int32_t buttons)
{
    // Without a bar the buttons are laid out as for a vertical one. Each button is created at most
    // once, so repeated calls only add the missing ones.
    const bool horizontal = scrollBar && !scrollBar->IsVertical();
    if ((buttons & ZoomDefaultButton) && !zoomDefaultButton)
        zoomDefaultButton = AddButton(horizontal, "ZoomDefault", "zoomdefault",
                                      YEventHandler<YControlPointArgs>::Make(this, &YZoomer::ZoomDefaultClicked), false);
    if ((buttons & ZoomOutButton) && !zoomOutButton)
        zoomOutButton = AddButton(horizontal, "ZoomOut", "zoomout",
                                  YEventHandler<YControlPointArgs>::Make(this, &YZoomer::ZoomOutClicked), false);
    if ((buttons & ZoomInButton) && !zoomInButton)
        zoomInButton = AddButton(horizontal, "ZoomIn", "zoomin",
                                 YEventHandler<YControlPointArgs>::Make(this, &YZoomer::ZoomInClicked), false);
    if ((buttons & ZoomLockButton) && !lockButton)
        lockButton = AddButton(horizontal, "ZoomLock", "lock",
                               YEventHandler<YControlPointArgs>::Make(this, &YZoomer::LockClicked), true);
}

YButton* YZoomer::AddButton(bool horizontal, const char* identifier, const char* icon,
                            const YEventHandler<YControlPointArgs>& clickSubscriber, bool isLockButton)
{
    YItemContentRef content = YItemContentRef::MakeIcon(YNameIndex::StandardIcons().Find(YString(icon)));
    // The margin goes along the bar's direction, leaving the button's thickness across it
    // unchanged.
    content.GetForWriting()->SetBorder(horizontal ? ButtonBorder : 0, horizontal ? 0 : ButtonBorder);
    auto* button = new YButton(this, YString(identifier), content, clickSubscriber);
    button->SetFlag(Flag::UseParentHelp, true);
    button->SetControlType(NoBackgroundLook);
    button->SetFlag(Flag::TabStop, false);
    button->SetLayoutPlacement(0);
    if (isLockButton)
    {
        button->SetSwitchable(true);
        // The switch shares the lock's variable, so a click toggles the lock itself and
        // LockClicked only has to refresh the other controls.
        button->BindSwitch(lock.GetVariable());
    }
    YLayout::Create<YSideLayout>(*this, int32_t(horizontal ? YSideLayout::Right : YSideLayout::Bottom)).Append(*button);
    return button;
}

YButton* YZoomer::GetButton(int32_t bit) const
{
    // Takes a single button bit; a combination of bits gives null, as does a button that was not
    // created.
    switch (bit)
    {
    case ZoomInButton: return zoomInButton;
    case ZoomOutButton: return zoomOutButton;
    case ZoomDefaultButton: return zoomDefaultButton;
    case ZoomLockButton: return lockButton;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// The view

void YZoomer::TakeOutsideValues(double newMin, double newMax, double newPosition, double newSize)
{
    // Each value is checked on its own, so one bad number does not discard the others. Nothing is
    // fitted into the range here; callers run Synchronise afterwards.
    if (IsUsableSize(newSize))
        size.Set(newSize);
    if (std::isfinite(newPosition))
        position.Set(newPosition);
    // An end that is not finite is replaced by the current one, and then the pair is tested as a
    // whole. With a range of 0 to 1, a new minimum of 5 and a NaN maximum give 5 to 1, which is
    // refused, so 0 to 1 stays.
    const double candidateMin = std::isfinite(newMin) ? newMin : min;
    const double candidateMax = std::isfinite(newMax) ? newMax : max;
    if (IsUsableRange(candidateMin, candidateMax))
    {
        min = candidateMin;
        max = candidateMax;
    }
}

void YZoomer::SetRange(double newMin, double newMax, double newPosition, double newSize, bool notify)
{
    if (IsUsableRange(newMin, newMax))
    {
        min = newMin;
        max = newMax;
    }
    // Position and size are stored even if the range was refused; Synchronise fits them into
    // whichever range is in force.
    position.Set(newPosition);
    size.Set(newSize);
    Synchronise(notify);
}

void YZoomer::Synchronise(bool notify)
{
    const double range = max - min;
    // A bound variable may hold anything: std::min and std::max drop a NaN given second.
    const double shown = std::max(std::min(range, size.Get()), minimalSize);
    // Written back so that bound variables hold the fitted values. The minimal size wins over the
    // range: for 0 to 1 with a minimal size of 2, the view is 2 long.
    size.Set(shown);
    // The end limit applies first and the start limit last, so a view longer than the range begins
    // at min. In 0 to 10 with size 4, position 8 becomes 6.
    const double start = std::max(std::min(max - shown, position.Get()), min);
    position.Set(start);

    // Bar units per unit of the range. The substitute scale avoids dividing by zero when both ends
    // are equal.
    const double scale = std::fabs(range) >= ShortestRange ? BarMaximum / range : BarMaximum;
    // The page is rounded to the nearest unit and kept between 1 and BarUnits, so a tiny view
    // still leaves a thumb to drag.
    const int32_t page = int32_t(std::clamp(std::floor(std::max(shown * scale, 1.0) + 0.5), 1.0, double(BarUnits)));
    if (scrollBar)
    {
        // The upper limit leaves room for the page, so position and page together do not exceed
        // BarUnits.
        const double barPosition = std::clamp(std::trunc((start - min) * scale), 0.0, double(BarUnits - page));
        scrollBar->SetRange(0, BarMaximum, int32_t(barPosition), page, false);
        // A page that fills the bar leaves nothing to scroll. The lock plays no part here: it
        // holds the zoom ratio, while moving stays possible.
        scrollBar->SetEnabled(page < BarUnits);
        scrollBar->Invalidate();
    }

    const bool locked = lock.Get();
    // Beside ordinary sizes Tiny disappears in rounding and this is a plain comparison; it only
    // counts when the values are next to zero.
    if (zoomInButton)
        zoomInButton->SetEnabled(shown > minimalSize + Tiny && !locked);
    // Zooming out and returning to the default share one condition: the view is shorter than the
    // range and not locked.
    const bool zoomedIn = shown < max - Tiny - min && !locked;
    if (zoomOutButton)
        zoomOutButton->SetEnabled(zoomedIn);
    if (zoomDefaultButton)
        zoomDefaultButton->SetEnabled(zoomedIn);
    // Comes last, so subscribers see the fitted view and matching controls.
    if (notify)
        ExecuteOnChange();
}

void YZoomer::RunZoomEvent(YEvent<YControlEventArgs>& event)
{
    YControlEventArgs args;
    args.Control = this;
    // The subscriber has to be done when this returns, because Step reads the size it set right
    // afterwards.
    event.ExecuteImmediately(args);
}

void YZoomer::Step(YEvent<YControlEventArgs>& event, bool zoomIn, bool notify)
{
    const double oldPosition = position.Get();
    const double oldSize = size.Get();
    if (zoomerFlags & ZoomStepsToEvents)
    {
        // The subscriber sets the size; the centre stays where it was.
        RunZoomEvent(event);
        // If the subscriber cuts the size from 4 to 2 at position 2, the position becomes 3 and
        // the centre remains 4.
        position.Set(oldPosition + (oldSize - size.Get()) * 0.5);
    }
    else if (zoomIn)
    {
        // Half of the removed length goes to the start. With factor 0.5, position 2 and size 4
        // become position 3 and size 2, both centred on 4.
        position.Set(oldPosition + (0.5 - 0.5 * zoomFactor) * oldSize);
        size.Set(oldSize * zoomFactor);
    }
    else
    {
        size.Set(oldSize / zoomFactor);
        // Uses the new size, so it has to follow the line above. With factor 0.5, position 2 and
        // size 4 give size 8 and position 0, again centred on 4.
        position.Set(oldPosition - 0.5 * (1 - zoomFactor) * size.Get());
    }
    Synchronise(notify);
}

void YZoomer::ZoomIn(bool notify, bool force)
{
    // The lock stops the step unless the caller forces it; the buttons do not force.
    if (force || !lock.Get())
        Step(OnZoomIn, true, notify);
}

void YZoomer::ZoomOut(bool notify, bool force)
{
    if (force || !lock.Get())
        Step(OnZoomOut, false, notify);
}

void YZoomer::ZoomInAt(double x, bool notify, bool force)
{
    if (!force && lock.Get())
        return;
    if (zoomerFlags & ZoomStepsToEvents)
    {
        // The event carries only the control, so x does not reach the subscriber, and position and
        // size are left to it.
        RunZoomEvent(OnZoomIn);
        return;
    }
    // Scales the distance from x to the start, so x keeps its relative place. With factor 0.5,
    // position 2, size 4 and x = 3, the position becomes 2.5 and the size 2; x stays a quarter of
    // the way in.
    position.Set((position.Get() - x) * zoomFactor + x);
    size.Set(size.Get() * zoomFactor);
    Synchronise(notify);
}

void YZoomer::ZoomOutAt(double x, bool notify, bool force)
{
    if (!force && lock.Get())
        return;
    if (zoomerFlags & ZoomStepsToEvents)
    {
        RunZoomEvent(OnZoomOut);
        return;
    }
    size.Set(size.Get() / zoomFactor);
    // The inverse of ZoomInAt's step. Near an end of the range Synchronise may still shift the
    // view, and then x does not keep its place.
    position.Set((position.Get() - x) / zoomFactor + x);
    Synchronise(notify);
}

void YZoomer::ZoomToDefault()
{
    // There is no way to force this one: a locked zoomer ignores it.
    if (lock.Get())
        return;
    size.Set(max - min);
    position.Set(min);
    Synchronise(true);
}

void YZoomer::Scroll(int32_t steps, bool notify)
{
    if (!scrollBar)
        return;
    // Positive steps move towards the start of the range, negative ones towards the end. The
    // 64-bit type keeps the absolute value of the lowest int32_t and the sum with the bar position
    // from overflowing.
    const int64_t step = steps > 0 ? -int64_t(scrollBar->GetLineStep()) : scrollBar->GetLineStep();
    // A step that does not move the bar ends it: the bar is at its end.
    for (int64_t done = 0; done < std::abs(int64_t(steps)); ++done)
        if (!scrollBar->SetPosition(int32_t(std::clamp<int64_t>(scrollBar->position + step, 0, BarMaximum)), notify))
            break;
}

void YZoomer::SetLockBinding(const YValueBinding<bool>& source, bool notify)
{
    // The answer is kept until the button is rebound, so that Synchronise runs with everything on
    // the new lock.
    const bool changed = lock.Assign(source);
    if (lockButton)
    {
        lockButton->SetSwitchable(true);
        // Done even if the value did not change, since the variable behind it may be another; the
        // button would otherwise go on switching the old one.
        lockButton->BindSwitch(lock.GetVariable());
    }
    if (changed)
        Synchronise(notify);
}

void YZoomer::Scrolled(YControlEventArgs& /*args*/)
{
    // Reverses the scaling of Synchronise: half of BarMaximum in a range of 10 to 30 gives
    // position 20.
    position.Set(scrollBar->position * (1.0 / BarMaximum) * (max - min) + min);
    Synchronise(true);
}

void YZoomer::ZoomInClicked(YControlPointArgs& /*args*/) { ZoomIn(true, false); }

void YZoomer::ZoomOutClicked(YControlPointArgs& /*args*/) { ZoomOut(true, false); }

void YZoomer::ZoomDefaultClicked(YControlPointArgs& /*args*/) { ZoomToDefault(); }

// The button has toggled the lock through its binding.
void YZoomer::LockClicked(YControlPointArgs& /*args*/) { Synchronise(false); }

// ---------------------------------------------------------------------------------------
// Description, help and state

void YZoomer::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    const YDataNode::Attribute* vertical = element.GetAttributes().Find(VerticalKey);
    // A description without the attribute gives a vertical zoomer.
    const int32_t orientation = !vertical || vertical->Value.ToBool() ? YScrollBar::Vertical : YScrollBar::Horizontal;
    // The current values serve as defaults for every attribute the description leaves out.
    double newMin = min;
    double newMax = max;
    double newPosition = position.Get();
    double newSize = size.Get();
    double newMinimalSize = minimalSize;
    ReadDouble(element, MinimumKey, newMin);
    ReadDouble(element, MaximumKey, newMax);
    ReadDouble(element, MinimalSizeKey, newMinimalSize);
    ReadDouble(element, SizeKey, newSize);
    ReadDouble(element, DescribedPositionKey, newPosition);
    TakeOutsideValues(newMin, newMax, newPosition, newSize);
    // Has to be set before Synchronise, which uses it as the lower limit of the size.
    if (IsUsableSize(newMinimalSize))
        minimalSize = newMinimalSize;
    // If a constructor has already made the bar, this keeps it and the orientation read above has
    // no effect.
    CreateBar(orientation);
    CreateButtons(AllButtons);
    Synchronise(false);
}

void YZoomer::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    SetHelpName(node, "Zoomer");
    SetHelpPurpose(node, "Zoomer provides a simple way to zoom and move in an enlargeable view. ");
    // The bar and buttons use their parent's help, so the lines about the individual buttons are
    // added here.
    for (const char* line : HelpLines)
        AddHelpItem(node, line);
}

bool YZoomer::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    // Range, position and size are saved; the lock and the minimal size are not part of the state.
    node.SetAttribute(MinimumKey, YVariant(min));
    node.SetAttribute(MaximumKey, YVariant(max));
    node.SetAttribute(StoredPositionKey, YVariant(position.Get()));
    node.SetAttribute(SizeKey, YVariant(size.Get()));
    return true;
}

void YZoomer::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    // Attributes missing from an older or partial state leave the current values in place.
    double newSize = size.Get();
    double newPosition = position.Get();
    double newMax = max;
    double newMin = min;
    ReadDouble(node, SizeKey, newSize);
    ReadDouble(node, StoredPositionKey, newPosition);
    ReadDouble(node, MaximumKey, newMax);
    ReadDouble(node, MinimumKey, newMin);
    // Stored numbers pass the same checks as a description's, so a damaged range does not replace
    // a usable one.
    TakeOutsideValues(newMin, newMax, newPosition, newSize);
    // Fits the restored view and refreshes the controls without notifying subscribers.
    Synchronise(false);
}
