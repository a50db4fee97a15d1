// The library's end: its end steps first, then its process-wide objects newest first; held
// off while users remain, then run by the last of them. Each case ends the library, so it
// runs in a process of its own (a death test's child), which reports by its exit code.

#include "platform/YLibraryObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
// What the child saw, in order: "s" for the end step, a letter per object destroyed.
std::string g_Seen;

template <char Name>
struct Recorder
{
    ~Recorder() { g_Seen += Name; }
};

constinit YLibraryObject<Recorder<'a'>> g_A;
constinit YLibraryObject<Recorder<'b'>> g_B;
constinit YLibraryObject<Recorder<'c'>> g_C;

void RecordStep(void*)
{
    g_Seen += 's';
}
constinit YLibraryLifetime::Step g_Step{&RecordStep, nullptr};

// Ends the child: exit code 0 when what it saw is the expected, else 1 (with a note).
[[noreturn]] void Report(const std::string& expected)
{
    if (g_Seen != expected)
        fprintf(stderr, "saw \"%s\", expected \"%s\"\n", g_Seen.c_str(), expected.c_str());
    _exit(g_Seen == expected ? 0 : 1);
}

class YLibraryLifetimeTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};
} // namespace

TEST_F(YLibraryLifetimeTest, TheEndRunsItsStepsThenDestroysTheNewestObjectFirst)
{
    EXPECT_EXIT(
        {
            g_A.Get();
            g_C.Get();
            g_B.Get();
            YLibraryLifetime::AddEndStep(g_Step);
            YLibraryLifetime::AddEndStep(g_Step); // listed once
            YLibraryLifetime::EndOfStaticObjects();
            const bool gone = !g_A.Find() && !g_B.Find() && !g_C.Find();
            g_Seen += gone ? "" : "!";
            Report("sbca");
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(YLibraryLifetimeTest, UsersLeftAtTheEndHoldItUntilTheLastOneGoes)
{
    EXPECT_EXIT(
        {
            const int32_t before = YLibraryLifetime::GetUserCount();
            auto* first = new YLibraryLifetime::User;
            auto* second = new YLibraryLifetime::User;
            g_A.Get();
            YLibraryLifetime::AddEndStep(g_Step);
            YLibraryLifetime::EndOfStaticObjects();
            g_Seen += g_A.Find() ? "-" : "!"; // still there while users hold it
            delete first;
            g_Seen += g_A.Find() ? "-" : "!";
            if (YLibraryLifetime::GetUserCount() != before + 1)
                g_Seen += "?";
            delete second;
            g_Seen += g_A.Find() ? "!" : "";
            Report("--sa");
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(YLibraryLifetimeTest, AnObjectUsedAfterTheEndIsMadeAgainAndGoesAtTheNextEnd)
{
    EXPECT_EXIT(
        {
            g_A.Get();
            YLibraryLifetime::EndOfStaticObjects();
            YLibraryLifetime::User* late = new YLibraryLifetime::User;
            g_A.Get();
            g_B.Get();
            delete late;
            Report("aba");
        },
        testing::ExitedWithCode(0), "");
}
