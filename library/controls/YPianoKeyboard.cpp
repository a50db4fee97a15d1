/*
 * Draws a 128-key piano and turns clicks, hovering, wheel and zoom steps into changes of its
 * state. Painting computes the key rectangles first and hit testing reads the same rectangles, so
 * the mouse follows the layout last painted. Scroll positions are kept in pixels at zoom 1 and
 * multiplied by the zoom factor where key edges are placed. With a zoomer, its position is the
 * source and scrollPosition a copy taken by GetScrollPosition; without one, scrollPosition itself
 * counts. Input handlers draw nothing: they change state, and the next paint shows it.
 */
#include "controls/YPianoKeyboard.h"

#include "controls/YRepeatButton.h"
#include "controls/YZoomer.h"
#include "core/YEventDispatcher.h"
#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YStyleInterface.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t SemitoneCount = 12;
// Per semitone, in units from the octave's start: where the upper part ends, and one past
// the lower part of the white key at or left of it.
constexpr int32_t UpperEdges[SemitoneCount] = {9, 19, 27, 37, 46, 55, 65, 73, 83, 91, 101, 110};
// The lower part of C covers units 0 to 14 and that of D starts at 16, so unit 15 stays free as
// the gap between them. Upper parts touch instead: C ends at 9 and the black key beside it starts
// at 10.
constexpr int32_t LowerEnds[SemitoneCount] = {15, 15, 31, 31, 46, 62, 62, 78, 78, 94, 94, 110};
constexpr bool BlackKeys[SemitoneCount] = {false, true, false, true, false, false, true, false, true, false, true, false};
// The label strip's height below the keys, unscaled.
constexpr int32_t StripHeight = 14;
// In the same units as OctaveWidth, so one press moves just under half an octave (55 of 112).
constexpr int32_t ButtonStep = 55;
// Right and bottom lie before left and top, so the inclusive test in Holds finds no point inside.
// It stands for the lower part that black keys do not have.
constexpr YRect NoRect{0, 0, -1, -1};

// The key must not be negative: the remainder would be negative too and index before the table.
constexpr bool IsBlack(int32_t key) { return BlackKeys[key % SemitoneCount]; }

// Keeps the alpha and replaces the rest. The casts do not clamp, so callers must pass channels in
// 0 .. 255.
YColor WithRGB(YColor colour, int32_t red, int32_t green, int32_t blue)
{
    return YColor::FromRGBA(uint8_t(red), uint8_t(green), uint8_t(blue), colour.GetAlpha());
}

int32_t LargestChannel(YColor colour) { return std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()}); }

// Every channel scaled so that the largest becomes min(m, 235) + 20.
YColor Lighten(YColor colour)
{
    // Scaling all channels by one ratio keeps the hue: (100, 50, 0) has m = 100 and target 120 and
    // becomes (120, 60, 0). Capping m at 235 keeps the target within 255.
    const int32_t m = LargestChannel(colour);
    // Black has no ratio to scale by and would divide by zero, so it becomes a fixed dark grey.
    if (m == 0)
        return WithRGB(colour, 20, 20, 20);
    const int32_t target = std::min(m, 235) + 20;
    return WithRGB(colour, colour.GetRed() * target / m, colour.GetGreen() * target / m, colour.GetBlue() * target / m);
}

// Every channel scaled so that the largest drops by 40.
YColor Darken(YColor colour)
{
    const int32_t m = LargestChannel(colour);
    if (m == 0)
        return colour;
    // (100, 50, 0) becomes (60, 30, 0); a colour whose largest channel is 40 or less ends as
    // black.
    const int32_t target = std::max(m - 40, 0);
    return WithRGB(colour, colour.GetRed() * target / m, colour.GetGreen() * target / m, colour.GetBlue() * target / m);
}

// Takes each channel to 60 percent, fraction dropped, so 100 becomes 60; alpha stays. Marked black
// keys use it to remain darker than marked white ones.
YColor Dim(YColor colour)
{
    const auto dim = [](uint8_t channel) { return int32_t(std::min(float(channel) * 0.6f, 255.0f)); };
    return WithRGB(colour, dim(colour.GetRed()), dim(colour.GetGreen()), dim(colour.GetBlue()));
}

YColor WithOpacity(YColor colour, int32_t opacity)
{
    // Adding 1 makes a full alpha neutral: 255 with opacity 128 gives 256 x 128 / 256 = 128. For
    // an opacity in 0 .. 255 the result fits a byte.
    colour.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * opacity) >> 8));
    return colour;
}

bool Holds(const YRect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}
} // namespace

YPianoKeyboard::YPianoKeyboard(YControl* parent, const YString& identifier, int32_t kind)
    : YControl(parent, identifier)
{
    SetControlType(ControlTypeNoBackground);
    SetFlag(Flag::TabStop, true);
    flags = OctaveStrip;
    if (kind == FitToWidth)
        flags |= FitsWidth;
    else if (kind == BorderButtons)
    {
        // Both buttons share one handler; the signed step attached to each tells it how far and
        // which way to scroll.
        const auto makeButton = [this](const char* icon, int32_t side, int32_t step) {
            auto* button =
                new YRepeatButton(this, YString(), YItemContentRef::MakeIcon(YNameIndex::StandardIcons().Find(YString(icon))));
            button->SetFlag(Flag::UseParentHelp, true);
            button->GetAttachments().Set(ScrollStepKey, YAttachedValue::FromNumber(step));
            button->OnPress.Subscribe(this, &YPianoKeyboard::HandleScrollButton);
            YLayout::Create<YSideLayout>(*this, side).Append(*button);
            return button;
        };
        // The step is scaled by the look here, once, and stored in the button as pixels at zoom 1.
        leftButton = makeButton("lefttriangle", YSideLayout::Left, -GetLook().ScaleX(ButtonStep));
        rightButton = makeButton("righttriangle", YSideLayout::Right, GetLook().ScaleX(ButtonStep));
    }
    else if (kind == WithZoomer || kind == WithZoomerButtons)
    {
        // The zoomer can reach every key at any width, so the keyboard need not ask for room for
        // all of them; GetContentExtent reads this flag.
        flags |= ElasticWidth;
        const int32_t buttons = kind == WithZoomerButtons ? YZoomer::ZoomInButton | YZoomer::ZoomOutButton : 0;
        zoomer = new YZoomer(this, YString("Zoomer"), 1, 0.0, 1.0, buttons, 1e-8);
        zoomer->SetZoomerFlags(zoomer->GetZoomerFlags() | YZoomer::ZoomStepsToEvents);
        zoomer->OnChange.Subscribe(this, &YPianoKeyboard::HandleZoomerChange);
        zoomer->OnZoomIn.Subscribe(this, &YPianoKeyboard::HandleZoomIn);
        zoomer->OnZoomOut.Subscribe(this, &YPianoKeyboard::HandleZoomOut);
        YLayout::Create<YSideLayout>(*this, YSideLayout::Bottom).Append(*zoomer);
    }
}

void YPianoKeyboard::SetColours(KeyColour marked, KeyColour highlighted, KeyColour both)
{
    markedColour = marked;
    highlightedColour = highlighted;
    bothColour = both;
    Invalidate();
}

void YPianoKeyboard::SetNoteReference(const YValueBinding<int32_t>& note, bool scrollToNote)
{
    // An assignment that changes nothing ends here, without a repaint and without scrolling, even
    // if scrollToNote is set.
    if (!currentNote.Assign(note))
        return;
    Invalidate();
    if (scrollToNote)
        ScrollToNote(currentNote.Get());
}

// --- Scrolling ---

int32_t YPianoKeyboard::GetOctaveWidth() { return GetLook().ScaleX(OctaveWidth * zoomFactor.Get()); }

// Leaves the zoom out on purpose, since scroll positions and the zoomer's range are in zoom 1
// pixels. An octave of 112 pixels gives 112 x 128 / 12 = 1194; the product is formed in 64 bits so
// that it cannot overflow.
int32_t YPianoKeyboard::GetKeysWidth() { return int32_t(int64_t(GetLook().ScaleX(OctaveWidth)) * KeyCount / 12); }

int32_t YPianoKeyboard::GetScrollPosition()
{
    // Refreshes the copy from the zoomer before it is read. The clamp comes before the cast
    // because converting a double outside the int32_t range is undefined.
    if (zoomer)
        scrollPosition.Set(int32_t(std::clamp(std::round(zoomer->Position().Get()), double(INT32_MIN), double(INT32_MAX))));
    return scrollPosition.Get();
}

void YPianoKeyboard::UpdateZoomerRange()
{
    // The visible part shrinks as the zoom grows: a view of 400 pixels at zoom 2 shows 200 of the
    // range. The division relies on zoomFactor being at least 1.
    if (zoomer && !(flags & FitsWidth))
        zoomer->SetRange(0, GetKeysWidth(), zoomer->Position().Get(), double(GetViewWidth() / zoomFactor.Get()), false);
}

void YPianoKeyboard::ScrollTo(int32_t position)
{
    if (!(flags & FitsWidth))
    {
        if (zoomer)
            zoomer->SetRange(0, GetKeysWidth(), position, double(GetViewWidth() / zoomFactor.Get()), false);
        else
        {
            const int64_t keys = GetKeysWidth();
            const int64_t width = GetViewWidth();
            // Stops where the last key meets the right edge: with keys 1194 and width 400,
            // position 900 leaves only 294 pixels, so 794 is used. If the width exceeds the keys
            // the difference is negative and the next line makes it 0. The sums are in 64 bits
            // because callers may pass either end of the int32_t range.
            const int64_t scrolled = keys - position >= width ? position : keys - width;
            scrollPosition.Set(int32_t(std::max<int64_t>(scrolled, 0)));
        }
    }
    Invalidate();
}

void YPianoKeyboard::ScrollToNote(int32_t note)
{
    // Before the control has a width there is no view to centre in, and in fit mode all scrolling
    // is pointless.
    const int32_t width = GetViewWidth();
    if ((flags & FitsWidth) || width <= 0)
        return;
    const int64_t zoom = zoomFactor.Get();
    const int64_t scroll = int64_t(GetScrollPosition()) * zoom;
    // Counts every semitone as an equal twelfth of the zoomed octave, which is close to, but not
    // exactly, the drawn left edge of the key.
    const int64_t x = int64_t(double(GetOctaveWidth()) * note / 12);
    // Only this one point is tested, so a key cut off at the right edge still counts as in view.
    if (scroll <= x && x < scroll + width)
        return;
    // Centres in zoomed pixels, then goes back to zoom 1. For note 60, a 112 pixel octave and
    // width 400, zoom 1 gives 560 - 200 = 360 and zoom 2 gives (1120 - 200) / 2 = 460.
    ScrollTo(int32_t(std::clamp<int64_t>((x - width / 2) / zoom, INT32_MIN, INT32_MAX)));
}

void YPianoKeyboard::HandleScrollButton(YControlPointArgs& args)
{
    const YAttachedValue* step = args.Control ? args.Control->GetAttachments().Get(ScrollStepKey) : nullptr;
    // Reads scrollPosition directly, without GetScrollPosition: the constructor makes these
    // buttons only for a kind that has no zoomer, so there is nothing to copy first.
    if (step)
        ScrollTo(int32_t(std::clamp<int64_t>(scrollPosition.Get() + step->Number, INT32_MIN, INT32_MAX)));
}

void YPianoKeyboard::HandleZoomIn(YControlEventArgs& /*args*/)
{
    // The zoom moves in whole steps and stops at MaxZoom. The range has to be set again after it,
    // because its visible part depends on the zoom.
    zoomFactor.Set(std::min(zoomFactor.Get() + 1, MaxZoom));
    UpdateZoomerRange();
}

void YPianoKeyboard::HandleZoomOut(YControlEventArgs& /*args*/)
{
    // Never below 1, since ScrollTo, ScrollToNote and UpdateZoomerRange divide by the factor.
    zoomFactor.Set(std::max(zoomFactor.Get() - 1, 1));
    UpdateZoomerRange();
}

void YPianoKeyboard::HandleZoomerChange(YControlEventArgs& /*args*/) { Invalidate(); }

// --- Geometry ---

void YPianoKeyboard::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    // The extent of 1 leaves the width to the layout. The other kinds ask for all keys at the
    // current zoom, including the one with border buttons, which scrolls when it gets less.
    contentWidth = (flags & ElasticWidth) ? 1 : int32_t(int64_t(KeyCount) * GetOctaveWidth() / 12);
    contentHeight = GetLook().ScaleY(56);
}

void YPianoKeyboard::UpdateGeometry()
{
    YControl::UpdateGeometry();
    // Runs after the base so that the range uses the new client width, and before ScrollToNote,
    // which reads the position back from the zoomer.
    UpdateZoomerRange();
    // With a mark set the current note is not shown, so there is nothing to keep in view.
    if (KeepsNoteInView() && markSet.empty())
        ScrollToNote(GetCurrentNote());
}

int32_t YPianoKeyboard::OctaveLeft(int32_t octave, int32_t scroll, double fit) { return EdgeAt(octave, 0, scroll, fit); }

int32_t YPianoKeyboard::EdgeAt(int32_t octave, int32_t unit, int32_t scroll, double fit)
{
    const YRect& area = GetClientRect();
    // Each edge is rounded from its full distance, not added to the previous one, so rounding
    // errors do not pile up. At fit 0.5, octave 1 and unit 9 give 121 x 0.5 = 60.5, rounded to 61.
    if (flags & FitsWidth)
        return area.left + int32_t(std::lround((OctaveWidth * octave + unit) * fit));
    const int64_t zoom = zoomFactor.Get();
    // At zoom 2 with scroll 100, octave 1 and a look that scales by 1, the octave starts at -200 +
    // 224 = 24 pixels from the area's left; unit 19 then adds 38.
    const int64_t left = area.left - int64_t(scroll) * zoom + int64_t(octave) * GetOctaveWidth();
    // Clamping to half the integer range leaves callers room to add or subtract 1 and to take
    // widths without overflow.
    return int32_t(std::clamp<int64_t>(left + zoom * GetLook().ScaleX(unit), INT32_MIN / 2, INT32_MAX / 2));
}

void YPianoKeyboard::ComputeKeyRects()
{
    upperRects.resize(KeyCount);
    lowerRects.resize(KeyCount);
    const YRect& area = GetClientRect();
    const int32_t keysBottom = (flags & OctaveStrip) ? area.bottom - StripHeight : area.bottom;
    // Upper parts take two thirds of the key height and lower parts start one pixel below, so a
    // point is never in both.
    const int32_t blackBottom = area.top + (keysBottom - area.top) * 2 / 3;
    const bool fits = flags & FitsWidth;
    const double fit = fits ? double(area.GetWidth()) / double(KeyCount * OctaveWidth / 12) : 0.0;
    const int32_t scroll = fits ? 0 : GetScrollPosition();
    // These two carry the previous right edges along the row, so keys must be visited in ascending
    // order. Each octave's C starts afresh from the octave's own left edge.
    int32_t upperEdge = 0;
    int32_t lowerEnd = 0;
    for (int32_t key = 0; key < KeyCount; ++key)
    {
        const int32_t octave = key / SemitoneCount;
        const int32_t semitone = key % SemitoneCount;
        const int32_t octaveLeft = OctaveLeft(octave, scroll, fit);
        const int32_t upperLeft = semitone == 0 ? octaveLeft : upperEdge + 1;
        upperEdge = EdgeAt(octave, UpperEdges[semitone], scroll, fit);
        // E and B have no black key to their right. Ending their upper part one pixel earlier
        // lines it up with their lower part, so the gap to the next white key runs the full
        // height.
        const bool closesGroup = semitone == 4 || semitone == 11;
        upperRects[key] = YRect{upperLeft, area.top, closesGroup ? upperEdge - 1 : upperEdge, blackBottom};
        if (BlackKeys[semitone])
        {
            // The skip leaves lowerEnd at the white key before, which is where the next white
            // key's lower part has to start from.
            lowerRects[key] = NoRect;
            continue;
        }
        const int32_t lowerLeft = semitone == 0 ? octaveLeft : lowerEnd + 1;
        lowerEnd = EdgeAt(octave, LowerEnds[semitone], scroll, fit);
        lowerRects[key] = YRect{lowerLeft, blackBottom + 1, lowerEnd - 1, keysBottom};
    }
}

int32_t YPianoKeyboard::HitTest(int32_t x, int32_t y) const
{
    for (size_t key = 0; key < upperRects.size(); ++key)
        if (Holds(upperRects[key], x, y) || Holds(lowerRects[key], x, y))
            return int32_t(key);
    return -1;
}

// --- Painting ---

YColor YPianoKeyboard::Resolve(const KeyColour& colour, YDrawer& drawer) const
{
    return colour.fixed.GetAlpha() != 0 ? colour.fixed : drawer.GetStdColor(colour.index);
}

YColor YPianoKeyboard::KeyColourOf(int32_t key, YDrawer& drawer) const
{
    const uint8_t opacity = drawer.GetStdColor(1).GetAlpha();
    // A mark set replaces the current note altogether: while one is installed, the note is not
    // drawn as marked.
    const bool marked = markSet.empty() ? key == currentNote.Get() : markSet[size_t(key)] != 0;
    const bool highlighted = !highlightSet.empty() && highlightSet[size_t(key)] != 0;
    const KeyColour* chosen = marked && highlighted ? &bothColour
                              : marked              ? &markedColour
                              : highlighted         ? &highlightedColour
                                                    : nullptr;
    YColor colour;
    // A chosen colour wins over the key's own. Among unchosen white keys each C is a darker grey,
    // as a landmark for the octaves.
    if (IsBlack(key))
        colour = chosen ? Dim(Resolve(*chosen, drawer)) : YColor::FromRGBA(20, 20, 20, opacity);
    else if (chosen)
        colour = Resolve(*chosen, drawer);
    else if (key % SemitoneCount == 0 && KeyCount >= 13)
        colour = YColor::FromRGBA(180, 180, 180, opacity);
    else
        colour = YColor::FromRGBA(240, 240, 240, opacity);
    // Comes last so that hovering brightens marked and highlighted keys as well. The alpha rises
    // by 20 too, 128 becoming 148, and stops at 255.
    if (key == hoveredKey)
    {
        const uint8_t alpha = uint8_t(std::min<int32_t>(colour.GetAlpha(), 235) + 20);
        colour = Lighten(colour);
        colour.SetAlpha(alpha);
    }
    return colour;
}

void YPianoKeyboard::PaintContents(YDrawer& drawer)
{
    YDrawerClipGuard clip(drawer, GetControlRect(), true);
    if (clip.IsEmpty())
        return;
    // Must precede the loop, which paints these rectangles. When the clip is empty the earlier
    // ones stay in place for hit testing.
    ComputeKeyRects();
    const int32_t opacity = drawer.GetStdColor(1).GetAlpha();
    const YColor stripColour = YColor::FromRGBA(20, 20, 20, uint8_t(opacity));
    const YColor textColour = YColor::FromRGBA(240, 240, 240, uint8_t(opacity));
    for (int32_t key = 0; key < KeyCount; ++key)
    {
        const YColor colour = KeyColourOf(key, drawer);
        // The upper part goes from lightened to plain and the lower one from plain to darkened, so
        // the plain colour is common to both.
        drawer.FillRectangleGradient(upperRects[size_t(key)], WithOpacity(Lighten(colour), opacity),
                                     WithOpacity(colour, opacity), 0, YBlendMode::AlphaBlend);
        if (!IsBlack(key))
            drawer.FillRectangleGradient(lowerRects[size_t(key)], WithOpacity(colour, opacity),
                                         WithOpacity(Darken(colour), opacity), 0, YBlendMode::AlphaBlend);
        // The top octave is incomplete: key 127 is its eighth key and has to close the strip of
        // octave 10, whose default label is C9.
        const bool lastOfOctave = key % SemitoneCount == SemitoneCount - 1 || key == KeyCount - 1;
        if ((flags & OctaveStrip) && lastOfOctave)
            PaintOctaveStrip(drawer, key / SemitoneCount, key, stripColour, textColour);
    }
}

void YPianoKeyboard::PaintOctaveStrip(YDrawer& drawer, int32_t octave, int32_t lastKey, YColor strip, YColor text)
{
    const YRect& area = GetClientRect();
    // The last key must be a white one, since the band takes its right edge from the lower
    // rectangle. Both callers' cases are: B in a full octave, G for key 127.
    const YRect band{upperRects[size_t(octave * SemitoneCount)].left, area.bottom - GetLook().ScaleY(StripHeight) + 1,
                     lowerRects[size_t(lastKey)].right, area.bottom};
    drawer.FillRectangle(band, strip, YBlendMode::AlphaBlend);
    YFont* font = drawer.GetStdFont(-1);
    if (!font)
        return;
    YRect textRect = band;
    // Octaves beyond the end of a shorter label list fall back to the default text, which is not
    // centred and so starts at the C it names.
    if (size_t(octave) < octaveLabels.size())
        drawer.AlignedTextOut(*font, textRect, octaveLabels[size_t(octave)], TextHCenter | TextVCenter, text,
                              YBlendMode::AlphaBlend);
    else
        drawer.AlignedTextOut(*font, textRect, YString("C") + YString::FromInt(firstOctaveNumber + octave), TextVCenter,
                              text, YBlendMode::AlphaBlend);
}

// --- Input ---

void YPianoKeyboard::ClickAt(int32_t x, int32_t y)
{
    const int32_t key = HitTest(x, y);
    bool changed = false;
    if (key >= 0 && !markSet.empty())
    {
        // Any non-zero byte is cleared, and zero becomes 1, so other non-zero values do not
        // survive two clicks.
        markSet[size_t(key)] = markSet[size_t(key)] == 0 ? 1 : 0;
        changed = true;
    }
    else if (key >= 0 && key != currentNote.Get())
    {
        currentNote.Set(key);
        changed = true;
    }
    if (changed)
    {
        YControlEventArgs change;
        change.Control = this;
        // Posted after the state has changed, so a subscriber reading the keyboard finds the new
        // note or marks. Clicking the current note again posts no change, only the press below.
        OnChange.Post(&GlobalEventDispatcher(), change);
        Invalidate();
    }
    YControlPointArgs press;
    press.Control = this;
    press.X = x;
    press.Y = y;
    OnPress.Post(&GlobalEventDispatcher(), press);
}

void YPianoKeyboard::SetHovered(int32_t key)
{
    if (key == hoveredKey)
        return;
    hoveredKey = key;
    Invalidate();
}

void YPianoKeyboard::Wheel(int32_t delta)
{
    if (zoomer && (GetModifierKeys() & ModifierCtrl))
    {
        if (delta > 0)
            zoomer->ZoomIn(true, false);
        else
            zoomer->ZoomOut(true, false);
        Invalidate();
        return;
    }
    // Deltas below a full notch still count as one step, so fine-grained wheels scroll: 40 gives
    // 1, -40 gives -1. From 120 on the remainder is dropped, 300 giving 2.
    const int32_t steps = std::abs(delta) >= 120 ? delta / 120 : (delta > 0) - (delta < 0);
    const int64_t scroll = (flags & FitsWidth) ? 0 : GetScrollPosition();
    // The step is in zoom 1 pixels, so one notch moves the picture by 20 pixels at zoom 1 and 80
    // at zoom 4.
    ScrollTo(int32_t(std::clamp<int64_t>(scroll + int64_t(WheelStep) * steps, INT32_MIN, INT32_MAX)));
}

int32_t YPianoKeyboard::ProcessEvent(YControlEvent& event)
{
    // Makes the point relative to the control, as the key rectangles are; subtracting in 64 bits
    // keeps extreme coordinates from overflowing.
    const int32_t x = int32_t(std::clamp<int64_t>(int64_t(event.X) - GetWindowX(), INT32_MIN, INT32_MAX));
    const int32_t y = int32_t(std::clamp<int64_t>(int64_t(event.Y) - GetWindowY(), INT32_MIN, INT32_MAX));
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        ClickAt(x, y);
        return 1;
    case YControlEventType::MouseMove:
        SetHovered(HitTest(x, y));
        return 1;
    case YControlEventType::MouseLeave:
        SetHovered(-1);
        return 1;
    case YControlEventType::MouseWheel:
        // With Alt held the wheel is left to the base class, like the events not listed here.
        if (event.Modifiers & ModifierAlt)
            break;
        Wheel(event.WheelDelta);
        return 1;
    default:
        break;
    }
    return YControl::ProcessEvent(event);
}

void YPianoKeyboard::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    SetHelpName(node, YString("Piano"));
    SetHelpPurpose(node, YString("Piano provides an easy way to mark a set of keys for some purpose."));
    AddHelpItem(node, YString("<control>Left mouse button</control> marks or unmarks a particular key."));
    AddHelpItem(node, YString("<control>Mouse-wheel</control> or <control>border buttons</control> scroll the piano "
                              "if the display does not fit in the available space."));
}
