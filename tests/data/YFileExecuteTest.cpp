/*
 * Checks how YFile turns a target into launch requests, without starting a process. Each test puts
 * a LaunchRecorder in the launcher's place, calls YFile and then compares the recorded argument
 * vectors, wait flags or working directories. The recorder has to exist before the first YFile
 * call and lives only as long as its test. Scripted answers stand for error numbers and exit
 * codes, which lets the tests reach the fallback and failure paths.
 */
#include "data/YFile.h"

#include "core/YException.h"
#include "core/YStringArray.h"
#include "support/FileTestSupport.h"
#include "platform/YLauncher.h"
#include "support/SoleInstance.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Takes the launcher's place while it lives: records every request and answers with
// scripted results; nothing real is ever started.
class LaunchRecorder : public SoleInstance<LaunchRecorder>
{
public:
    LaunchRecorder() { YLauncher::SetFunction(Launch); }
    // Clears the hook. Left in place, it would let Launch be called with no recorder alive.
    ~LaunchRecorder() { YLauncher::SetFunction(nullptr); }

    std::vector<YLaunchRequest> requests;
    // Each answer is an error number, then an exit code: {ENOENT, 0} is a failed start, {0, 7} a
    // program that ended with 7.
    std::vector<YLaunchResult> answers; // taken in order; none left: success, exit code 0

private:
    // A static member has no object of its own, so it finds the living recorder through Active().
    static YLaunchResult Launch(const YLaunchRequest& request)
    {
        LaunchRecorder& self = Active();
        self.requests.push_back(request);
        if (self.answers.empty())
            return {};
        // Taken as a copy, because the erase that follows destroys the front element.
        const YLaunchResult answer = self.answers.front();
        self.answers.erase(self.answers.begin());
        return answer;
    }
};

using Strings = std::vector<std::string>;
} // namespace

TEST(YFileExecute, WebAddressesOpenThroughTheDesktopUnchanged)
{
    LaunchRecorder recorder;
    const std::string before = std::filesystem::current_path().string();
    YFile::ExecuteWWW(YString("https://example.com/docs/index.html?a=1&b=2"));
    // An empty address makes no request, so three calls leave two entries.
    YFile::ExecuteWWW(YString());
    const YString address("https://example.com/support");
    YFile::ExecuteWWW(&address);

    ASSERT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(recorder.requests[0].arguments, (Strings{"xdg-open", "https://example.com/docs/index.html?a=1&b=2"}));
    EXPECT_FALSE(recorder.requests[0].wait);
    EXPECT_EQ(recorder.requests[0].workingDirectory, "");
    EXPECT_EQ(recorder.requests[1].arguments[1], "https://example.com/support");
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST(YFileExecute, MailAddressAndSubjectArePercentEncoded)
{
    LaunchRecorder recorder;
    YFile::ExecuteMail(YString("support@example.com"), YString("Hello"));
    YFile::ExecuteMail(YString("support@example.com"), YString());
    // Characters with a meaning in the link are escaped: "?" and "=" in the address become %3F and
    // %3D, so the address cannot add fields of its own. "ü" is two bytes in UTF-8 and gives
    // %C3%BC.
    YFile::ExecuteMail(YString::FromUtf8("a b@x.com?cc=evil@x.com"),
                       YString::FromUtf8("VARNO 1.0 & more?body=x#1 Grüße/\\"));
    ASSERT_EQ(recorder.requests.size(), 3u);
    EXPECT_EQ(recorder.requests[0].arguments, (Strings{"xdg-open", "mailto:support@example.com?subject=Hello"}));
    // Without a subject the whole "?subject=" part is left out.
    EXPECT_EQ(recorder.requests[1].arguments[1], "mailto:support@example.com");
    EXPECT_EQ(recorder.requests[2].arguments[1],
              "mailto:a%20b@x.com%3Fcc%3Devil@x.com?subject=VARNO%201.0%20%26%20more%3Fbody%3Dx%231%20Gr%C3%BC%C3%9Fe%2F%5C");
}

TEST(YFileExecute, WebAndMailSwallowEveryFailure)
{
    LaunchRecorder recorder;
    SystemExceptionRecorder logged;
    // One failure for each of the two calls. Both must still return normally.
    recorder.answers = {{ENOENT, 0}, {ENOENT, 0}};
    YFile::ExecuteWWW(YString("https://example.com"));
    YFile::ExecuteMail(YString("a@b.c"), YString("x"));
    EXPECT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(logged.GetTexts().size(), 2u); // only the log hears of them
}

TEST(YFileExecute, FoldersAndDocumentsAreNeverStartedAsPrograms)
{
    TemporaryFolder folder;
    folder.WriteFile("Presets/readme.txt", "x");
    LaunchRecorder recorder;
    // Folders usually carry execute permission as well, so that permission alone must not make one
    // a program.
    YFile::Execute(folder.Path("Presets"), nullptr, YString(), false, false);
    YFile::Execute(folder.Path("Presets/readme.txt"), nullptr, YString(), false, false);
    // A bare name is never looked up along PATH.
    YFile::Execute(YString("mailto:x@y.z"), nullptr, YString(), false, false);
    ASSERT_EQ(recorder.requests.size(), 3u);
    EXPECT_EQ(recorder.requests[0].arguments, (Strings{"xdg-open", folder.Native("Presets")}));
    EXPECT_EQ(recorder.requests[1].arguments, (Strings{"xdg-open", folder.Native("Presets/readme.txt")}));
    EXPECT_EQ(recorder.requests[2].arguments, (Strings{"xdg-open", "mailto:x@y.z"}));
}

TEST(YFileExecute, ProgramsGetAnArgumentVectorAndTheirOwnWorkingDirectory)
{
    TemporaryFolder folder;
    // The contents never run. The execute permission set next is what makes Execute treat the file
    // as a program.
    folder.WriteFile("tool", "#!/bin/sh\n");
    ::chmod(folder.Native("tool").c_str(), 0755);
    LaunchRecorder recorder;
    recorder.answers = {{0, 7}};
    YStringArray arguments;
    arguments.Add(YString("two words"));
    // Must arrive as one literal element, since no shell splits or expands an argument vector.
    arguments.Add(YString("; rm -rf ~"));
    // The working directory belongs to the request. Changing it in this process would affect every
    // thread.
    const std::string before = std::filesystem::current_path().string();

    EXPECT_EQ(YFile::Execute(folder.Path("tool"), &arguments, folder.Path(), true, false), 7);
    ASSERT_EQ(recorder.requests.size(), 1u);
    EXPECT_EQ(recorder.requests[0].arguments, (Strings{folder.Native("tool"), "two words", "; rm -rf ~"}));
    EXPECT_EQ(recorder.requests[0].workingDirectory, folder.Native());
    EXPECT_TRUE(recorder.requests[0].wait);
    EXPECT_EQ(std::filesystem::current_path().string(), before);

    // Shell only: even a program is only opened, and alone.
    YFile::Execute(folder.Path("tool"), &arguments, YString(), false, true);
    EXPECT_EQ(recorder.requests[1].arguments, (Strings{"xdg-open", folder.Native("tool")}));
}

TEST(YFileExecute, AProgramThatCannotStartIsOpenedInstead)
{
    TemporaryFolder folder;
    folder.WriteFile("tool", "x");
    ::chmod(folder.Native("tool").c_str(), 0755);
    LaunchRecorder recorder;
    // The direct start fails with ENOEXEC, then the second request, to the opener, succeeds.
    recorder.answers = {{ENOEXEC, 0}, {0, 0}};
    YFile::Execute(folder.Path("tool"), nullptr, YString(), false, false);
    ASSERT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(recorder.requests[1].arguments, (Strings{"xdg-open", folder.Native("tool")}));
}

TEST(YFileExecute, TargetsThatLookLikeOptionsStayTargets)
{
    LaunchRecorder recorder;
    YFile::Execute(YString("--manual"), nullptr, YString(), false, true);
    // Without "./" in front, xdg-open would read the target as one of its own options.
    EXPECT_EQ(recorder.requests[0].arguments, (Strings{"xdg-open", "./--manual"}));
}

TEST(YFileExecute, NothingStartedThrowsWithTheSystemsExplanation)
{
    LaunchRecorder recorder;
    // A single failure has to be enough: a second request would be answered with success, and
    // nothing would be thrown.
    recorder.answers = {{ENOENT, 0}};
    try
    {
        YFile::Execute(YString("/missing/file.pdf"), nullptr, YString(), false, false);
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(Utf8(e.GetMessage()).rfind("Could not execute file \"/missing/file.pdf\". ", 0), 0u);
        // The prefix has 44 characters, so a length above 45 shows that more text follows it.
        EXPECT_GT(e.GetMessage().GetLength(), 45);
        EXPECT_EQ(e.GetCode(), YErrorGeneral);
    }
}
