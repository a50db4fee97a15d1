/*
 * Sends raw message bytes to YMIDIProcessor and compares the calls it makes with expected text.
 * Recorder overrides the handlers so that a decoded message leaves lines in Seen, with fractional
 * values passed through Text so they compare as strings. Later tests cover the stamped position,
 * the bank, the bytes YMIDIOutput builds for notes, and the filter that stands between a parent
 * and an attached processor. There KindFilter logs the questions and KindRecorder logs the events
 * let through.
 */
#include "generators/YMIDIProcessor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::string Text(double x)
{
    char text[32];
    // Six decimals hide rounding noise while still separating nearby steps such as 62/126
    // (0.492063) and 63/126 (0.500000).
    std::snprintf(text, sizeof(text), "%.6f", x);
    return text;
}

// Records each decoded call as a line of text.
struct Recorder : YMIDIProcessor
{
    bool ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                               double value) override
    {
        // Logged before the base call, since that call is what turns controller 64 into
        // ProcessSustainPedal: the "cc" line has to precede "down" or "up".
        Seen.push_back("cc " + std::to_string(channel) + " " + std::to_string(number) + " " + Text(value));
        return YMIDIProcessor::ProcessMIDIController(offset, position, channel, number, value);
    }
    void ProcessAftertouch(const YMIDINote& n) override
    {
        Seen.push_back("at " + std::to_string(n.Channel) + " " + std::to_string(n.Key) + " " + Text(n.Velocity));
    }
    void ProcessPitchBend(int32_t, double, int32_t channel, double value) override
    {
        Seen.push_back("pb " + std::to_string(channel) + " " + Text(value));
    }
    // Stops here without the base call, so no counts change and the line shows the record just as
    // it was decoded. Kind prints as 1 for a note-on and 0 for a note-off.
    void ProcessNotePerform(const YMIDINote& n, bool) override
    {
        Seen.push_back("note " + std::to_string(n.Key) + " " + std::to_string(n.Kind) + " " + Text(n.Velocity) +
                       " @" + Text(n.Position));
    }
    void ProcessProgramChange(int32_t, double, int32_t channel, uint8_t program) override
    {
        Seen.push_back("pc " + std::to_string(channel) + " " + std::to_string(program));
    }
    void ProcessSustainPedal(int32_t, double, int32_t, bool down, double) override
    {
        Seen.push_back(down ? "down" : "up");
    }
    std::vector<std::string> Seen;
};

struct Message
{
    std::vector<uint8_t> Bytes;
    // The value ProcessMIDIEvent must return. False does not mean that nothing was decoded: the
    // program change logs a line and still answers false.
    bool Result;
};
}

TEST(YMIDIProcessor, DecodesChannelMessages)
{
    const struct
    {
        const char* Name;
        // In the note-on case the key byte 0xBC has its top bit set, and keeping the low 7 bits
        // gives 60.
        std::vector<Message> Messages;
        // A 7-bit controller value v from 1 up is expected as (v - 1) / 126, so 64 gives 63/126 =
        // 0.5, the lowest pedal value that counts as down. A pair uses (high * 128 + low - 1) /
        // 16382: 100 and 0 give 12799/16382. Bend is (low + high * 128 - 8192) / 8192, so 0x00
        // 0x40 is 0 and the top is 8191/8192.
        std::vector<std::string> Expected;
    } cases[] = {
        {"velocity 0 is a note-off", {{{0x90, 60, 0}, true}}, {"note 60 0 0.000000 @0.000000"}},
        {"note-off keeps its velocity", {{{0x80, 60, 64}, true}}, {"note 60 0 " + Text(64 / 127.0) + " @0.000000"}},
        {"note-on", {{{0x92, 0xBC, 127}, true}}, {"note 60 1 1.000000 @0.000000"}},
        {"pedal 64 is down, 63 up",
         {{{0xB0, 64, 64}, true}, {{0xB0, 64, 63}, true}},
         {"cc 0 64 0.500000", "down", "cc 0 64 " + Text(62 / 126.0), "up"}},
        {"14-bit pair",
         {{{0xB0, 7, 100}, true}, {{0xB0, 39, 0}, true}},
         {"cc 0 7 " + Text(99 / 126.0), "cc 0 7 " + Text(12799 / 16382.0)}},
        {"lone low half", {{{0xB0, 39, 10}, false}}, {"cc 0 39 " + Text(9 / 126.0)}},
        {"full 14-bit value", {{{0xB1, 1, 127}, false}, {{0xB1, 33, 127}, false}}, {"cc 1 1 1.000000", "cc 1 1 1.000000"}},
        {"key pressure 127 gives 126/127", {{{0xA3, 60, 127}, true}}, {"at 3 60 " + Text(126 / 127.0)}},
        {"channel pressure 0", {{{0xD1, 0}, true}}, {"at 1 255 0.000000"}},
        {"bend centre", {{{0xE0, 0x00, 0x40}, true}}, {"pb 0 0.000000"}},
        {"bend top", {{{0xE0, 0x7F, 0x7F}, true}}, {"pb 0 " + Text(8191 / 8192.0)}},
        {"bend bottom", {{{0xE0, 0x00, 0x00}, true}}, {"pb 0 -1.000000"}},
        {"program change passes on but answers false", {{{0xC5, 12}, false}}, {"pc 5 12"}},
        {"system message", {{{0xF8, 0, 0}, false}}, {}},
        {"data byte", {{{0x40, 0, 0}, false}}, {}},
        {"short note", {{{0x90, 60}, false}}, {}},
        {"short program change", {{{0xC0}, false}}, {}},
        {"empty", {{{}, false}}, {}},
    };
    for (const auto& c : cases)
    {
        // A new recorder for each case matters because controller halves are remembered between
        // messages: the lone low half must find no high half from an earlier case.
        Recorder r;
        std::vector<bool> results;
        std::vector<bool> expectedResults;
        for (const Message& m : c.Messages)
        {
            // The real length goes in with the bytes, so the short and empty cases must be turned
            // away before a missing byte is read.
            results.push_back(r.ProcessMIDIEvent(0, m.Bytes.data(), int32_t(m.Bytes.size())));
            expectedResults.push_back(m.Result);
        }
        EXPECT_EQ(r.Seen, c.Expected) << c.Name;
        EXPECT_EQ(results, expectedResults) << c.Name;
    }
}

TEST(YMIDIProcessor, StampsSongPositionAndKeepsTheBank)
{
    Recorder r;
    r.Tempo = 120;
    r.SampleRate = 48000;
    r.SongPosition = 8;
    const uint8_t note[3] = {0x90, 60, 100};
    // 24000 samples at 48000 a second last half a second, which is one beat at tempo 120, so the
    // note lands at 8 + 1 = 9.
    r.ProcessMIDIEvent(24000, note, 3);
    EXPECT_EQ(r.Seen.back(), "note 60 1 " + Text(100 / 127.0) + " @9.000000");

    // The high half alone gives bank 2, not 256. Once the low half arrives the pair combines as 2
    // * 128 + 5 = 261.
    const uint8_t bankHigh[3] = {0xB4, 0, 2}, bankLow[3] = {0xB4, 32, 5};
    r.ProcessMIDIEvent(0, bankHigh, 3);
    EXPECT_EQ(r.GetBank(4), 2);
    r.ProcessMIDIEvent(0, bankLow, 3);
    EXPECT_EQ(r.GetBank(4), 261);
    r.Reset();
    EXPECT_EQ(r.GetBank(4), 261); // a reset keeps the bank
}

namespace
{
struct CapturingOutput : YMIDIOutput
{
    void SendMIDIEvent(int32_t offset, const uint8_t* bytes) override
    {
        Sent.push_back({offset, bytes[0], bytes[1], bytes[2], bytes[3]});
    }
    std::vector<std::vector<int32_t>> Sent;
};
}

TEST(YMIDIOutput, SendNoteBuildsNoteMessagesOnly)
{
    CapturingOutput out;
    // Velocity scales by 127 and rounds, so 0.5 becomes 64, and 2.0 is limited to 127. The status
    // byte is 0x90 or 0x80 plus the channel, which makes a channel 15 note-off 0x8F.
    out.SendNote(5, 2, 60, 0.5, true);
    out.SendNote(6, 15, 127, 1.0, false);
    out.SendNote(7, 0, 0, 2.0, true);
    out.SendNote(8, 16, 60, 0.5, false); // would turn into a note-on
    out.SendNote(9, -1, 60, 0.5, false);
    out.SendNote(10, 0, 128, 0.5, true);
    const std::vector<std::vector<int32_t>> expected = {
        {5, 0x92, 60, 64, 1}, {6, 0x8F, 127, 127, 1}, {7, 0x90, 0, 127, 1}};
    EXPECT_EQ(out.Sent, expected);
}

namespace
{
// Answers the processor's questions, writing down each kind it was asked about; refuses
// one kind.
struct KindFilter : YMIDIEventFilter
{
    bool Answer(const std::string& kind)
    {
        Asked.push_back(kind);
        return kind != Refused;
    }
    bool AcceptSustain(int32_t, double, int32_t, bool, double) override { return Answer("sustain"); }
    bool AcceptSostenuto(int32_t, double, int32_t, bool, double) override { return Answer("sostenuto"); }
    bool AcceptMonoOn(int32_t, double, int32_t) override { return Answer("mono"); }
    bool AcceptPressure(const YMIDINote&) override { return Answer("pressure"); }
    bool AcceptProgramChange(int32_t, double, int32_t, uint8_t) override { return Answer("program"); }
    bool AcceptVolume(int32_t, double, int32_t, double) override { return Answer("volume"); }
    bool AcceptPanorama(int32_t, double, int32_t, double) override { return Answer("panorama"); }
    bool AcceptPitchBend(int32_t, double, int32_t, double) override { return Answer("pitchbend"); }

    std::string Refused;
    std::vector<std::string> Asked;
};

// An attached processor that writes down the kinds of event it is handed. It leaves
// the controllers it is also handed as controllers alone: they would reach the same
// operations through its own controller handling.
struct KindRecorder : YMIDIProcessorBase
{
    bool ProcessMIDIController(int32_t, double, int32_t, uint8_t, double) override { return false; }
    void ProcessSustainPedal(int32_t, double, int32_t, bool, double) override { Seen.push_back("sustain"); }
    void ProcessSostenutoPedal(int32_t, double, int32_t, bool, double) override { Seen.push_back("sostenuto"); }
    void ProcessMonoOn(int32_t, double, int32_t) override { Seen.push_back("mono"); }
    void ProcessAftertouch(const YMIDINote&) override { Seen.push_back("pressure"); }
    void ProcessProgramChange(int32_t, double, int32_t, uint8_t) override { Seen.push_back("program"); }
    void ProcessVolume(int32_t, double, int32_t, double) override { Seen.push_back("volume"); }
    void ProcessPanorama(int32_t, double, int32_t, double) override { Seen.push_back("panorama"); }
    void ProcessPitchBend(int32_t, double, int32_t, double) override { Seen.push_back("pitchbend"); }

    std::vector<std::string> Seen;
};
} // namespace

// A decoded message reaches an attached processor only when its filter takes that kind.
TEST(YMIDIProcessor, AnAttachedProcessorsFilterDecidesEveryKindOfMessage)
{
    const struct
    {
        const char* Kind;
        std::vector<uint8_t> Bytes;
    } cases[] = {{"sustain", {0xB2, 64, 127}},  {"sostenuto", {0xB2, 66, 127}}, {"mono", {0xB2, 126, 1}},
                 {"pressure", {0xD2, 90}},      {"program", {0xC2, 5}},         {"volume", {0xB2, 7, 100}},
                 {"panorama", {0xB2, 10, 20}},  {"pitchbend", {0xE2, 0, 80}}};
    for (const auto& c : cases)
        for (bool refused : {false, true})
        {
            YMIDIProcessor parent;
            KindRecorder child;
            KindFilter filter;
            filter.Refused = refused ? c.Kind : "";
            child.SetEventFilter(&filter);
            parent.Attach(&child);
            parent.ProcessMIDIEvent(0, c.Bytes.data(), int32_t(c.Bytes.size()));
            // Exactly one entry shows that the message raised one question, of its own kind. This
            // holds for refused messages too, while the child's list then stays empty.
            EXPECT_EQ(filter.Asked, std::vector<std::string>{c.Kind}) << c.Kind;
            EXPECT_EQ(child.Seen, refused ? std::vector<std::string>{} : std::vector<std::string>{c.Kind}) << c.Kind;
        }
}
