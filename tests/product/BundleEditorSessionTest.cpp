// The session's guard against hangs, tested on a real script: with one click left out on
// purpose, the file window of the screenshot stays open in its modal loop inside the host's
// loop (as when a step misses on a loaded machine). The test must then fail soon, naming the
// step that missed, with a picture of the screen, and leave nothing to the next test.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
struct ProgramRun
{
    int status = -1;
    std::string output;
};

// This test program once more with the arguments and one more variable, its output read
// until it ends; killed after the milliseconds.
ProgramRun RunThisProgram(const std::vector<std::string>& arguments, const std::string& variable, int milliseconds)
{
    ProgramRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> texts{"/proc/self/exe"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{variable};
    for (char** entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& text : variables)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        return run;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
        {
            kill(child, SIGKILL);
            run.output += "\n(killed: it ran out of time)";
            break;
        }
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.output.append(buffer, size_t(got));
    }
    close(pipeEnds[0]);
    waitpid(child, &run.status, 0);
    return run;
}
} // namespace

TEST(BundleEditorSessionGuard, ABrokenStepFailsItsTestNamingTheStepAndTheNextTestPasses)
{
    if (std::getenv("YLIB_TEST_SKIP_CLICK"))
        GTEST_SKIP() << "the run this test starts";
    const std::string broken = "VARNOBundleEditor.DeletingAFileInTheFileWindowAsksInAQuestionWindowAboveIt";
    const std::string next = "VARNOBundleEditor.AScreenshotThatCannotBeWrittenIsReportedInAMessageWindow";
    const std::string picture = "screenshots/" + broken + "-missed.png";
    std::filesystem::remove(picture);

    const ProgramRun run = RunThisProgram({"--gtest_filter=" + broken + ":" + next},
                                          "YLIB_TEST_SKIP_CLICK=choose the old picture in the file list", 150000);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_EQ(run.output.find("Watchdog"), std::string::npos) << run.output;
    // The Delete key found no chosen file, so the question never came.
    EXPECT_NE(run.output.find("missed step \"press Delete on the chosen picture"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the question window shows"), std::string::npos) << run.output;
    std::smatch failed;
    ASSERT_TRUE(std::regex_search(run.output, failed, std::regex("\\[  FAILED  \\] " + broken + " \\(([0-9]+) ms\\)")))
        << run.output;
    EXPECT_LT(std::stol(failed[1]), 60000) << "the broken step ended its test within a minute";
    EXPECT_NE(run.output.find("[       OK ] " + next), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the screen at the moment of the miss";
}
