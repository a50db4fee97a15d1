#include "generators/YMIDIProcessorBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records each decoded message as a line of text.
struct Recorder : YMIDIProcessorBase
{
    void ProcessMIDIController(int32_t offset, int32_t raw, int32_t channel, int32_t number, double x) override
    {
        Seen.push_back("cc " + std::to_string(channel) + " " + std::to_string(number) + " " + std::to_string(raw) +
                       " " + Text(x));
        YMIDIProcessorBase::ProcessMIDIController(offset, raw, channel, number, x);
    }
    void ProcessAftertouch(const YNoteEvent& e) override
    {
        Seen.push_back("at " + std::to_string(e.Channel) + " " + std::to_string(e.Key) + " " + Text(e.Value));
    }
    void ProcessPitchBend(int32_t, double, int32_t channel, double bend) override
    {
        Seen.push_back("pb " + std::to_string(channel) + " " + Text(bend));
    }
    void ProcessNotePerform(const YNoteEvent& e, bool input) override
    {
        Seen.push_back("note " + std::to_string(e.Key) + " " + std::to_string(e.Flag) + " " + Text(e.Value));
        YMIDIProcessorBase::ProcessNotePerform(e, input);
    }
    void ProcessProgramChange(int32_t, double, int32_t channel, int32_t program) override
    {
        Seen.push_back("pc " + std::to_string(channel) + " " + std::to_string(program));
    }
    void ProcessSustainPedal(int32_t, int32_t, bool pressed) override { Seen.push_back(pressed ? "down" : "up"); }
    static std::string Text(double x)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.4f", x);
        return text;
    }
    std::vector<std::string> Seen;
};
}

TEST(YMIDIProcessorBase, DecodesTheChannelMessages)
{
    const struct
    {
        std::vector<std::vector<uint8_t>> Messages;
        std::vector<std::string> Expected;
    } cases[] = {
        {{{0xB2, 7, 127}}, {"cc 2 7 127 1.0000"}},
        {{{0xB0, 1, 0}}, {"cc 0 1 0 0.0000"}},
        {{{0xB0, 1, 64}, {0xB0, 33, 0}}, {"cc 0 1 64 0.5000", "cc 0 1 8192 0.5000"}},
        {{{0xB0, 1, 64}, {0xB0, 34, 5}}, {"cc 0 1 64 0.5000", "cc 0 34 5 0.0317"}},
        {{{0xB0, 64, 64}, {0xB0, 64, 63}}, {"cc 0 64 64 0.5000", "down", "cc 0 64 63 0.4921", "up"}},
        {{{0xD1, 64, 0}}, {"at 1 255 0.4961"}},
        {{{0xA0, 60, 1}}, {"at 0 60 0.0000"}},
        {{{0xE0, 0, 64}}, {"pb 0 0.0000"}},
        {{{0xE3, 0, 0}}, {"pb 3 -1.0000"}},
        {{{0x90, 60, 127}, {0x90, 60, 0}, {0x80, 61, 64}}, {"note 60 1 1.0000", "note 60 0 0.0000", "note 61 0 0.5039"}},
        {{{0xC5, 12, 0}}, {"pc 5 12"}},
        {{{0xF8, 0, 0}}, {}},
    };
    for (const auto& c : cases)
    {
        Recorder recorder;
        for (const std::vector<uint8_t>& message : c.Messages)
            recorder.ProcessMIDIEvent(0, message.data());
        EXPECT_EQ(recorder.Seen, c.Expected);
    }
}

TEST(YMIDIProcessorBase, PassesNotesToChildrenThatWantThem)
{
    YMIDIProcessorBase parent;
    Recorder low, other;
    low.SetKeyRange(0, 59);
    other.SetChannelMask(1u << 3);
    parent.AddChild(&low);
    parent.AddChild(&other);
    const uint8_t c3[3] = {0x90, 48, 100}, c4[3] = {0x93, 60, 100};
    parent.ProcessMIDIEvent(0, c3);
    parent.ProcessMIDIEvent(0, c4);
    EXPECT_EQ(low.Seen.size(), 1u);
    EXPECT_EQ(other.Seen.size(), 1u);
    EXPECT_EQ(parent.GetHeldKeyCount(0), 1);
    parent.RemoveChild(&low);
    EXPECT_EQ(parent.GetChildCount(), 1);
    parent.Reset();
    EXPECT_EQ(parent.GetHeldKeyCount(0), 0);
}
