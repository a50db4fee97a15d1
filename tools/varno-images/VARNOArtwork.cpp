/*
 * Draws the editor's images, one function per kind of image, and lists them in a table that
 * FindArtwork searches by name. A draw function gets the frame, the state it shows, the number of
 * states and a context with the fonts and the layout; the knobs use the number of states to spread
 * their turn. Parts are painted from back to front, so the order of the Paint calls matters. The
 * background takes the controls' places from the layout, so its scales, labels and recesses follow
 * the description when a control moves.
 */
#include "VARNOArtwork.h"

#include "core/YException.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// The description's theme colours ("color0" grey, "color1" black, "color3" blue), the
// preset field's text colour and what the artwork mixes from them.
constexpr RGB ThemeGrey = Hex(0x5F5F5F);
constexpr RGB ThemeBlack = Hex(0x171717);
constexpr RGB ThemeBlue = Hex(0x00497F);
// The inks run from bright to faint: Ink for lit legends and pointers, InkSoft for unlit legends
// and labels, InkDim for scales and captions, InkOff for the choice that is not current.
constexpr RGB Ink = Hex(0xEEEEEE);
constexpr RGB InkSoft = Hex(0xC9CCD1);
constexpr RGB InkDim = Hex(0x8C9096);
constexpr RGB InkOff = Hex(0x62666C);
constexpr RGB BlueLit = Hex(0x3EA4F2);
constexpr RGB BypassRed = Hex(0xFF5A46);

// The clamp holds the end colours above top and below bottom, so a shape may reach past the
// gradient. The two rows must differ, as their difference divides.
ArtFrame::Shading Vertical(RGB upper, RGB lower, double top, double bottom)
{
    return [=](double, double y) { return Mix(upper, lower, std::clamp((y - top) / (bottom - top), 0.0, 1.0)); };
}

// A fixed pseudo-random number in [-1, 1] for an integer position.
double Grain(int32_t x, int32_t y)
{
    // Unsigned arithmetic wraps on overflow by definition, so a position gives the same grain in
    // every run and the images stay reproducible.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits, 0 to 65535, divided by 32767.5 span 0 to 2; taking 1 off centres them on
    // zero.
    return double((h ^ (h >> 16)) & 0xFFFF) / 32767.5 - 1.0;
}

// --- Buttons ---

// The plate of a button: a dark outline, a bevel lit from above and the face, blue when
// the button is on or held.
void DrawPlate(ArtFrame& frame, bool on, double inset = 0)
{
    // The corner radius follows the shorter side: a 40 by 40 frame gives 7.2.
    const double w = frame.Width(), h = frame.Height(), r = std::min(w, h) * 0.18;
    // Three nested boxes, each 1.5 pixels further in. Their radii shrink by the same steps (7.2,
    // 5.7, 4.2), which keeps the corners concentric and the bevel equally wide all round.
    const double a = inset, b = inset + 1.5, c = inset + 3;
    frame.Paint(RoundedBox(a, a, w - a, h - a, r), Hex(0x080808));
    frame.Paint(RoundedBox(b, b, w - b, h - b, r - 1.5), on ? Vertical(Hex(0x4A9AD8), Hex(0x063660), b, h - b)
                                                            : Vertical(Hex(0x58595C), Hex(0x202123), b, h - b));
    frame.Paint(RoundedBox(c, c, w - c, h - c, r - 3),
                on ? Vertical(Hex(0x0D5E9E), ThemeBlue, c, h - c) : Vertical(Hex(0x36373A), Hex(0x242527), c, h - c));
}

RGB LegendColour(bool on)
{
    return on ? Ink : InkSoft;
}

// Any state above 0 gives the blue plate, so a button with more than two states tells those apart
// by its text alone.
void DrawTextButton(ArtFrame& frame, int32_t state, ArtFont& font, const char* text)
{
    DrawPlate(frame, state > 0);
    frame.Text(font, text, frame.Width() / 2.0, frame.Height() / 2.0, LegendColour(state > 0));
}

void DrawA(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    DrawTextButton(frame, state, art.fonts.letter, "A");
}

void DrawB(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    DrawTextButton(frame, state, art.fonts.letter, "B");
}

void DrawCopy(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    DrawTextButton(frame, state, art.fonts.legend, "COPY");
}

// A triangle pointing left (direction -1) or right (+1).
void DrawArrowButton(ArtFrame& frame, int32_t state, double direction)
{
    DrawPlate(frame, state > 0);
    const double cx = frame.Width() / 2.0, cy = frame.Height() / 2.0;
    // The tip lies 7 pixels ahead of the centre and the base 6 behind. In a frame 40 wide,
    // direction -1 puts the tip at x 13 and the base at 26. Mirroring reverses the turning order
    // of the corners, which ConvexPolygon accepts.
    frame.Paint(ConvexPolygon({cx + 7 * direction, cy, cx - 6 * direction, cy - 8, cx - 6 * direction, cy + 8}),
                LegendColour(state > 0));
}

void DrawPrevious(ArtFrame& frame, int32_t state, int32_t, ArtContext&)
{
    DrawArrowButton(frame, state, -1);
}

void DrawNext(ArtFrame& frame, int32_t state, int32_t, ArtContext&)
{
    DrawArrowButton(frame, state, +1);
}

// A curved arrow over the top whose head points down at the left (undo, mirror 1) or
// at the right (redo, mirror -1).
void DrawTurnArrow(ArtFrame& frame, int32_t state, double mirror)
{
    DrawPlate(frame, state > 0);
    const double w = frame.Width(), cx = w / 2.0, cy = frame.Height() / 2.0 + 1.5, r = 8.5;
    const RGB colour = LegendColour(state > 0);
    // Positive offsets run to the left for mirror 1 and to the right for -1, so one set of corners
    // serves both arrow heads.
    auto x = [&](double offset) { return cx - mirror * offset; };
    // Arc needs its smaller angle first, so the mirrored sweep has its angles negated and
    // exchanged: -80 to 125 becomes -125 to 80.
    if (mirror > 0)
        frame.Paint(Arc(cx, cy, r, 2, -80, 125), colour);
    else
        frame.Paint(Arc(cx, cy, r, 2, -125, 80), colour);
    // The base straddles the arc's line by 6 pixels on either side and the tip lies on the radius,
    // so the head continues the curve downwards.
    frame.Paint(ConvexPolygon({x(r - 6), cy - 1.5, x(r + 6), cy - 1.5, x(r), cy + 6.5}), colour);
}

void DrawUndo(ArtFrame& frame, int32_t state, int32_t, ArtContext&)
{
    DrawTurnArrow(frame, state, 1);
}

void DrawRedo(ArtFrame& frame, int32_t state, int32_t, ArtContext&)
{
    DrawTurnArrow(frame, state, -1);
}

void DrawOversampling(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    static const char* const Factors[] = {"OFF", "2x", "4x", "8x"};
    // The clamp keeps the index within the four names whatever state is passed.
    DrawTextButton(frame, state, art.fonts.state, Factors[std::clamp(state, 0, 3)]);
}

// The bypass switch: a power symbol over the word, red while the effect is bypassed.
void DrawBypass(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    const bool bypassed = state > 0;
    // The plate keeps its unlit look in both states; the colour of the symbol and word, and the
    // halo, show the state.
    DrawPlate(frame, false, 4);
    const double w = frame.Width(), h = frame.Height(), cx = w / 2, cy = h * 0.42;
    const RGB colour = bypassed ? BypassRed : InkSoft;
    // The halo goes under the symbol, so it is painted first.
    if (bypassed)
        frame.Paint(Disc(cx, cy, 40), BypassRed, 0.12);
    // From 40 to 320 degrees the ring leaves a gap of 80 degrees centred on the top, and the
    // upright stroke below passes through it.
    frame.Paint(Arc(cx, cy, 25, 4.5, 40, 320), colour);
    frame.Paint(Stroke(cx, cy - 33, cx, cy - 8, 4.5), colour);
    frame.Text(art.fonts.legend, "BYPASS", cx, h * 0.77, colour);
}

// A lamp in a bezel: dark red when off, glowing when on.
void DrawLED(ArtFrame& frame, int32_t state, int32_t, ArtContext&)
{
    const double c = frame.Width() / 2.0, cy = frame.Height() / 2.0;
    frame.Paint(Disc(c, cy, 34), Vertical(ThemeGrey, Hex(0x1C1C1C), cy - 34, cy + 34));
    frame.Paint(Disc(c, cy, 29), Hex(0x0A0A0A));
    // The shading is centred 6 pixels left of and 7 above the lamp's middle, and reaches the edge
    // colour 30 pixels from there, so the lens looks lit from the upper left.
    auto lens = [=](RGB centre, RGB edge) {
        return [=](double x, double y) {
            return Mix(centre, edge, std::min(std::hypot(x - c + 6, y - cy + 7) / 30, 1.0));
        };
    };
    frame.Paint(Disc(c, cy, 26), state ? lens(Hex(0xFFB4A4), Hex(0xB0200F)) : lens(Hex(0x5E1E16), Hex(0x240806)));
    // The reflection stays faintly visible on the unlit lamp, so the glass still reads as glass.
    frame.Paint(Disc(c - 8, cy - 9, 7), Hex(0xFFFFFF), state ? 0.45 : 0.12);
}

// One of two states named on a plate, each with its lamp; the current one lit.
void DrawTwoStateSelector(ArtFrame& frame, int32_t state, ArtFont& font, const char* first, const char* second,
                          double lampX)
{
    DrawPlate(frame, false, 2);
    const double w = frame.Width(), h = frame.Height();
    frame.Paint(Stroke(14, h / 2, w - 14, h / 2, 1), Hex(0x141516));
    const char* const names[] = {first, second};
    for (int32_t row = 0; row < 2; ++row)
    {
        // State 0 lights the first name and state 1 the second; any other value lights neither.
        const bool lit = row == state;
        // In a frame 120 high the rows lie at 36 and 84, evenly about the dividing line at 60.
        const double y = h * (row == 0 ? 0.3 : 0.7);
        if (lit)
            frame.Paint(Disc(lampX, y, 12), BlueLit, 0.25);
        frame.Paint(Disc(lampX, y, 6.5), lit ? BlueLit : Hex(0x0E2436));
        // Text aligns by the ink, so both words start in the same column, 16 pixels right of the
        // lamp's centre.
        frame.Text(font, names[row], lampX + 16, y, lit ? Ink : InkOff, Align::Left);
    }
}

void DrawInstrument(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    DrawTwoStateSelector(frame, state, art.fonts.state, "BASS", "GUITAR", 25);
}

void DrawMode(ArtFrame& frame, int32_t state, int32_t, ArtContext& art)
{
    DrawTwoStateSelector(frame, state, art.fonts.state, "REC", "MIX", 25);
}

// --- Knobs ---

// A knob turned from -135 to +135 degrees over the film strip, on a transparent ground:
// a value ring lit up to the pointer around a body lit from above.
void DrawKnob(ArtFrame& frame, int32_t state, int32_t states, ArtContext&)
{
    // c serves as both the horizontal and the vertical centre, so the frames must be square.
    const double size = frame.Width(), c = size / 2, ring = c - 9, body = c - 20;
    // With 51 states a step is 270 / 50 = 5.4 degrees: state 0 points to -135, state 25 straight
    // up and state 50 to +135. The maximum avoids a division by zero for a strip of one state.
    const double angle = -135.0 + 270.0 * state / std::max(states - 1, 1);
    frame.Paint(Arc(c, c, ring, 4.5, -135, 135), Hex(0x0C0C0D));
    // An arc of no length would still paint its round ends as a dot, so the lowest state skips it.
    // The lit ring is 1.5 pixels narrower on each side than the dark track, which remains as its
    // border.
    if (state > 0)
        frame.Paint(Arc(c, c, ring, 3, -135, angle), BlueLit);
    // The shadow lies 4 pixels lower than the body and must come before it, so that only its lower
    // rim shows.
    frame.Paint(Disc(c, c + 4, body + 2), Hex(0x000000), 0.55);
    frame.Paint(Disc(c, c, body), Vertical(Hex(0x6A6B6E), Hex(0x151516), c - body, c + body));
    frame.Paint(Disc(c, c, body - 4), Vertical(Hex(0x37383B), Hex(0x1F2022), c - body, c + body));
    frame.Paint(Disc(c, c, body * 0.72), Hex(0x000000), 0.18);
    frame.Paint(Disc(c, c, body * 0.70), Vertical(Hex(0x2E2F32), Hex(0x242527), c - body, c + body));
    // The pointer keeps clear of the centre and the rim. For a frame of 246 the body's radius is
    // 103, so it runs from 41.2 to 91 pixels out.
    const Point inner = OnCircle(c, c, body * 0.40, angle), outer = OnCircle(c, c, body - 12, angle);
    frame.Paint(Stroke(inner.x, inner.y, outer.x, outer.y, size / 64), Ink);
}

// --- Background ---

void DrawHeader(ArtFrame& frame, ArtContext& art)
{
    const double w = frame.Width();
    const EditorLayout& layout = art.layout;
    // The bar reaches 10 pixels past both sides, so its smoothed side edges fall outside the frame
    // and leave no paler columns there.
    frame.Paint(RoundedBox(-10, -10, w + 10, 47, 0), Vertical(Hex(0x161617), Hex(0x0D0D0E), 0, 47));
    frame.Paint(RoundedBox(-10, 47, w + 10, 50, 0), ThemeBlue);
    // The preset name's field between the previous and next buttons.
    const YRect previous = layout.Place("presetprev", "L"), next = layout.Place("presetnext", "R");
    // The field fills the space between the two buttons less 4 pixels at each side, so the
    // previous button must stand left of the next one.
    const double left = previous.right + 4, right = next.left - 4;
    frame.Paint(RoundedBox(left, previous.top + 1, right, previous.bottom, 7), Hex(0x2A2B2D));
    frame.Paint(RoundedBox(left + 1.5, previous.top + 2.5, right - 1.5, previous.bottom - 1.5, 6), Hex(0x060606));
    const YRect oversampling = layout.Place("oversampling", "oversampling");
    // The bottom row is inclusive, hence the 1: rows 10 to 49 have their middle at 30. Right
    // alignment ends the caption 16 pixels before the control, whatever its length.
    frame.Text(art.fonts.caption, "OVERSAMPLING", oversampling.left - 16,
               (oversampling.top + oversampling.bottom + 1) / 2.0, InkDim, Align::Right);
}

// A recess that holds the bypass switch and its lamp together.
void DrawBypassWell(ArtFrame& frame, ArtContext& art)
{
    const YRect button = art.layout.Place("bypass", "SWITCH"), lamp = art.layout.Place("bypass", "LED");
    // The height comes from the button and the right edge from the lamp, so the lamp is expected
    // at the button's right and within its height.
    const double left = button.left - 12, top = button.top - 12, right = lamp.right + 16, bottom = button.bottom + 12;
    // A lighter box, 2 pixels longer at the bottom, is painted first; what the recess leaves
    // uncovered becomes the light on its lower lip.
    frame.Paint(RoundedBox(left, top, right, bottom + 2, 22), Hex(0x3A3B3E), 0.5);
    frame.Paint(RoundedBox(left, top, right, bottom, 22), Vertical(Hex(0x151617), Hex(0x1F2022), top, bottom));
}

// The scale around a knob: eleven ticks over its turn and a word at each end.
void DrawKnobScale(ArtFrame& frame, ArtFont& font, YRect place, const char* low, const char* high)
{
    const double cx = (place.left + place.right + 1) / 2.0, cy = (place.top + place.bottom + 1) / 2.0;
    const double r = place.GetWidth() / 2.0;
    // Slightly larger than the knob, so a dark rim remains visible around the knob's image.
    frame.Paint(Disc(cx, cy, r + 3), Hex(0x0B0B0C), 0.6);
    for (int32_t tick = 0; tick <= 10; ++tick)
    {
        // Tick 0 lies at -135, tick 5 at the top and tick 10 at +135 degrees. This is the same
        // turn as in DrawKnob; if one changes, the other must follow or the pointer misses the
        // ticks.
        const double angle = -135.0 + 27.0 * tick;
        const bool major = tick % 5 == 0;
        const Point from = OnCircle(cx, cy, r + 10, angle), to = OnCircle(cx, cy, r + (major ? 24 : 18), angle);
        frame.Paint(Stroke(from.x, from.y, to.x, to.y, major ? 2 : 1.5), major ? InkDim : Hex(0x6A6E74));
    }
    // The words stand 30 pixels out, beyond the longest ticks at 24, and are aligned away from the
    // knob so that longer words grow outwards.
    const Point lowEnd = OnCircle(cx, cy, r + 30, -135), highEnd = OnCircle(cx, cy, r + 30, 135);
    frame.Text(font, low, lowEnd.x - 4, lowEnd.y + 8, InkDim, Align::Right);
    frame.Text(font, high, highEnd.x + 4, highEnd.y + 8, InkDim, Align::Left);
}

// A word beside a control: under a knob, over a switch.
void LabelBelow(ArtFrame& frame, ArtContext& art, YRect place, const char* word)
{
    // The offset is measured to the middle of the capitals, not to their top.
    frame.Text(art.fonts.label, word, (place.left + place.right + 1) / 2.0, place.bottom + 36, InkSoft);
}

void LabelAbove(ArtFrame& frame, ArtContext& art, YRect place, const char* word)
{
    frame.Text(art.fonts.label, word, (place.left + place.right + 1) / 2.0, place.top - 28, InkSoft);
}

// Works byte by byte on its own copy. The cast is needed because toupper is undefined for negative
// values other than EOF, which a plain char may hold.
std::string Capitals(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The product's name plate under the last row of controls.
void DrawNamePlate(ArtFrame& frame, ArtContext& art, double top)
{
    const double w = frame.Width(), h = frame.Height(), cx = w / 2;
    // A dark line directly above a lighter one reads as a groove cut into the panel.
    frame.Paint(RoundedBox(60, top, w - 60, top + 2, 0), Hex(0x0E0F10));
    frame.Paint(RoundedBox(60, top + 2, w - 60, top + 4, 0), Hex(0x3C3D40), 0.7);
    // The title sits 20 pixels above the middle of the space left; the bar and the subtitle hang
    // from it and move along. With top 900 and height 1280 the title is at 1070, the bar starts at
    // 1140 and the subtitle is at 1182. The company's line is tied to the bottom edge instead.
    const double middle = (top + h) / 2 - 20;
    frame.Text(art.fonts.title, Capitals(art.layout.ProductName()).c_str(), cx, middle, Hex(0xE4E6E9));
    frame.Paint(RoundedBox(cx - 70, middle + 70, cx + 70, middle + 75, 2.5), BlueLit);
    frame.Text(art.fonts.subtitle, "DI PROCESSOR FOR BASS AND GUITAR", cx, middle + 112, InkDim);
    frame.Text(art.fonts.caption, Capitals(art.layout.Company()).c_str(), cx, h - 42, InkOff);
}

void DrawBackground(ArtFrame& frame, int32_t, int32_t, ArtContext& art)
{
    const double h = frame.Height();
    // A dark panel, brushed across, darker towards the bottom.
    frame.Fill([&](double x, double y) {
        // The first term is constant along a row and gives full-width streaks; the second changes
        // every 9 columns and breaks them up. Together they shift a channel by at most 2.5.
        const double grain = Grain(0, int32_t(y)) * 1.6 + Grain(int32_t(x) / 9, int32_t(y)) * 0.9;
        const RGB panel = Mix(Hex(0x2E2F32), Mix(ThemeBlack, Hex(0x1D1E20), 0.5), y / h);
        // The same shift on all three channels changes the brightness and leaves the tint nearly
        // as it was.
        return RGB{panel.red + grain, panel.green + grain, panel.blue + grain};
    });
    // Everything from here on composites over the panel and must follow Fill, which overwrites the
    // whole frame.
    DrawHeader(frame, art);
    DrawBypassWell(frame, art);
    const EditorLayout& layout = art.layout;
    // Place throws when the description lacks the control, so a renamed target or image stops the
    // drawing instead of leaving a scale out.
    const YRect input = layout.Place("1", "KNOBIO"), output = layout.Place("2", "KNOBIO");
    const YRect main = layout.Place("3", "KNOBINT");
    // The escape is the true minus sign, which matches the plus in width better than a hyphen.
    // Text reads UTF-8, so the compiler's execution character set must be UTF-8.
    DrawKnobScale(frame, art.fonts.state, input, "\u2212", "+");
    DrawKnobScale(frame, art.fonts.state, output, "\u2212", "+");
    DrawKnobScale(frame, art.fonts.caption, main, "0", "100");
    LabelBelow(frame, art, input, "INPUT");
    LabelBelow(frame, art, output, "OUTPUT");
    LabelBelow(frame, art, main, "MAIN");
    LabelAbove(frame, art, layout.Place("4", "DITYPE"), "BASS / GUITAR");
    LabelAbove(frame, art, layout.Place("5", "SWITCHRECMIX"), "REC / MIX");
    // The 90 pixels leave room for the main knob's label, which LabelBelow centres 36 pixels under
    // it.
    DrawNamePlate(frame, art, main.bottom + 90);
}
} // namespace

// The images of the product description, in its table's order.
const ImageLayout VARNOArtwork[15] = {
    {"A", 40, 80, 0, 0, 2, DrawA},
    {"B", 40, 80, 0, 0, 2, DrawB},
    {"copy", 78, 80, 0, 0, 2, DrawCopy},
    {"DITYPE", 175, 298, 0, 2, 2, DrawInstrument},
    {"KNOBINT", 246, 12546, 246, 2, 51, DrawKnob},
    {"KNOBIO", 204, 10404, 204, 2, 51, DrawKnob},
    {"L", 40, 80, 0, 0, 2, DrawPrevious},
    {"LED", 74, 148, 0, 0, 2, DrawLED},
    {"oversampling", 154, 160, 0, 0, 4, DrawOversampling},
    {"plugin", 1200, 1280, 0, 1, 1, DrawBackground},
    {"R", 40, 80, 0, 0, 2, DrawNext},
    {"redo", 40, 80, 0, 0, 2, DrawRedo},
    {"SWITCH", 160, 320, 0, 2, 2, DrawBypass},
    {"SWITCHRECMIX", 120, 240, 0, 0, 2, DrawMode},
    {"undo", 40, 80, 0, 0, 2, DrawUndo},
};

// The comparison is exact and case-sensitive. The reference points into the static table, so it
// stays valid while the program runs; an unknown name throws and never yields a default.
const ImageLayout& FindArtwork(const std::string& name)
{
    for (const ImageLayout& image : VARNOArtwork)
        if (name == image.name)
            return image;
    throw YException(YString::FromUtf8(("Unknown image \"" + name + "\".").c_str()));
}
