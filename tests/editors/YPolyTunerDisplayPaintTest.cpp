#include "core/YNumberTexts.h"
#include "data/YFileStream.h"
#include "editors/TunerSignals.h"
#include "editors/YCustomTuner.h"
#include "graphics/FontFixture.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YColorHSV.h"
#include "graphics/YFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace TunerSignals;

namespace
{
constexpr uint32_t ShapeColour = 0xC0E0E0E0u;

void Place(YControl& display, int32_t width)
{
    display.SetSize(width, 100);
    display.UpdateGeometry();
}

// Records the display's drawing with one real font for every style font; unitDivisor
// scales style units down (5 gives the one-pixel unit of the deviation bar).
struct TunerDrawer : RecordingDrawer
{
    explicit TunerDrawer(int32_t unitDivisor_ = 1) : RecordingDrawer(300, 100), unitDivisor(unitDivisor_)
    {
        const std::string file = DejaVuFiles::Get().sans;
        YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
        face.LoadFromStream(stream, false, false, 9.0, 0);
        font = &face;
        colours[1] = YColor(ShapeColour);
    }
    int32_t ScaleX(int32_t value) override { return value / unitDivisor; }
    // The recorded texts only.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const std::string& call : calls)
            if (call.rfind("AlignedTextOut", 0) == 0)
                texts.push_back(call);
        return texts;
    }

    YFont face;
    int32_t unitDivisor;
};

// A tuner element 300 x 100 pixels whose single tuner has detected the frequency.
struct SingleNote : ::testing::Test
{
    SingleNote()
    {
        Place(tuner, 300);
        tuner.PlainTuner = true;
    }
    void Detect(double semitones)
    {
        frequency = 440.0 * std::exp2(semitones / 12.0);
        tuner.Tuner.Pitch.OutputFrequency = frequency;
    }
    std::string FrequencyText() const { return (YString::FromDouble(frequency, 1) + YString(" Hz")).ToUtf8(); }

    YCustomTuner tuner;
    double frequency = 0.0;
};

std::string Colour(YColor c) { return RecordingDrawer::C(c); }

} // namespace

TEST_F(SingleNote, FlatNoteShowsTheBarLeftOfTheCentreAndTheFlatTint)
{
    Detect(-0.3);
    TunerDrawer drawer(5);
    ASSERT_TRUE(drawer.face.HasFace());
    // Neither the note nor the frequency reaches a fifth of the width: the full layout.
    ASSERT_LE(drawer.face.GetTextWidth(YString("A4")), 60);
    ASSERT_LT(drawer.face.GetTextWidth(YString::FromUtf8(FrequencyText().c_str())), 60);
    tuner.PaintContents(drawer);
    const std::string flat = Colour(YPolyTunerDisplay::FlatColor);
    const std::vector<std::string> expected = {
        "Rectangle 0,49,299,99 64000000 1",
        "FillRectangle 148,49,59,99 F07F4040 1", // n = rint(298 x -0.3) = -89: cx - 1 to cx - 90
        "FillRectangle 149,49,149,99 FF000000 1",
        "AlignedTextOut 0,0,299,49 A4 25 " + flat + " 1",
        "FillRectangle 0,0,100,49 " + flat + " 1", // alpha min(255, 300)
        "AlignedTextOut 0,0,100,49 -30 25 C0E0E0E0 1",
        "AlignedTextOut 199,0,299,49 " + FrequencyText() + " 9 C0E0E0E0 1",
    };
    EXPECT_EQ(drawer.calls, expected);
}

TEST_F(SingleNote, DeviationsGiveTheirCentsTextsColoursAndBars)
{
    const struct
    {
        double semitones;
        const char* cents;
        int32_t barEnd;   // right or left end of the bar; 0 without a bar
        uint32_t barColour;
        int32_t t;        // weight of the flat or sharp colour in the text colour
    } cases[] = {{0.004, "ok", 151, 0xF03F7F4Bu, 8},   {0.1, "+10", 180, 0xF03F647Fu, 204},
                 {-0.017, "-2", 143, 0xF03F7F4Bu, 35}, {0.0, "ok", 0, 0, 0},
                 {0.2, "+20", 210, 0xF03F647Fu, 255}};
    for (const auto& c : cases)
    {
        Detect(c.semitones);
        TunerDrawer drawer(5);
        tuner.PaintContents(drawer);
        const std::vector<std::string> texts = drawer.Texts();
        ASSERT_EQ(texts.size(), 3u) << c.semitones;
        const YColor target = c.semitones < 0 ? YPolyTunerDisplay::FlatColor : YPolyTunerDisplay::SharpColor;
        const YColor tune = YPolyTunerDisplay::InTuneColor;
        YColor text = c.t == 255 ? target : tune;
        if (c.t > 0 && c.t < 255)
        {
            const auto mix = [&](uint32_t a, uint32_t b) { return uint8_t(((255u - c.t) * a + c.t * b) >> 8); };
            text = YColor::FromRGBA(mix(tune.GetRed(), target.GetRed()), mix(tune.GetGreen(), target.GetGreen()),
                                    mix(tune.GetBlue(), target.GetBlue()), 254);
        }
        EXPECT_EQ(texts[0], "AlignedTextOut 0,0,299,49 A4 25 " + Colour(text) + " 1") << c.semitones;
        EXPECT_EQ(texts[1], std::string("AlignedTextOut 0,0,100,49 ") + c.cents + " 25 C0E0E0E0 1") << c.semitones;
        const bool hasBar = c.barEnd != 0;
        const std::string bar = c.barEnd > 149 ? RecordingDrawer::Text("FillRectangle 150,49,%d,99 %08X 1", c.barEnd,
                                                                         c.barColour)
                                               : RecordingDrawer::Text("FillRectangle 148,49,%d,99 %08X 1", c.barEnd,
                                                                         c.barColour);
        EXPECT_EQ(drawer.calls[1] == bar, hasBar) << drawer.calls[1] << " " << c.semitones;
        // A tint box only for a cents text other than "ok".
        const bool tinted = std::string(c.cents) != "ok";
        const int32_t boxes = int32_t(std::count_if(drawer.calls.begin(), drawer.calls.end(), [](const std::string& s) {
            return s.rfind("FillRectangle 0,0,100,49", 0) == 0 || s.rfind("FillRectangle 199,0,299,49", 0) == 0;
        }));
        EXPECT_EQ(boxes, tinted ? 1 : 0) << c.semitones;
    }
}

TEST_F(SingleNote, WideTextsTakeTheCompactLayoutAndNoPitchDrawsNothing)
{
    TunerDrawer drawer(5);
    tuner.PaintContents(drawer);
    EXPECT_TRUE(drawer.calls.empty()); // nothing detected yet

    Place(tuner, 50); // a fifth of the width is 10 pixels: "A4" is wider
    Detect(0.25 - 1e-6);
    ASSERT_GT(drawer.face.GetTextWidth(YString("A4")), 10);
    tuner.PaintContents(drawer);
    const std::vector<std::string> texts = drawer.Texts();
    ASSERT_EQ(texts.size(), 2u);
    const std::string sharp = Colour(YPolyTunerDisplay::SharpColor);
    EXPECT_EQ(texts[0], "AlignedTextOut 0,0,24,49 A4 25 " + sharp + " 1");
    EXPECT_EQ(texts[1], "AlignedTextOut 24,0,49,49 +25 25 " + sharp + " 1");
}

TEST(YPolyTunerDisplay, DisabledTunersShowWhichOneIsOff)
{
    YTuner single;
    YPolyTunerAnalyzer poly;
    const struct
    {
        YTuner* tuner;
        YPolyTunerAnalyzer* poly;
        const char* text;
    } cases[] = {{&single, nullptr, "Tuner Disabled"}, {&single, &poly, "Disabled"}, {nullptr, &poly, "PolyTuner Disabled"}};
    for (const auto& c : cases)
    {
        YPolyTunerDisplay display;
        Place(display, 300);
        display.SetAnalyzers(c.tuner, c.poly);
        display.SetTunerEnabled(false);
        EXPECT_EQ(display.Settings.TunerEnabled, c.tuner == nullptr) << c.text;
        EXPECT_EQ(display.Settings.PolyTunerEnabled, c.tuner != nullptr) << c.text;
        TunerDrawer drawer;
        display.PaintContents(drawer);
        // The shape colour at (80 x 192 + 80) >> 8 = 60.
        EXPECT_EQ(drawer.calls, std::vector<std::string>{std::string("AlignedTextOut 0,0,299,99 ") + c.text +
                                                          " 25 3CE0E0E0 1"})
            << c.text;
    }
}

// The six strings in rows from the bottom up, cells of 16, 16, 17, 17, 17, 17 pixels less
// two-pixel gaps; before anything is found only faded labels.
TEST(YPolyTunerDisplay, PolyRowsShareTheHeightFromTheBottomUp)
{
    YCustomTuner tuner;
    Place(tuner, 300);
    tuner.ViewFlags = 0;
    TunerDrawer drawer;
    tuner.PaintContents(drawer);
    const std::vector<std::string> expected = {
        "AlignedTextOut 0,85,299,97 E2 25 16E0E0E0 1",  "AlignedTextOut 0,69,299,81 A2 25 16E0E0E0 1",
        "AlignedTextOut 0,52,299,65 D3 25 16E0E0E0 1",  "AlignedTextOut 0,35,299,48 G3 25 16E0E0E0 1",
        "AlignedTextOut 0,18,299,31 B3 25 16E0E0E0 1",  "AlignedTextOut 0,1,299,14 E4 25 16E0E0E0 1",
    };
    EXPECT_EQ(drawer.calls, expected);

    for (std::atomic<int32_t>& note : tuner.Settings.Notes)
        note = -1;
    drawer.Take();
    tuner.PaintContents(drawer);
    EXPECT_TRUE(drawer.calls.empty());
}

// A strummed chord with A2 0.3 semitone sharp: every string's label in its slot colour,
// A2's bar over the whole room above its label.
TEST(YPolyTunerDisplay, FoundStringsShowColouredLabelsAndDeviationBars)
{
    YCustomTuner tuner;
    tuner.Prepare(Rate, nullptr);
    Play(tuner, Strum(1, 0.3), 1.5);
    Place(tuner, 300);
    ASSERT_TRUE(tuner.ShowsPolyView()); // six found: more than four
    TunerDrawer drawer;
    tuner.PaintContents(drawer);
    const int32_t s = (3 * drawer.face.GetLineHeight() + 1) / 2;
    std::vector<std::string> expected;
    int32_t pos = 0;
    int32_t remaining = 300;
    for (int32_t slot = 1; slot <= 6; ++slot)
    {
        const int32_t len = remaining / (7 - slot);
        remaining -= len;
        const YRect cell{pos + 2, 0, pos + len - 2, 99};
        pos += len;
        ASSERT_TRUE(tuner.PolyAnalyzer.IsNoteFound(slot)) << slot;
        const std::string colour = Colour(IndexColor(slot, 128, 128));
        const double d = tuner.PolyAnalyzer.GetShownDeviation(slot);
        if (std::fabs(d) >= 0.01)
        {
            const double k = std::clamp(4 * d, -1.0, 1.0);
            YRect bar;
            if (k >= 0)
            {
                const int32_t yA = (cell.top + cell.bottom - s) / 2;
                bar = YRect{cell.left, yA - int32_t(std::rint(k * (yA - cell.top + 1))), cell.right, yA};
            }
            else
            {
                const int32_t yB = (cell.top + cell.bottom + s) / 2;
                bar = YRect{cell.left, yB, cell.right, yB - int32_t(std::rint(k * (cell.bottom - yB + 1)))};
            }
            expected.push_back("FillRectangle " + RecordingDrawer::R(bar) + " " + colour + " 1");
        }
        expected.push_back("AlignedTextOut " + RecordingDrawer::R(cell) + " " +
                           FormatMidiNote(tuner.Settings.Notes[slot]).ToUtf8() + " 25 " + colour + " 1");
    }
    EXPECT_EQ(drawer.calls, expected);
    // A2 (slot 2) runs from above its label to the cell's top.
    const int32_t yA = (0 + 99 - s) / 2;
    EXPECT_NE(std::find(drawer.calls.begin(), drawer.calls.end(),
                        RecordingDrawer::Text("FillRectangle 52,-1,98,%d ", yA) + Colour(IndexColor(2, 128, 128)) + " 1"),
              drawer.calls.end());
}

// In rows a deviation's bar grows from the label's room beside the label: right of it
// for sharp, left of it for flat, as far as the cell's edge.
TEST(YPolyTunerDisplay, PolyRowsShowDeviationBarsBesideTheLabel)
{
    const struct
    {
        double semitones;
        bool sharp;
    } cases[] = {{0.3, true}, {-0.5, false}};
    for (const auto& c : cases)
    {
        YCustomTuner tuner;
        tuner.Prepare(Rate, nullptr);
        Play(tuner, Strum(1, c.semitones), 1.5);
        Place(tuner, 300);
        tuner.ViewFlags = 0;
        ASSERT_TRUE(tuner.ShowsPolyView()) << c.semitones;
        ASSERT_GE(std::fabs(tuner.PolyAnalyzer.GetShownDeviation(2)), 0.25) << c.semitones;
        TunerDrawer drawer;
        tuner.PaintContents(drawer);
        const int32_t s = drawer.face.GetTextWidth(YString("XX"));
        // A2's row is the second from the bottom, rows 69 to 81.
        const std::string bar = c.sharp ? RecordingDrawer::Text("FillRectangle %d,69,300,81 ", (299 + s) / 2)
                                        : RecordingDrawer::Text("FillRectangle -1,69,%d,81 ", (299 - s) / 2);
        const std::string a2 = Colour(IndexColor(2, 128, 128));
        const auto at = std::find(drawer.calls.begin(), drawer.calls.end(), bar + a2 + " 1");
        ASSERT_NE(at, drawer.calls.end()) << c.semitones;
        ASSERT_NE(at + 1, drawer.calls.end());
        EXPECT_EQ(*(at + 1), "AlignedTextOut 0,69,299,81 A2 25 " + a2 + " 1") << "the label over its bar";
    }
}

// The automatic view shows the single note while at most four strings are found.
TEST(YPolyTunerDisplay, AutomaticViewNeedsFiveFoundStrings)
{
    YCustomTuner tuner;
    tuner.Prepare(Rate, nullptr);
    EXPECT_FALSE(tuner.ShowsPolyView());
    Play(tuner, Strum(), 1.5);
    EXPECT_TRUE(tuner.ShowsPolyView());
    tuner.Settings.Notes[1] = -1;
    tuner.Settings.Notes[2] = -1;
    EXPECT_FALSE(tuner.ShowsPolyView()); // four used strings found
    tuner.ViewFlags = 0;
    EXPECT_TRUE(tuner.ShowsPolyView());
    tuner.PlainTuner = true;
    EXPECT_FALSE(tuner.ShowsPolyView());
}
