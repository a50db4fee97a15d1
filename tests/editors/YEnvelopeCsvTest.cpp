#include "editors/YEnvelopeCsv.h"

#include "core/YDialogHook.h"
#include "core/YEventSubscriber.h"
#include "core/YException.h"
#include "core/YLock.h"
#include "data/YEnvelope.h"

#include "EnvelopeTestSupport.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A lock that only counts how deeply it is held, and in which way.
struct CountingLock : YLock
{
    bool Lock(bool, bool exclusive, bool) override
    {
        ++(exclusive ? exclusiveDepth : sharedDepth);
        return true;
    }
    void Unlock(bool exclusive) override { --(exclusive ? exclusiveDepth : sharedDepth); }
    int32_t exclusiveDepth = 0, sharedDepth = 0;
    int32_t mostExclusive = 0;
};

// Records every change announcement with the lock state it saw.
struct ChangeRecorder : YEventSubscriber
{
    void OnChange(YEnvelopeEventArgs& args)
    {
        indices.push_back(args.PointIndex);
        heldDuringChange = heldDuringChange || (lock && (lock->exclusiveDepth || lock->sharedDepth));
    }
    CountingLock* lock = nullptr;
    std::vector<int32_t> indices;
    bool heldDuringChange = false;
};

std::string ReadBytes(const YString& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A graph over an envelope with a counting lock and a change recorder; files go to a
// temporary folder.
struct CsvFixture : ::testing::Test
{
    CsvFixture()
    {
        envelope.SetLock(&lock);
        graph.SetEnvelope(&envelope, false);
        changes.lock = &lock;
        envelope.ChangeEvent.Subscribe(&changes, &ChangeRecorder::OnChange);
    }
    void SetPoints(std::initializer_list<std::pair<double, double>> points)
    {
        envelope.DeletePoints();
        for (const auto& [x, y] : points)
            envelope.AddPoint(YEnvelope::Point(x, y, 0.0));
    }

    TemporaryFolder folder;
    CountingLock lock;
    YEnvelope envelope;
    YEnvelopeGraph graph;
    ChangeRecorder changes;
};

using PointList = std::vector<std::pair<double, double>>;
} // namespace

TEST_F(CsvFixture, ExportWritesSixDecimalsAndCrLfPerPointAndChangesNothing)
{
    SetPoints({{0, 0}, {1, 1}});
    const int32_t counter = envelope.GetChangeCounter();
    YEnvelopeCsv::Export(graph, folder.Path("two.csv"));
    EXPECT_EQ(ReadBytes(folder.Path("two.csv")), "0.000000;0.000000\r\n1.000000;1.000000\r\n");
    EXPECT_EQ(envelope.GetChangeCounter(), counter);
    EXPECT_TRUE(changes.indices.empty());
    EXPECT_EQ(lock.sharedDepth + lock.exclusiveDepth, 0);

    envelope.MinY = -1.0;
    SetPoints({{0, 0.2}, {0.275, 1}, {0.5, -0.0000004}, {0.75, -0.25}, {1, 1234.5}});
    EXPECT_EQ(YEnvelopeCsv::Format(envelope), "0.000000;0.200000\r\n0.275000;1.000000\r\n0.500000;0.000000\r\n"
                                              "0.750000;-0.250000\r\n1.000000;1234.500000\r\n");
    envelope.DeletePoints();
    YEnvelopeCsv::Export(graph, folder.Path("empty.csv"));
    EXPECT_EQ(ReadBytes(folder.Path("empty.csv")), "");
}

TEST(YEnvelopeCsv, LinesSplitAtTheFirstSemicolonCommaOrTabAndHoldToTheRanges)
{
    struct Case
    {
        const char* line;
        bool taken;
        double x, y;
    } cases[] = {
        {"0.5;0.25", true, 0.5, 0.25},
        {"0.5,0.25", true, 0.5, 0.25},
        {"0.5\t0.25", true, 0.5, 0.25},
        {"0,5;0,25", true, 0.5, 0.25},
        {" 0.5 ; 0.25 \r", true, 0.5, 0.25},
        {"0.5\r;0.25", true, 0.5, 0.25},
        {"1e-1;+2.5E1", true, 0.1, 25},
        {"1,234,5", true, 1, 234.5},
        {"0.1;0.3;7", true, 0.1, 0.3},
        {"x;y", true, 0, 0},
        {"2;-1", true, 2, -1},
        {"200;-100", true, 10, -1},
        {"nan;inf", true, 0, 1000},
        {"-inf;-nan", true, 0, 0},
        {"abc", false, 0, 0},
        {"", false, 0, 0},
        {"\r", false, 0, 0},
    };
    const YEnvelopeGraph::Range ranges{0, -1, 10, 1000};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const std::string line(c.line);
        YEnvelopeCsv::Position point{-7, -7};
        ASSERT_EQ(YEnvelopeCsv::ParseLine(line.data(), line.data() + line.size(), ranges, point), c.taken);
        if (c.taken)
        {
            EXPECT_DOUBLE_EQ(point.X, c.x);
            EXPECT_DOUBLE_EQ(point.Y, c.y);
        }
    }
}

TEST(YEnvelopeCsv, TextEndsLinesAtCrLfCrLfAndZeroBytesAndStopsAtTheLimit)
{
    static const char bytes[] = "0.1;0.2\r\n\nheader\n0.3;0.4\0" "0.5;0.6\r0.65;0.1\r\r0.7;0.8";
    const std::string text(bytes, sizeof bytes - 1);
    const YEnvelopeGraph::Range ranges{0, 0, 1, 1};
    std::vector<YEnvelopeCsv::Position> points;
    YEnvelopeCsv::ParseText(text.data(), text.size(), ranges, 100, points);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_DOUBLE_EQ(points[1].X, 0.3);
    EXPECT_DOUBLE_EQ(points[2].Y, 0.6) << "a carriage return alone ends a line";
    EXPECT_DOUBLE_EQ(points[3].X, 0.65);
    EXPECT_DOUBLE_EQ(points[4].X, 0.7) << "the last line needs no end";
    points.clear();
    YEnvelopeCsv::ParseText(text.data(), text.size(), ranges, 2, points);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(CsvFixture, ImportReplacesOrAddsSortedOnceAndAnnouncesAfterTheLock)
{
    SetPoints({{0.4, 1}});
    folder.WriteFile("in.csv", "0.9;0.1\r\n0.2;0.5\r\nno separator\r\n2;-1");
    EXPECT_EQ(YEnvelopeCsv::Import(graph, folder.Path("in.csv"), false), 3);
    EXPECT_EQ(PointsOf(envelope), (PointList{{0.2, 0.5}, {0.4, 1}, {0.9, 0.1}, {1, 0}}));
    for (int32_t i = 0; i < envelope.GetPointCount(); ++i)
        if (envelope.GetPoint(i).X != 0.4)
        {
            EXPECT_EQ(envelope.GetPoint(i).Type, 1);
            EXPECT_EQ(envelope.GetPoint(i).Flags, YEnvelope::DefaultPointFlags);
        }
    EXPECT_EQ(changes.indices, std::vector<int32_t>{-1});
    EXPECT_FALSE(changes.heldDuringChange);
    EXPECT_EQ(lock.sharedDepth + lock.exclusiveDepth, 0);

    EXPECT_EQ(YEnvelopeCsv::Import(graph, folder.Path("in.csv"), true), 3);
    EXPECT_EQ(PointsOf(envelope), (PointList{{0.2, 0.5}, {0.9, 0.1}, {1, 0}}));

}

TEST_F(CsvFixture, AFileWithoutPointsSaysSoAndLeavesTheEnvelope)
{
    SetPoints({{0.25, 0.75}});
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"words.csv", "a\r\nb\r\n"},
        {"empty.csv", ""},
        // A file of zero bytes as large as the import reads: one empty line a byte.
        {"zeros.csv", std::string(size_t(YEnvelopeCsv::MaxFileSize), '\0')},
    };
    for (const auto& c : cases)
    {
        folder.WriteFile(c.name, c.bytes);
        try
        {
            YEnvelopeCsv::Import(graph, folder.Path(c.name), true);
            ADD_FAILURE() << c.name << " was imported";
        }
        catch (const YException& failure)
        {
            EXPECT_NE(failure.GetMessage().ToUtf8().find("holds no point"), std::string::npos) << c.name;
            EXPECT_NE(failure.GetMessage().ToUtf8().find(c.name), std::string::npos) << c.name;
        }
        EXPECT_EQ(PointsOf(envelope), (PointList{{0.25, 0.75}})) << c.name;
    }
    EXPECT_TRUE(changes.indices.empty());
}

TEST_F(CsvFixture, CarriageReturnsAloneEndLinesInAFile)
{
    std::string lines;
    for (int32_t i = 0; i < 100; ++i)
        lines += std::to_string(i / 100.0) + ";0.5\r";
    folder.WriteFile("mac.csv", lines);
    EXPECT_EQ(YEnvelopeCsv::Import(graph, folder.Path("mac.csv"), true), 100);
    EXPECT_EQ(envelope.GetPointCount(), 100);
}

TEST_F(CsvFixture, ImportTakesNoMorePointsThanTheLayerAllows)
{
    std::string lines;
    for (int32_t i = 0; i < 300000; ++i)
        lines += std::to_string(i % 1000 / 1000.0) + ";0.5\r\n";
    folder.WriteFile("many.csv", lines);
    graph.MaxPointCount = 1000;
    SetPoints({{0.5, 0.5}, {0.6, 0.5}});
    EXPECT_EQ(YEnvelopeCsv::Import(graph, folder.Path("many.csv"), false), 998);
    EXPECT_EQ(envelope.GetPointCount(), 1000);
    EXPECT_EQ(YEnvelopeCsv::Import(graph, folder.Path("many.csv"), true), 1000);
    EXPECT_EQ(envelope.GetPointCount(), 1000);
}

TEST_F(CsvFixture, AFileThatCannotBeReadLeavesTheEnvelopeAsItWas)
{
    SetPoints({{0.25, 0.75}});
    const int32_t counter = envelope.GetChangeCounter();
    EXPECT_THROW(YEnvelopeCsv::Import(graph, folder.Path("missing.csv"), true), YException);
    EXPECT_EQ(PointsOf(envelope), (PointList{{0.25, 0.75}}));
    EXPECT_EQ(envelope.GetChangeCounter(), counter);
    EXPECT_TRUE(changes.indices.empty());
    EXPECT_EQ(lock.sharedDepth + lock.exclusiveDepth, 0);
}

TEST_F(CsvFixture, ExportThenImportGivesBackTheCoordinatesToSixDecimals)
{
    envelope.MinX = -2;
    envelope.MaxY = 3;
    SetPoints({{-1.5, 0.1234567}, {0.3333333, 2.9999999}, {0.9, 0}});
    const PointList before = PointsOf(envelope);
    YEnvelopeCsv::Export(graph, folder.Path("round.csv"));
    EXPECT_EQ(YEnvelopeCsv::Import(graph, folder.Path("round.csv"), true), 3);
    const PointList after = PointsOf(envelope);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_NEAR(after[i].first, before[i].first, 5e-7);
        EXPECT_NEAR(after[i].second, before[i].second, 5e-7);
    }
}

namespace
{
YString g_answer;
bool AnswerWithPath(const YString&, YString& name, YString&)
{
    name = g_answer;
    return !g_answer.IsEmpty();
}

// The menu commands without a window system: the edit script names the file and the
// message hook shows the reports.
struct CsvDialogFixture : CsvFixture
{
    CsvDialogFixture() { SetEditDialogScript(&AnswerWithPath); }
    ~CsvDialogFixture() override { SetEditDialogScript(nullptr); }
    MessageRecorder messages;
};
} // namespace

TEST_F(CsvDialogFixture, TheCommandsWriteAndReadTheChosenFileAndReport)
{
    SetPoints({{0, 0}, {1, 1}});
    g_answer = folder.Path("chosen.csv");
    YEnvelopeCsv::ExportWithDialog(nullptr, graph);
    EXPECT_EQ(ReadBytes(g_answer), "0.000000;0.000000\r\n1.000000;1.000000\r\n");
    EXPECT_TRUE(messages.GetTexts().empty());

    SetPoints({{0.5, 0.5}});
    YEnvelopeCsv::ImportWithDialog(nullptr, graph, nullptr);
    EXPECT_EQ(PointsOf(envelope), (PointList{{0, 0}, {1, 1}})) << "Replace is on at first";
    EXPECT_EQ(messages.GetTexts(), std::vector<std::string>{"2 points have been imported."});

    // Cancelled: nothing happens.
    g_answer = YString();
    YEnvelopeCsv::ImportWithDialog(nullptr, graph, nullptr);
    YEnvelopeCsv::ExportWithDialog(nullptr, graph);
    EXPECT_EQ(messages.GetTexts().size(), 1u);
}

TEST_F(CsvDialogFixture, AFileThatCannotBeWrittenGivesAnErrorBox)
{
    SetPoints({{0, 0}});
    folder.WriteFile("taken", "x");
    g_answer = folder.Path("taken/inside.csv");
    YEnvelopeCsv::ExportWithDialog(nullptr, graph);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_EQ(messages.GetMessages()[0].style & 0xF0, YUserMessage::IconError);
    EXPECT_EQ(PointsOf(envelope), (PointList{{0, 0}}));
}
