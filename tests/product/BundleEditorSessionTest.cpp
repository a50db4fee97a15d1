// The session's guard against hangs, tested on a real script: with one click left out on
// purpose, the file window of the screenshot stays open in its modal loop inside the host's
// loop (as when a step misses on a loaded machine). The test must then fail soon, naming the
// step that missed, with a picture of the screen, and leave nothing to the next test.

#include "support/SpawnedProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

TEST(BundleEditorSessionGuard, ABrokenStepFailsItsTestNamingTheStepAndTheNextTestPasses)
{
    if (std::getenv("YLIB_TEST_SKIP_CLICK"))
        GTEST_SKIP() << "the run this test starts";
    const std::string broken = "VARNOBundleEditor.DeletingAFileInTheFileWindowAsksInAQuestionWindowAboveIt";
    const std::string next = "VARNOBundleEditor.AScreenshotThatCannotBeWrittenIsReportedInAMessageWindow";
    const std::string picture = "screenshots/" + broken + "-missed.png";
    std::filesystem::remove(picture);

    // This test program once more, with one click left out.
    SpawnedProcess program({"/proc/self/exe", "--gtest_filter=" + broken + ":" + next},
                           EnvironmentWith({{"YLIB_TEST_SKIP_CLICK", "choose the old picture in the file list"}}));
    ASSERT_TRUE(program.IsStarted());
    const int status = program.WaitForExit(150000);
    const std::string& output = program.GetOutput();
    EXPECT_EQ(status, 1) << "it failed, and ended by itself in time\n" << output;
    EXPECT_EQ(output.find("Watchdog"), std::string::npos) << output;
    // The Delete key found no chosen file, so the question never came.
    EXPECT_NE(output.find("missed step \"press Delete on the chosen picture"), std::string::npos) << output;
    EXPECT_NE(output.find("the question window shows"), std::string::npos) << output;
    std::smatch failed;
    ASSERT_TRUE(std::regex_search(output, failed, std::regex("\\[  FAILED  \\] " + broken + " \\(([0-9]+) ms\\)")))
        << output;
    EXPECT_LT(std::stol(failed[1]), 60000) << "the broken step ended its test within a minute";
    EXPECT_NE(output.find("[       OK ] " + next), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the screen at the moment of the miss";
}
