/*
 * Paints the tuner's results and lets the mouse switch it on or off and open its settings.
 * Painting chooses between a message, the single note of the tuner and one cell per used slot of
 * the poly analyser, depending on which analysers are set, the view flags and how many notes are
 * found. The poly view counts the used slots first, derives font and cell sizes from that number,
 * and then takes one cell for each such slot. Handlers at the end carry changed settings to the
 * analysers, either of which may be null.
 */
#include "editors/YPolyTunerDisplay.h"

#include "core/YException.h"
#include "core/YNumberTexts.h"
#include "editors/YTunerSettingsPanel.h"
#include "graphics/YColorHSV.h"
#include "graphics/YDrawer.h"
#include "graphics/YTextFlags.h"
#include "gui/YControlEvent.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int32_t DisplayLook = 5;
constexpr int32_t Large1Font = 4;
constexpr int32_t NormalFont = 0;
constexpr YTextFlags CentredLine = TextHCenter | TextVCenter | TextSingleLine;
constexpr YTextFlags CentredWrapped = TextHCenter | TextVCenter;
constexpr const char* LargeFace = "Roboto";

// The colour with its alpha scaled by (factor x a + factor) / 256.
YColor Faded(YColor colour, uint32_t factor)
{
    // An opaque colour ends up with the factor itself as alpha: 30 x 255 + 30 is 7680, and the
    // shift gives 30.
    colour.SetAlpha(uint8_t((factor * colour.GetAlpha() + factor) >> 8));
    return colour;
}

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(std::clamp(alpha, 0, 255)));
    return colour;
}

void Text(YDrawer& drawer, YFont* font, YRect rect, const YString& text, YColor colour, YTextFlags flags = CentredLine)
{
    if (font)
        drawer.AlignedTextOut(*font, rect, text, flags, colour, YBlendMode::AlphaBlend);
}

int32_t TextWidth(YFont* font, const YString& text) { return font ? font->GetTextWidth(text) : 0; }

// Full flat or sharp at an eighth of a semitone, the in-tune colour at 0.
YColor DeviationTextColor(double deviation)
{
    // A deviation of 0.0625 gives 128, about halfway; from 0.125 on it is 255.
    const int32_t t = int32_t(std::rint(std::min(1.0, 8.0 * std::fabs(deviation)) * 255.0));
    const YColor target = deviation < 0 ? YPolyTunerDisplay::FlatColor : YPolyTunerDisplay::SharpColor;
    if (t >= 255)
        return target;
    if (t <= 0)
        return YPolyTunerDisplay::InTuneColor;
    const YColor tune = YPolyTunerDisplay::InTuneColor;
    // The weights add up to 255 but the shift divides by 256, so a mix comes out slightly dark;
    // the two ends were returned above and keep their exact colours.
    const auto mix = [t](uint32_t a, uint32_t b) { return uint8_t(((255u - uint32_t(t)) * a + uint32_t(t) * b) >> 8); };
    return YColor::FromRGBA(mix(tune.GetRed(), target.GetRed()), mix(tune.GetGreen(), target.GetGreen()),
                            mix(tune.GetBlue(), target.GetBlue()), 254);
}

YColor DeviationBarColor(double deviation)
{
    const YColor colour = deviation < -0.02  ? YPolyTunerDisplay::FlatColor
                          : deviation > 0.02 ? YPolyTunerDisplay::SharpColor
                                             : YPolyTunerDisplay::InTuneColor;
    return WithAlpha(colour, 240);
}

YString CentsText(int32_t cents)
{
    if (cents == 0)
        return YString("ok");
    YString text(cents < 0 ? "-" : "+");
    // Widened first, since the lowest int32_t has no positive counterpart.
    text += YString::FromInt(std::abs(int64_t(cents)));
    return text;
}

// Splits the display into one cell a note, left to right in columns or bottom to top in
// rows; the remainder of the division goes to the last cells.
class PolyCells
{
public:
    // The count must be above zero and Next called no more often than it says, as Next divides by
    // the cells left.
    PolyCells(const YRect& r, int32_t count, bool columns, int32_t gap)
        : r(r), columns(columns), gap(gap), remaining(columns ? r.right - r.left + 1 : r.bottom - r.top + 1),
          left(count), pos(columns ? r.left : r.bottom)
    {
    }
    YRect Next()
    {
        // Dividing what remains by the cells left spreads the rounding: 100 pixels for three cells
        // give 33, 33 and 34.
        const int32_t len = remaining / left;
        remaining -= len;
        --left;
        YRect cell;
        if (columns)
        {
            cell = YRect{pos + gap, r.top, pos + len - gap, r.bottom};
            pos += len;
        }
        else
        {
            cell = YRect{r.left, pos - len + gap, r.right, pos - gap};
            pos -= len;
        }
        return cell;
    }

private:
    const YRect r;
    const bool columns;
    const int32_t gap;
    int32_t remaining, left, pos;
};

// The font of the cells' labels, the room a label keeps free in the middle of its cell
// and whether the cells are columns.
struct PolyLabels
{
    YFont* font;
    int32_t room;
    bool columns;
};

int32_t LabelRoom(YFont* font, bool columns)
{
    // Columns keep one and a half line heights, rounded up (21 gives 32), rows the width of two
    // letters.
    return !font ? 0 : columns ? (3 * font->GetLineHeight() + 1) / 2 : font->GetTextWidth(YString("XX"));
}

// The deviation's bar (k from -1 to 1) grows from the label's room towards the cell's
// edge: up for sharp and down for flat in columns, right and left in rows.
YRect DeviationBar(const YRect& cell, double k, const PolyLabels& labels)
{
    const int32_t s = labels.room;
    const auto extent = [k](int32_t room) { return int32_t(std::rint(k * room)); };
    if (labels.columns && k >= 0)
    {
        // For a cell from 0 to 99 and a room of 20, yA is 39 with 40 pixels up to the edge; k =
        // 0.5 fills 19 to 39.
        const int32_t yA = (cell.top + cell.bottom - s) / 2;
        return YRect{cell.left, yA - extent(yA - cell.top + 1), cell.right, yA};
    }
    if (labels.columns)
    {
        const int32_t yB = (cell.top + cell.bottom + s) / 2;
        return YRect{cell.left, yB, cell.right, yB - extent(cell.bottom - yB + 1)};
    }
    if (k < 0)
    {
        // Bars in rows grow over the room beside the label, inside the cell.
        const int32_t xA = (cell.left + cell.right - s) / 2;
        return YRect{xA + extent(xA - cell.left + 1), cell.top, xA, cell.bottom};
    }
    const int32_t xB = (cell.left + cell.right + s) / 2;
    return YRect{xB, cell.top, xB + extent(cell.right - xB + 1), cell.bottom};
}

// A note not found is a faded label; a found one is its slot's colour with a bar for a
// deviation of a hundredth of a semitone or more.
void PaintPolyCell(YDrawer& drawer, const YPolyTunerAnalyzer& analyzer, const PolyLabels& labels, const YRect& cell,
                   int32_t slot, int32_t note, YColor shape)
{
    const YString label = FormatMidiNote(note);
    if (!analyzer.IsNoteFound(slot))
    {
        Text(drawer, labels.font, cell, label, Faded(shape, 30));
        return;
    }
    // Taken from the slot, not the cell's place, so a note keeps its colour when other slots are
    // emptied.
    YColor colour = drawer.AdjustColor(IndexColor(slot, 128, 128));
    colour.SetAlpha(255);
    const double deviation = analyzer.GetShownDeviation(slot);
    // The bar is full at a quarter of a semitone; a deviation of 0.1 gives k = 0.4.
    if (std::fabs(deviation) >= 0.01)
        drawer.FillRectangle(DeviationBar(cell, std::clamp(4.0 * deviation, -1.0, 1.0), labels), colour,
                             YBlendMode::AlphaBlend);
    Text(drawer, labels.font, cell, label, colour);
}
} // namespace

YPolyTunerDisplay::YPolyTunerDisplay(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(DisplayLook);
    SetMinimumSize(300, 100);
    SetFont(Large1Font);
}

// The member is cleared before the panel is deleted, so if OnPanelDestroyed runs during the
// deletion it finds nothing to do.
YPolyTunerDisplay::~YPolyTunerDisplay()
{
    // The panel's controls are bound to the settings, which go with this control.
    delete std::exchange(panel, nullptr);
}

void YPolyTunerDisplay::SetAnalyzers(YTuner* newTuner, YPolyTunerAnalyzer* newPolyAnalyzer)
{
    tuner = newTuner;
    polyAnalyzer = newPolyAnalyzer;
}

bool YPolyTunerDisplay::IsTunerEnabled() const
{
    // The poly switch counts only when there is no plain tuner; with both set, TunerEnabled
    // governs both views. SetTunerEnabled uses the same test, or a click would change a switch
    // that isn't read.
    return polyAnalyzer && !tuner ? Settings.PolyTunerEnabled.load() : Settings.TunerEnabled.load();
}

void YPolyTunerDisplay::SetTunerEnabled(bool on)
{
    if (polyAnalyzer && !tuner)
        Settings.PolyTunerEnabled = on;
    else
        Settings.TunerEnabled = on;
}

int32_t YPolyTunerDisplay::CountUsedSlots(bool foundOnly) const
{
    int32_t count = 0;
    for (int32_t slot = 0; slot < YTunerSettings::NoteCount; ++slot)
        if (Settings.Notes[slot] >= 0 && (!foundOnly || (polyAnalyzer && polyAnalyzer->IsNoteFound(slot))))
            ++count;
    return count;
}

bool YPolyTunerDisplay::ShowsPolyView() const
{
    if (!polyAnalyzer || PlainTuner)
        return false;
    // The automatic view needs at least five found notes for the poly view, so one plucked string
    // shows the single note. Without a tuner there is nothing to fall back on and the poly view
    // stays.
    return !((ViewFlags & AutomaticView) && tuner && CountUsedSlots(true) <= 4);
}

void YPolyTunerDisplay::Actualise()
{
    if (IsTunerEnabled())
        Invalidate();
}

YFont* YPolyTunerDisplay::SizedFont(YFont& font, int32_t width, int32_t height, YFont* fallback)
{
    YFontDescription description;
    description.faceName = YString(LargeFace);
    description.width = width > 0 ? -width : 0; // 0: as high as wide
    description.height = -std::max(1, height);
    try
    {
        font.SetFont(description);
    }
    catch (const YException&)
    {
        // A font that can't be made must not end the painting; clearing it makes the test below
        // choose the fallback.
        font.Clear();
    }
    return font.HasFace() ? &font : fallback;
}

void YPolyTunerDisplay::PaintContents(YDrawer& drawer)
{
    const YColor shape = drawer.GetStdColor(1);
    if (!IsTunerEnabled())
    {
        const char* text = !polyAnalyzer ? "Tuner Disabled" : tuner ? "Disabled" : "PolyTuner Disabled";
        Text(drawer, drawer.GetStdFont(NormalFont), GetControlRect(), YString(text), Faded(shape, 80));
        return;
    }
    if (ShowsPolyView())
        PaintPoly(drawer, shape);
    else
        PaintSingleNote(drawer, shape);
}

void YPolyTunerDisplay::PaintSingleNote(YDrawer& drawer, YColor shape)
{
    double frequency = 0.0;
    double d = 0.0;
    YString note;
    if (!tuner || !tuner->GetNote(frequency, d, note))
        return;
    const YRect& r = GetControlRect();
    const int32_t w = r.right - r.left + 1;
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t midY = (r.top + r.bottom) / 2;
    YFont* bigFont;
    YFont* textFont;
    const bool smaller = (ViewFlags & SmallerFonts) != 0;
    YFont* styleBig = drawer.GetStdFont(smaller ? 5 : 7);
    YFont* styleSmall = drawer.GetStdFont(smaller ? 4 : 6);
    if (ViewFlags & LargeText)
    {
        bigFont = SizedFont(noteFont, w / 4, w / 4, styleBig);
        textFont = SizedFont(smallFont, w / 8, w / 8, styleSmall);
    }
    else
    {
        bigFont = styleBig;
        textFont = styleSmall;
    }

    const int32_t u = std::max(1, drawer.ScaleX(5));
    const int32_t c = int32_t(std::min(255.0, std::rint(1000.0 * d)));
    drawer.Rectangle(YRect{r.left, midY, r.right, r.bottom}, YColor::FromRGBA(0, 0, 0, 100), YBlendMode::AlphaBlend);
    // Half a semitone reaches the edge: with w = 410 and u = 5, 0.5 gives 200 pixels, just the
    // space beside the centre mark.
    const int32_t n = int32_t(std::rint((w - 2 * u) * d));
    if (n != 0)
    {
        const int32_t x0 = n > 0 ? cx + u : cx - u;
        drawer.FillRectangle(YRect{x0, midY, x0 + n, r.bottom}, DeviationBarColor(d), YBlendMode::AlphaBlend);
    }
    drawer.FillRectangle(YRect{cx - u + 1, midY, cx + u - 1, r.bottom}, YColor::FromRGBA(0, 0, 0),
                         YBlendMode::AlphaBlend);

    const YColor colour = DeviationTextColor(d);
    // Rounded, so less than half a cent shows ok and tints neither side.
    const int32_t cents = int32_t(std::rint(100.0 * d));
    const YString centsText = CentsText(cents);
    YString frequencyText = YString::FromDouble(frequency, 1);
    frequencyText += YString(" Hz");
    const int32_t limit = 2 * w / 10;
    // Texts too wide for a fifth of the display would run into each other, so the frequency is
    // dropped and note and cents share the upper half.
    if (TextWidth(bigFont, note) > limit || TextWidth(textFont, frequencyText) >= limit)
    {
        Text(drawer, bigFont, YRect{r.left, r.top, cx, midY}, note, colour);
        Text(drawer, bigFont, YRect{cx, r.top, r.right, midY}, centsText, colour);
        return;
    }
    Text(drawer, bigFont, YRect{r.left, r.top, r.right, midY}, note, colour);
    const int32_t third = w / 3;
    const YRect left{r.left, r.top, r.left + third, midY};
    const YRect right{r.right - third, r.top, r.right, midY};
    // The tint grows with the deviation, 0.1 giving an alpha of 100, and is painted before the
    // text so as not to cover it.
    if (cents < 0)
        drawer.FillRectangle(left, WithAlpha(FlatColor, int32_t(std::min(255.0, std::rint(1000.0 * std::fabs(d))))),
                             YBlendMode::AlphaBlend);
    Text(drawer, textFont, left, centsText, shape);
    if (cents > 0)
        drawer.FillRectangle(right, WithAlpha(SharpColor, c), YBlendMode::AlphaBlend);
    Text(drawer, textFont, right, frequencyText, shape, CentredWrapped);
}

YFont* YPolyTunerDisplay::PolyLabelFont(YDrawer& drawer, int32_t used, bool columns)
{
    YFont* font = drawer.GetStdFont(GetFontIndex());
    if (!(ViewFlags & LargeText))
        return font;
    const YRect& r = GetControlRect();
    const int32_t w = r.right - r.left + 1;
    const int32_t h = r.bottom - r.top + 1;
    const int32_t rowHeight = int32_t(std::rint(0.8 * (h / used)));
    font = columns ? SizedFont(labelFont, w / used, w / used, font) : SizedFont(labelFont, 0, rowHeight, font);
    // Only the control's own font is shifted; the standard font comes from the drawer and is left
    // as it is.
    if (font == &labelFont)
        labelFont.verticalShift = 2;
    return font;
}

void YPolyTunerDisplay::PaintPoly(YDrawer& drawer, YColor shape)
{
    // Slots in use, found or not, so that cells keep their places as notes come and go. PolyCells
    // yields exactly as many as the loop takes.
    const int32_t used = CountUsedSlots(false);
    if (used == 0)
        return;
    const bool columns = (ViewFlags & Columns) != 0;
    YFont* font = PolyLabelFont(drawer, used, columns);
    const PolyLabels labels{font, LabelRoom(font, columns), columns};
    PolyCells cells(GetControlRect(), used, columns, drawer.ScaleX(2));
    for (int32_t slot = 0; slot < YTunerSettings::NoteCount; ++slot)
    {
        const int32_t note = Settings.Notes[slot];
        if (note >= 0)
            PaintPolyCell(drawer, *polyAnalyzer, labels, cells.Next(), slot, note, shape);
    }
}

int32_t YPolyTunerDisplay::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    // The second of two quick clicks may arrive as a double click, so both types toggle.
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftDoubleClick:
        SetTunerEnabled(!IsTunerEnabled());
        Invalidate();
        return 1;
    case YControlEventType::RightButtonDown:
        // Built on the first right click and shown again on later ones; the subscription clears
        // the pointer if the panel is destroyed, so that the next click builds a new one.
        if (!panel)
        {
            panel = new YTunerSettingsPanel(*this);
            panel->OnDestroy.Subscribe(this, &YPolyTunerDisplay::OnPanelDestroyed);
        }
        panel->ShowWindow();
        return 1;
    default:
        return YControl::ProcessEvent(event);
    }
}

void YPolyTunerDisplay::OnPanelDestroyed(YControlEventArgs& args)
{
    if (args.Control == panel)
        panel = nullptr;
}

void YPolyTunerDisplay::OnDetectionChanged()
{
    if (tuner)
        tuner->ApplyDetectionSettings();
}

void YPolyTunerDisplay::OnHighAccuracyChanged()
{
    // The rate stays the same; the call is repeated for the set-up that comes with it.
    if (tuner)
        tuner->SetSampleRate(tuner->GetSampleRate());
}

void YPolyTunerDisplay::OnPolyTunerNotesChanged()
{
    // The analyser keeps frequencies, not notes, and would otherwise go on searching the old
    // targets.
    if (polyAnalyzer)
        polyAnalyzer->UpdateTargetFrequencies();
}

// For a change of the settings as a whole; the handlers it calls skip an analyser that isn't set.
void YPolyTunerDisplay::OnTunerSettingsChanged()
{
    OnDetectionChanged();
    OnHighAccuracyChanged();
    OnPolyTunerNotesChanged();
}
