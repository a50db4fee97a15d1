// The CSV commands with the window system: the file is chosen in the file selection
// window "ImportCSV", whose custom panel offers "Replace existing points", and the
// reports are message windows.
#include "editors/YEnvelopeCsv.h"

#include "controls/YCheckBox.h"
#include "controls/YEdit.h"
#include "controls/YPanel.h"
#include "data/YEnvelope.h"
#include "dialogs/YFileSelectionWindow.h"

#include "dialogs/FileSelectionSteps.h"
#include "dialogs/ModalScriptFixture.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// SetUp gives the envelope its two end points, (0, 0) and (1, 1), and shows it in the graph. The
// envelope is declared before the graph, so the graph that points to it is destroyed first.
struct CsvWindows : ModalScriptFixture
{
    void SetUp() override
    {
        ModalScriptFixture::SetUp();
        envelope.ResetTwoPoints(0.0, 1.0);
        graph.SetEnvelope(&envelope, false);
    }
    // Looks through the direct children of the custom panel. The result is null when no child is
    // called "Replace" or when that child is no check box; the export test relies on the null to
    // show that the option is missing there.
    static YCheckBox* ReplaceBox(YFileSelectionWindow& window)
    {
        for (YControl* child : window.GetCustomPanel().GetChildren())
            if (child->GetIdentifier().ToUtf8() == "Replace")
                return dynamic_cast<YCheckBox*>(child);
        return nullptr;
    }
    TemporaryFolder folder;
    YEnvelope envelope;
    YEnvelopeGraph graph;
};
} // namespace

TEST_F(CsvWindows, ImportWithReplaceSwitchedOffAddsThePoints)
{
    folder.WriteFile("points.csv", "0.5;0.25\r\n0.75;0.5\r\n");
    // The steps are set up before the command runs: the first one serves the file window,
    // CloseBox() the report that follows.
    Script({[this](YControl& shown) {
                YFileSelectionWindow& window = AsFileWindow(shown);
                EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_ImportCSV");
                EXPECT_EQ(window.GetCaption().ToUtf8(), "Import a CSV file");
                EXPECT_EQ(window.GetNameField(), nullptr) << "open mode";
                YCheckBox* replace = ReplaceBox(window);
                ASSERT_NE(replace, nullptr);
                EXPECT_EQ(replace->GetState(), YCheckBox::Checked);
                // The box starts out checked, so one toggle turns replacing off, and the two
                // imported points join the two existing ones: 2 + 2 = 4.
                replace->Toggle();
                window.NavigateTo(folder.Path(), false);
                ClickFile(window, "points.csv");
                window.GetOkButton()->Click(0, 0);
            },
            CloseBox()});
    YEnvelopeCsv::ImportWithDialog(owner, graph, owner);
    EXPECT_EQ(boxes, std::vector<std::string>{"2 points have been imported."});
    ASSERT_EQ(envelope.GetPointCount(), 4);
    // By rising X the points are now 0, 0.5, 0.75 and 1, which puts the imported ones at the
    // indices 1 and 2.
    EXPECT_EQ(envelope.GetPoint(1).X, 0.5);
    EXPECT_EQ(envelope.GetPoint(2).Y, 0.5);
}

TEST_F(CsvWindows, ExportWritesTheNamedFileWithTheCsvExtension)
{
    Script({[this](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_ImportCSV");
        EXPECT_EQ(window.GetCaption().ToUtf8(), "Export a CSV file");
        ASSERT_NE(window.GetNameField(), nullptr) << "save mode";
        EXPECT_EQ(ReplaceBox(window), nullptr);
        window.NavigateTo(folder.Path(), false);
        // The name is typed without an extension, yet the file is looked for below as "shape.csv".
        window.GetNameField()->SetText(YString("shape"));
        window.GetOkButton()->Click(0, 0);
    }});
    YEnvelopeCsv::ExportWithDialog(owner, graph);
    // Binary mode keeps the "\r\n" line ends as they are on disk; text mode would turn them into
    // "\n" on Windows.
    std::ifstream in(folder.Native("shape.csv"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "0.000000;0.000000\r\n1.000000;1.000000\r\n");
    EXPECT_TRUE(boxes.empty());
}
