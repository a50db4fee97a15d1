#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YNoteToFrequencyControl.h"
#include "controls/YNoteToNumberControl.h"
#include "controls/YNoteToTimeControl.h"
#include "controls/YPianoKeyboard.h"
#include "controls/YSelector.h"
#include "controls/YValueButton.h"
#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "params/YHelperControls.h"
#include "params/YLogValue.h"
#include "params/YModulatorValues.h"
#include "params/YUnitValues.h"
#include "platform/YClock.h"
#include "plugin/YAudioPlugin.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// A text-entry window: its "Editor" and a spacer that the note entries are made in.
struct NoteEntryFixture : ::testing::Test
{
    NoteEntryFixture() { window.SetStyle(&style); }
    ~NoteEntryFixture() override
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        YClock::SetLongSource(nullptr);
        YHelperControls::SetMakers(nullptr, nullptr);
    }

    template <typename Entry>
    Entry& Make(const char16_t* text)
    {
        edit->SetText(YString(text));
        return *new Entry(&spacer, *edit);
    }
    YNoteToFrequencyControl& MakeFrequency(const char16_t* text)
    {
        edit->SetText(YString(text));
        return *new YNoteToFrequencyControl(&spacer, *edit, 20.0, 20000.0);
    }
    std::string Text() const { return edit->GetText().ToUtf8(); }
    static YControlPointArgs From(YControl* sender)
    {
        YControlPointArgs args;
        args.Control = sender;
        return args;
    }
    // The first child button of the entry that carries an octave direction.
    static YControl* OctaveButton(YNoteToFrequencyControl& entry, int64_t direction)
    {
        for (YControl* child : entry.GetChildren())
            if (const YAttachedValue* value =
                    child->GetAttachments().Get(YNoteToFrequencyControl::OctaveDirectionKey))
                if (value->Number == direction)
                    return child;
        return nullptr;
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("EditDialog")};
    YEdit* edit = new YEdit(&window, YString("Editor"), YString(), false);
    YControl spacer{&window, YString("Spacer")};
};

std::string Decimals4(double value) { return YString::FromDouble(value, 4).ToUtf8(); }

// --- Conversions ---

TEST(YNoteToFrequencyConversions, ReadsFrequencyTextsWithinTheRange)
{
    const struct
    {
        const char16_t* text;
        double hertz;
    } cases[] = {
        {u"1.5 kHz", 1500},  {u"1,5kHz", 1500},        {u"2.5KHZ", 2500}, {u"440", 440},
        {u"440.0000", 440},  {u"30000", 20000},       {u"0", 0.00001},   {u"", 0.00001},
        {u"Off", 0.00001},   {u"-12", 0.00001},       {u"25 kHz", 20000}, {u"1e999", 20000},
        {u"0.5 Hz", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(YNoteToFrequencyControl::ReadFrequency(YString(c.text)), c.hertz)
            << YString(c.text).ToUtf8();
}

TEST(YNoteToFrequencyConversions, NotesAndFrequenciesMeetAtTheReference)
{
    EXPECT_DOUBLE_EQ(YNoteToFrequencyControl::NoteToFrequency(69, 440), 440);
    EXPECT_DOUBLE_EQ(YNoteToFrequencyControl::NoteToFrequency(81, 440), 880);
    EXPECT_DOUBLE_EQ(YNoteToFrequencyControl::NoteToFrequency(57, 432), 216);
    const struct
    {
        double hertz;
        double reference;
        int32_t note;
    } cases[] = {
        {220, 440, 57},     {440, 440, 69},      {1500, 440, 90}, {20000, 440, 127},
        {0.00001, 440, 0},  {216, 432, 57},      {440, 0, 127},   {440, -440, 0},
        {std::numeric_limits<double>::quiet_NaN(), 440, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YNoteToFrequencyControl::FrequencyToNote(c.hertz, c.reference), c.note)
            << c.hertz << " at " << c.reference;
}

TEST(YNoteToFrequencyConversions, ReadsNoteNumbersClampedWhileParsed)
{
    const struct
    {
        const char16_t* text;
        int32_t note;
    } cases[] = {
        {u"60 (C4)", 60}, {u"Off", 0},  {u"", 0},    {u"130", 127}, {u"-5", 0}, {u"127", 127},
        {u"99999999999999999999999", 127}, {u"-99999999999999999999", 0}, {u"4294967356", 127},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YNoteToNumberControl::ReadNote(YString(c.text)), c.note) << YString(c.text).ToUtf8();
}

TEST(YNoteToFrequencyConversions, SyncLengthsAtATempo)
{
    const struct
    {
        int32_t index;
        double tempo;
        const char* shown; // nullptr: no length
    } cases[] = {
        {19, 120, "1000.0000"}, {18, 120, "666.6667"}, {16, 120, "500.0000"}, {17, 120, "750.0000"},
        {15, 120, "333.3333"},  {22, 60, "4000.0000"}, {38, 120, "96000.0000"}, {0, 120, "10.4167"},
        {19, 0, nullptr},       {19, -1, nullptr},     {19, std::numeric_limits<double>::quiet_NaN(), nullptr},
        {-1, 120, nullptr},     {39, 120, nullptr},      {19, std::numeric_limits<double>::infinity(), nullptr},
        {19, std::numeric_limits<double>::denorm_min(), nullptr},
    };
    for (const auto& c : cases)
    {
        double milliseconds = -1;
        const bool has = YNoteToTimeControl::SyncLengthMs(c.index, c.tempo, milliseconds);
        ASSERT_EQ(has, c.shown != nullptr) << c.index << " at " << c.tempo;
        if (has)
            EXPECT_EQ(Decimals4(milliseconds), c.shown) << c.index << " at " << c.tempo;
    }
}

// --- The frequency variant ---

TEST_F(NoteEntryFixture, PianoClickShowsTheNotesFrequency)
{
    YNoteToFrequencyControl& entry = MakeFrequency(u"440");
    YPianoKeyboard* piano = entry.GetPiano();
    ASSERT_NE(piano, nullptr);
    EXPECT_EQ(piano->GetIdentifier().ToUtf8(), "Piano");
    EXPECT_EQ(entry.GetClientLayoutControl(), piano);
    const struct
    {
        int32_t note;
        double reference;
        const char* shown;
    } cases[] = {{69, 440, "440.0000"}, {81, 440, "880.0000"}, {57, 440, "220.0000"}, {69, 432, "432.0000"}};
    for (const auto& c : cases)
    {
        entry.SetReference(c.reference);
        piano->SetNoteReference(YValueBinding<int32_t>(c.note), false);
        YControlPointArgs click = From(piano);
        piano->OnClick.ExecuteImmediately(click);
        EXPECT_EQ(Text(), c.shown) << c.note;
    }
}

TEST_F(NoteEntryFixture, TheTuningButtonSetsTheReferenceForTheNextClick)
{
    YNoteToFrequencyControl& entry = MakeFrequency(u"440");
    YValueButton* tuning = entry.GetTuningButton();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->GetIdentifier(), YString("Tuning"));
    EXPECT_DOUBLE_EQ(entry.GetReference(), 440);
    const struct
    {
        double wanted, held;
    } cases[] = {{432, 432}, {300, 400}, {999, 480}, {std::numeric_limits<double>::quiet_NaN(), 400}};
    for (const auto& c : cases)
    {
        entry.SetReference(c.wanted);
        EXPECT_DOUBLE_EQ(entry.GetReference(), c.held) << c.wanted;
    }
    entry.SetReference(432);
    EXPECT_EQ(Text(), "440") << "the edit waits for the next click";
    entry.GetPiano()->SetNoteReference(YValueBinding<int32_t>(69), false);
    YControlPointArgs click = From(entry.GetPiano());
    entry.GetPiano()->OnClick.ExecuteImmediately(click);
    EXPECT_EQ(Text(), "432.0000");
}

TEST_F(NoteEntryFixture, OctaveButtonsDoubleAndHalveTheEditedFrequency)
{
    YNoteToFrequencyControl& entry = MakeFrequency(u"25000");
    YControl* up = OctaveButton(entry, 1);
    YControl* down = OctaveButton(entry, -1);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    YControlPointArgs press = From(up);
    entry.OnOctave(press);
    EXPECT_EQ(Text(), "40000.0000"); // read as 20000 first
    edit->SetText(YString("1,5 kHz"));
    press = From(down);
    entry.OnOctave(press);
    EXPECT_EQ(Text(), "750.0000");
    EXPECT_EQ(entry.GetPiano()->GetCurrentNote(), 127) << "the keyboard stays on the note of 20000 Hz";

    // A sender without a direction, or none, changes nothing.
    press = From(&entry);
    entry.OnOctave(press);
    press = From(nullptr);
    entry.OnOctave(press);
    EXPECT_EQ(Text(), "750.0000");
}

TEST_F(NoteEntryFixture, KeyboardFollowsTheEditedFrequencyOnConstructionAndStateLoad)
{
    YNoteToFrequencyControl& entry = MakeFrequency(u"1.5 kHz");
    YPianoKeyboard* piano = entry.GetPiano();
    EXPECT_EQ(piano->GetCurrentNote(), 90);
    EXPECT_TRUE(piano->KeepsNoteInView());
    EXPECT_FALSE(piano->HasFlag(YControl::Flag::EnableSaveState));

    const struct
    {
        const char16_t* text;
        int32_t note;
    } cases[] = {{u"220", 57}, {u"30000", 127}, {u"0", 0}, {u"not a number", 0}, {u"440,0", 69}};
    for (const auto& c : cases)
    {
        edit->SetText(YString(c.text));
        YDataNode state;
        entry.LoadState(state);
        EXPECT_EQ(piano->GetCurrentNote(), c.note) << YString(c.text).ToUtf8();
    }
}

TEST_F(NoteEntryFixture, OddStoredStateLeavesTheKeyboardOnTheEdit)
{
    YNoteToFrequencyControl& entry = MakeFrequency(u"880");
    entry.SetFlag(YControl::Flag::SaveSubControlState, true);
    YDataNode state;
    YDataNode* piano = state.AddSubItem(YString("Piano"));
    piano->SetAttribute("pos", YVariant(YString("-1e999")));
    state.SetAttribute("collapsed", YVariant(YString("\xff\xfe")));
    entry.LoadState(state);
    EXPECT_EQ(entry.GetPiano()->GetCurrentNote(), 81);
}

// --- The time variant ---

int64_t g_now = 0;
int64_t FakeNow() { return g_now; }

TEST_F(NoteEntryFixture, TapsShowTheAverageIntervalFromTheSecondTapOn)
{
    YNoteToTimeControl& entry = Make<YNoteToTimeControl>( u"250 ms");
    EXPECT_EQ(entry.GetPiano(), nullptr);
    EXPECT_EQ(entry.GetIdentifier(), YString("NoteToFrequency"));
    EXPECT_EQ(entry.GetControlType(), 0) << "a container without a look";
    EXPECT_FALSE(entry.HasFlag(YControl::Flag::TabStop));
    EXPECT_TRUE(entry.HasFlag(YControl::Flag::UseParentHelp));
    YClock::SetLongSource(&FakeNow);
    YControlPointArgs tap = From(nullptr);
    const struct
    {
        int64_t at;
        const char* shown;
        int32_t count;
    } taps[] = {
        {100, "250 ms", 0},   // the first tap ever starts a series, even close to the clock's start
        {600, "500 ms", 1},   {1100, "500 ms", 2},
        {1105, "502 ms", 2},  // a bounce within 10 ms is not counted as a tap
        {1700, "533 ms", 3},  // (1700 - 100) / 3
        {4200, "533 ms", 0},  // a pause of 2.5 s starts a new series and shows nothing
        {4500, "300 ms", 1},
    };
    for (const auto& t : taps)
    {
        g_now = t.at;
        entry.OnTap(tap);
        EXPECT_EQ(Text(), t.shown) << "tap at " << t.at;
        EXPECT_EQ(entry.GetTapCount(), t.count) << "tap at " << t.at;
    }
}

TEST_F(NoteEntryFixture, TapButtonTaps)
{
    YNoteToTimeControl& entry = Make<YNoteToTimeControl>(u"");
    YClock::SetLongSource(&FakeNow);
    YButton* tapButton = nullptr;
    for (YControl* child : entry.GetChildren())
        if (child->GetIdentifier() == YString("Tap"))
            tapButton = dynamic_cast<YButton*>(child);
    ASSERT_NE(tapButton, nullptr);
    EXPECT_EQ(tapButton->GetFontIndex(), 4) << "large1";
    EXPECT_EQ(tapButton->GetLayoutRatioX(), 0) << "keeps its width";
    YControlPointArgs click = From(tapButton);
    for (int64_t at : {10000, 10500})
    {
        g_now = at;
        tapButton->OnClick.ExecuteImmediately(click);
    }
    EXPECT_EQ(Text(), "500 ms");
}

TEST_F(NoteEntryFixture, SyncShowsTheSelectedLengthAtTheHostTempo)
{
    YNoteToTimeControl& entry = Make<YNoteToTimeControl>( u"12");
    YSelector* sync = entry.GetSyncSelector();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->GetIdentifier(), YString("Sync"));
    EXPECT_EQ(sync->GetItemCount(), YNoteToTimeControl::SyncEntryCount);
    EXPECT_EQ(sync->GetColumns(), 3);
    EXPECT_EQ(sync->GetSelection(), 16) << "\"1/4\" first";
    EXPECT_EQ(Text(), "12") << "nothing written before a choice";
    ASSERT_EQ(YAudioPlugin::GetCurrentTempo(), 120.0);
    const struct
    {
        int32_t index;
        const char* shown;
    } choices[] = {{17, "750.0000"}, {15, "333.3333"}, {19, "1000.0000"}, {38, "96000.0000"}};
    for (const auto& c : choices)
    {
        sync->SetSelection(c.index, true);
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_EQ(Text(), c.shown) << c.index;
    }
    sync->SetSelection(1000, false);
    EXPECT_EQ(sync->GetSelection(), 38) << "held to the entries";
}

// --- The note variant ---

TEST_F(NoteEntryFixture, PianoClickShowsTheNoteAndItsName)
{
    YNoteToNumberControl& entry = Make<YNoteToNumberControl>( u"64 (E4)");
    YPianoKeyboard* piano = entry.GetPiano();
    ASSERT_NE(piano, nullptr);
    EXPECT_EQ(piano->GetCurrentNote(), 64);
    EXPECT_TRUE(piano->KeepsNoteInView());
    EXPECT_FALSE(piano->HasFlag(YControl::Flag::EnableSaveState));
    const struct
    {
        int32_t note;
        const char* shown;
    } cases[] = {{60, "60 (C4)"}, {69, "69 (A4)"}, {0, "0 (C-1)"}, {127, "127 (G9)"}};
    for (const auto& c : cases)
    {
        piano->SetNoteReference(YValueBinding<int32_t>(c.note), false);
        YControlPointArgs click = From(piano);
        piano->OnClick.ExecuteImmediately(click);
        EXPECT_EQ(Text(), c.shown);
    }
}

TEST_F(NoteEntryFixture, KeyboardFollowsTheEditedNoteAfterStateLoad)
{
    YNoteToNumberControl& entry = Make<YNoteToNumberControl>( u"Off");
    YPianoKeyboard* piano = entry.GetPiano();
    EXPECT_EQ(piano->GetCurrentNote(), 0);
    const struct
    {
        const char16_t* text;
        int32_t note;
    } cases[] = {{u"130", 127}, {u"-5", 0}, {u"72", 72}, {u"999999999999999999999999999999", 127}};
    for (const auto& c : cases)
    {
        edit->SetText(YString(c.text));
        YDataNode state;
        entry.LoadState(state);
        EXPECT_EQ(piano->GetCurrentNote(), c.note) << YString(c.text).ToUtf8();
    }
}

TEST_F(NoteEntryFixture, AnEditDestroyedFirstLeavesTheEntryIdle)
{
    YNoteToFrequencyControl& entry = MakeFrequency(u"440");
    delete edit;
    edit = nullptr;
    EXPECT_EQ(entry.GetEdit(), nullptr);
    EXPECT_DOUBLE_EQ(entry.GetFrequency(), YNoteToFrequencyControl::LowestFrequency);
    YControlPointArgs click = From(entry.GetPiano());
    entry.OnPianoNote(click);
    YDataNode state;
    entry.LoadState(state);
    EXPECT_EQ(entry.GetPiano()->GetCurrentNote(), 0);
}

// --- Helper controls of the values ---

// The first note entry of that class among the parent's children.
template <typename Entry = YNoteToFrequencyControl>
Entry* FindEntry(YControl& parent)
{
    for (YControl* child : parent.GetChildren())
        if (auto* entry = dynamic_cast<Entry*>(child))
            return entry;
    return nullptr;
}

TEST_F(NoteEntryFixture, FrequencyValuesMakeTheFrequencyEntryForRangesInTheAudibleBand)
{
    YHelperControls::SetMakers(&YNoteToFrequencyControl::MakeForFrequencies, &YNoteToTimeControl::MakeForTimes);
    double hertz = 100;
    const struct
    {
        double min;
        double max;
        bool made;
    } cases[] = {{10, 15, false}, {10, 100, true}, {20, 20, false}, {19999, 30000, true}, {20000, 30000, false}};
    for (const auto& c : cases)
    {
        YControl parent(&spacer, YString("Parent"));
        YLogValue value(YValueRef<double>(hertz), c.min, c.max);
        EXPECT_EQ(value.CreateHelperControl(&parent), c.made) << c.min << " to " << c.max;
        YNoteToFrequencyControl* entry = FindEntry(parent);
        ASSERT_EQ(entry != nullptr, c.made);
        if (!entry)
            continue;
        EXPECT_EQ(entry->GetEdit(), edit);
        EXPECT_DOUBLE_EQ(entry->GetLowestHertz(), c.min);
        EXPECT_DOUBLE_EQ(entry->GetHighestHertz(), c.max);
    }

    // Values held as log10 of hertz compare 10^min and 10^max.
    double logHertz = 2;
    YFrequencyValue audible{YValueRef<double>(logHertz)};
    EXPECT_TRUE(audible.CreateHelperControl(&spacer));
    ASSERT_NE(FindEntry(spacer), nullptr);
    EXPECT_NEAR(FindEntry(spacer)->GetLowestHertz(), 20, 1e-9);
    EXPECT_NEAR(FindEntry(spacer)->GetHighestHertz(), 20000, 1e-6);
    YControl low(&window, YString("Low"));
    YFrequencyValue infrasound(YValueRef<double>(logHertz), 0.0, std::log10(15.0));
    EXPECT_FALSE(infrasound.CreateHelperControl(&low));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(YHelperControls::CreateForFrequencies(&low, nan, 100));
    EXPECT_FALSE(YHelperControls::CreateForFrequencies(&low, 10, nan));
    EXPECT_EQ(FindEntry(low), nullptr);
}

TEST_F(NoteEntryFixture, TimeValuesMakeTheTimeEntryAndOtherValuesNone)
{
    YHelperControls::SetMakers(&YNoteToFrequencyControl::MakeForFrequencies, &YNoteToTimeControl::MakeForTimes);
    double seconds = 0.25;
    YTimeValue time(YValueRef<double>(seconds), 0.0, 10.0);
    EXPECT_TRUE(time.CreateHelperControl(&spacer));
    ASSERT_NE(FindEntry<YNoteToTimeControl>(spacer), nullptr);
    EXPECT_EQ(FindEntry<YNoteEntryControl>(spacer), FindEntry<YNoteToTimeControl>(spacer)) << "the only entry";

    YControl other(&window, YString("Other"));
    double plain = 1;
    YValueParameter number(YValueRef<double>(plain), 0.0, 100.0);
    EXPECT_FALSE(number.CreateHelperControl(&other));
    EXPECT_EQ(FindEntry(other), nullptr);
}

TEST(YNoteToFrequencyHelpers, NoEntryWithoutAWindowEdit)
{
    YHelperControls::SetMakers(&YNoteToFrequencyControl::MakeForFrequencies, &YNoteToTimeControl::MakeForTimes);
    YControl window(nullptr, YString("W"));
    YControl spacer(&window, YString("Spacer"));
    YControl notAnEdit(&window, YString("Editor"));
    EXPECT_FALSE(YNoteToFrequencyControl::MakeForFrequencies(&spacer, 20, 20000));
    EXPECT_FALSE(YNoteToTimeControl::MakeForTimes(&spacer));
    EXPECT_FALSE(YNoteToTimeControl::MakeForTimes(nullptr));
    EXPECT_EQ(spacer.GetChildCount(), 0);
    YHelperControls::SetMakers(nullptr, nullptr);
    double hertz = 100;
    YLogValue value(YValueRef<double>(hertz), 20, 20000);
    EXPECT_FALSE(value.CreateHelperControl(&spacer)) << "no maker installed";
}
} // namespace
