/*
 * Checks how modules are shared per product, reference-counted and destroyed, and how the
 * framework starts with the first module and stops after the last. The fixture installs a factory
 * that builds counting modules, registers two logging parts and a small text table, and resets the
 * counters. Tests attach through GetOrCreateModule and give back each reference they took, as
 * TearDown expects no module to remain. Counters, step log, registered parts and service switches
 * are process-wide, so state left by one test can reach the next. Threaded tests line their
 * workers up on a latch so that the calls overlap.
 */
#include "core/YException.h"
#include "data/YGlobals.h"
#include "data/YModule.h"
#include "platform/YDenormalFlushGuard.h"
#include "platform/YSystemServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>
#include <xmmintrin.h>

namespace
{
// Atomic because the thread tests construct and destroy modules on worker threads.
std::atomic<int> g_Constructed{0};
std::atomic<int> g_Destroyed{0};
std::atomic<bool> g_FactoryThrows{false};

class CountedModule : public YModule
{
public:
    CountedModule() { g_Constructed.fetch_add(1); }
    ~CountedModule() override { g_Destroyed.fetch_add(1); }
};

YModule* CreateCountedModule(const YString&)
{
    // Throwing before the allocation means a failed call changes neither counter.
    if (g_FactoryThrows.load())
        throw YException(YString::Literal("factory failed"), 7);
    return new CountedModule;
}

// Two parts that write down their steps with the number of platform components started
// at that moment (the log is written under the parts' lock).
std::vector<std::string> g_PartSteps;

// The number is read at the moment of the step, so the log shows on which side of a component
// start or stop the part ran. The vector has no lock of its own and relies on the callers being
// serialised.
void NoteStep(const char* step)
{
    g_PartSteps.push_back(std::string(step) + " " + std::to_string(YSystemServices::GetComponentStarts()));
}

const YModulePart firstPart([] { NoteStep("start first"); }, [] { NoteStep("stop first"); });
// With a null start callback this part logs only its stop, so no "start second" may ever appear in
// the log.
const YModulePart secondPart(nullptr, [] { NoteStep("stop second"); });

// A part that counts its starts and stops; each N is a part of its own.
template <int N> struct CountedPart
{
    // Static members of a template exist once per N, so CountedPart<1> and CountedPart<2> never
    // share a counter or a part.
    static inline std::atomic<int> starts{0};
    static inline std::atomic<int> stops{0};
    static void Start() { starts.fetch_add(1); }
    static void Stop() { stops.fetch_add(1); }
    static inline const YModulePart part{&Start, &Stop};
};

// "Hello" refers to "Name", so one lookup covers both finding a text and expanding its
// placeholder. The null pair ends the table, which is passed on without a length.
const YTextPair kTexts[] = {{"Hello", "Hello {{{Name}}}!"}, {"Name", "World"}, {nullptr, nullptr}};

class YModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetModuleFactory(&CreateCountedModule);
        // This runs before each test, yet a part that is already registered is not added again, so
        // every module still starts it once.
        YModulePart::Register(firstPart);
        YModulePart::Register(secondPart);
        YGlobals::RegisterTextPairs(kTexts);
        g_Constructed = 0;
        g_Destroyed = 0;
        // A module left over from an earlier test would spoil the counts, so the test stops here
        // instead of failing later in a confusing place.
        ASSERT_EQ(GetModuleCount(), 0);
        ASSERT_FALSE(YGlobals::IsStarted());
    }
    void TearDown() override
    {
        // Both failure switches are put back here as well, since a test that ends early on a
        // failed assertion skips its own reset.
        YSystemServices::SetNetworkingFails(false);
        g_FactoryThrows = false;
        EXPECT_EQ(GetModuleCount(), 0);
        YGlobals::RegisterTextPairs(nullptr);
        SetModuleFactory(nullptr);
    }
};

const YString kProduct = YString::Literal("VARNO");
} // namespace

TEST_F(YModuleTest, TwoFirstCallsOnTwoThreadsGetOneInitialisedModule)
{
    YModule* got[2] = {};
    YString folders[2];
    // Neither thread passes the latch until both have arrived, which makes the two first calls
    // compete for creating the module.
    std::latch start(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            got[i] = GetOrCreateModule(kProduct);
            // Read directly after the call returns, without waiting for the other thread. A module
            // handed out before its initialisation was complete could show an empty folder here.
            folders[i] = got[i]->GetFolderName();
        });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(g_Constructed.load(), 1);
    // One reference per call, although only one module was built; the two releases below take the
    // count from 2 to 0 and destroy it.
    EXPECT_EQ(got[0]->GetReferenceCount(), 2);
    EXPECT_FALSE(folders[0].IsEmpty());
    EXPECT_EQ(folders[0], folders[1]);
    YModuleDecRef(got[0]);
    YModuleDecRef(got[1]);
    EXPECT_EQ(g_Destroyed.load(), 1);
}

TEST_F(YModuleTest, AttachTwoReleaseBothThenStartAgain)
{
    YModule* first = GetOrCreateModule(kProduct);
    YModule* second = GetOrCreateModule(YString::Literal("varno")); // same product, other case
    ASSERT_EQ(first, second);
    EXPECT_TRUE(YGlobals::IsStarted());
    EXPECT_EQ(YGlobals::Get().GetText(YString::Literal("Hello")), YString::Literal("Hello World!"));
    EXPECT_FALSE(first->GetFilePath().IsEmpty());

    YModuleDecRef(first);
    // The count went from 2 to 1, so the module must still be found and the framework must still
    // run.
    EXPECT_EQ(FindModule(kProduct), second);
    EXPECT_TRUE(YGlobals::IsStarted());
    YModuleDecRef(second);
    EXPECT_EQ(FindModule(kProduct), nullptr);
    EXPECT_EQ(g_Destroyed.load(), 1);
    EXPECT_FALSE(YGlobals::IsStarted());
    // The text table is still registered at this point, so the empty result comes from the stopped
    // globals and not from a missing key.
    EXPECT_TRUE(YGlobals::Get().GetText(YString::Literal("Hello")).IsEmpty());

    YModule* again = GetOrCreateModule(kProduct);
    // A second construction proves that the restart built a new module and did not revive the old
    // one.
    EXPECT_EQ(g_Constructed.load(), 2);
    EXPECT_TRUE(YGlobals::IsStarted());
    EXPECT_EQ(YGlobals::Get().GetText(YString::Literal("Hello")), YString::Literal("Hello World!"));
    YModuleDecRef(again);
    EXPECT_FALSE(YGlobals::IsStarted());
}

TEST_F(YModuleTest, EnsureModuleCreatesOnceAndHoldsNoReference)
{
    EnsureModule(kProduct);
    EnsureModule(kProduct);
    EXPECT_EQ(g_Constructed.load(), 1);
    YModule* module = FindModule(kProduct);
    ASSERT_NE(module, nullptr);
    // The module lives on with a count of 0: only a release that brings the count down to 0
    // removes it, not the value 0 itself.
    EXPECT_EQ(module->GetReferenceCount(), 0);
    EXPECT_TRUE(YGlobals::IsStarted());
    // Attaching and releasing one instance removes the module, as its count reaches 0.
    EXPECT_EQ(GetOrCreateModule(kProduct), module);
    YModuleDecRef(module);
    EXPECT_EQ(GetModuleCount(), 0);
    EXPECT_FALSE(YGlobals::IsStarted());
}

TEST_F(YModuleTest, ModulesOfTwoProductsStopTheFrameworkOnlyWhenBothAreGone)
{
    YModule* a = GetOrCreateModule(YString::Literal("A"));
    YModule* b = GetOrCreateModule(YString::Literal("B"));
    EXPECT_NE(a, b);
    YModuleDecRef(a);
    EXPECT_TRUE(YGlobals::IsStarted());
    EXPECT_EQ(GetModuleCount(), 1);
    YModuleDecRef(b);
    EXPECT_FALSE(YGlobals::IsStarted());
}

TEST_F(YModuleTest, FailedStartUpRegistersNothingAndTheNextCallSucceeds)
{
    // Two start-ups fail at different stages, first in the networking and then in the factory,
    // before the third one goes through.
    YSystemServices::SetNetworkingFails(true);
    try
    {
        GetOrCreateModule(kProduct);
        // FAIL raises no YException here; it records the failure and returns, so the handler below
        // does not see it.
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetCode(), 512);
        EXPECT_EQ(error.GetMessage(), YString::Literal("WinSock could not be initialized."));
    }
    EXPECT_EQ(GetModuleCount(), 0);
    EXPECT_FALSE(YGlobals::IsStarted());
    // The failed attempt must not be counted as a start, or a later release would leave the
    // networking running.
    EXPECT_EQ(YSystemServices::GetNetworkingStarts(), 0);

    g_FactoryThrows = true;
    // Networking has to work again, otherwise the call would fail there and never reach the
    // throwing factory.
    YSystemServices::SetNetworkingFails(false);
    EXPECT_THROW(GetOrCreateModule(kProduct), YException);
    EXPECT_EQ(GetModuleCount(), 0);
    g_FactoryThrows = false;

    YModule* module = GetOrCreateModule(kProduct);
    // Exactly 1 shows that the attempt that failed in the factory gave back the services it had
    // started; a leftover start would make this 2.
    EXPECT_EQ(YSystemServices::GetNetworkingStarts(), 1);
    EXPECT_EQ(YSystemServices::GetComponentStarts(), 1);
    YModuleDecRef(module);
    EXPECT_EQ(YSystemServices::GetNetworkingStarts(), 0);
    EXPECT_EQ(YSystemServices::GetComponentStarts(), 0);
}

TEST_F(YModuleTest, PartsStartWithEachModuleAfterTheComponentsAndStopInReverseOrder)
{
    // The log is global and the modules of other tests write to it too, so it is emptied before
    // the first step that counts.
    g_PartSteps.clear();
    YModule* a = GetOrCreateModule(YString::Literal("A"));
    YModule* b = GetOrCreateModule(YString::Literal("B"));
    YModuleDecRef(a);
    YModuleDecRef(b);
    // Each module adds one component start, hence 1 and then 2. On release the component is given
    // back before the parts stop: releasing the first module lowers the count from 2 to 1, and
    // both its stops log 1. The second part stops first because it was registered last.
    const std::vector<std::string> expected = {"start first 1", "start first 2", "stop second 1", "stop first 1",
                                               "stop second 0", "stop first 0"};
    EXPECT_EQ(g_PartSteps, expected);
}

// A part registered while modules live starts once for each of them, so that each one's
// end stops it; registering it again changes nothing, and every module made afterwards
// starts it once. (Checked as starts less stops: a repeated run finds it registered.)
TEST_F(YModuleTest, APartRegisteredWhileModulesLiveStartsOnceForEachOfThem)
{
    using Late = CountedPart<0>;
    // The difference is the number of starts still open, which does not depend on how often the
    // test ran before in this process.
    const auto started = [] { return Late::starts.load() - Late::stops.load(); };
    YModule* a = GetOrCreateModule(YString::Literal("A"));
    YModule* b = GetOrCreateModule(YString::Literal("B"));
    YModulePart::Register(Late::part);
    const int32_t registered = YModulePart::GetRegisteredCount();
    YModulePart::Register(Late::part);
    EXPECT_EQ(YModulePart::GetRegisteredCount(), registered);
    // One start for each of the two living modules; the repeated registration must not raise this
    // to 4.
    EXPECT_EQ(started(), 2);
    YModuleDecRef(a);
    YModuleDecRef(b);
    EXPECT_EQ(started(), 0);

    const int startsBefore = Late::starts.load();
    YModule* again = GetOrCreateModule(kProduct);
    EXPECT_EQ(Late::starts.load(), startsBefore + 1);
    YModuleDecRef(again);
    EXPECT_EQ(started(), 0);
}

TEST_F(YModuleTest, ConstructingThreadKeepsItsFloatingPointModeAndIsTheMainThread)
{
    // Both flags begin as true, so the expectations below fail unless the thread really stored its
    // readings.
    bool before = true;
    bool after = true;
    YModule* module = nullptr;
    std::thread([&] {
        // In the SSE control register 0x8000 is flush-to-zero and 0x0040 is denormals-are-zero;
        // both are cleared so that the thread starts in a known mode.
        _mm_setcsr(_mm_getcsr() & ~0x8040u); // a thread may inherit the bits of its creator
        before = YDenormalFlushGuard::IsFlushEnabled();
        module = GetOrCreateModule(kProduct);
        after = YDenormalFlushGuard::IsFlushEnabled();
    }).join();
    // Confirms that the mask worked; without it the next check could not tell a switched mode from
    // an inherited one.
    EXPECT_FALSE(before);
    EXPECT_FALSE(after); // the host's thread is only switched while our processing runs
    EXPECT_NE(module->GetMainThread(), 0u);
    YModuleDecRef(module);
}

// All threads use one product and let the count reach 0 again and again, so that creation and
// destruction keep meeting in different orders.
TEST_F(YModuleTest, ConcurrentAttachAndReleaseNeverUsesADestroyedModule)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round)
            {
                YModule* module = GetOrCreateModule(kProduct);
                YModuleIncRef(module);
                YModuleDecRef(module);
                // The thread still holds the reference from GetOrCreateModule here, as the extra
                // pair above cancelled out. The name must therefore be readable, whatever the
                // other threads release.
                EXPECT_EQ(module->GetName(), kProduct);
                YModuleDecRef(module);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(GetModuleCount(), 0);
    // How many modules are built depends on the interleaving: from 1, if the count never drops to
    // 0 in between, up to 8 * 200 = 1600. Only the lower bound and the balance with the
    // destructions are fixed.
    EXPECT_GE(g_Constructed.load(), 1);
    EXPECT_EQ(g_Constructed.load(), g_Destroyed.load());
    EXPECT_FALSE(YGlobals::IsStarted());
}

// Two instances may start at once: parts registered by several threads while modules of
// two products come and go are each stopped as often as they were started, and each is
// registered once (a module made afterwards starts each once).
TEST_F(YModuleTest, ConcurrentRegistrationsBesideModuleStartsKeepEveryPartBalanced)
{
    const YModulePart* const parts[] = {&CountedPart<1>::part, &CountedPart<2>::part, &CountedPart<3>::part,
                                        &CountedPart<4>::part};
    const auto starts = [] {
        return std::vector<int>{CountedPart<1>::starts, CountedPart<2>::starts, CountedPart<3>::starts,
                                CountedPart<4>::starts};
    };
    const auto stops = [] {
        return std::vector<int>{CountedPart<1>::stops, CountedPart<2>::stops, CountedPart<3>::stops,
                                CountedPart<4>::stops};
    };
    constexpr int kThreads = 8;
    constexpr int kRounds = 50;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Even and odd threads use different products, four threads each, so modules of both
            // can start and stop at the same time.
            const YString product = YString::FromInt(t % 2);
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round)
            {
                YModule* module = GetOrCreateModule(product);
                // The offset by t makes the threads register different parts in the same round: in
                // round 2 thread 3 takes index 5 % 4 = 1. Over 50 rounds each thread registers
                // each part many times.
                YModulePart::Register(*parts[(t + round) % 4]);
                YModuleDecRef(module);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(GetModuleCount(), 0);
    // Taken after all threads have joined, so the numbers are final. This copy is the base for the
    // comparison after the next module.
    const std::vector<int> ended = starts();
    EXPECT_EQ(ended, stops());

    YModule* module = GetOrCreateModule(kProduct);
    const std::vector<int> once = starts();
    YModuleDecRef(module);
    for (size_t k = 0; k < once.size(); ++k)
    {
        EXPECT_GT(ended[k], 0) << k;
        // A part registered twice by racing threads would start twice for the one new module and
        // give ended[k] + 2.
        EXPECT_EQ(once[k], ended[k] + 1) << k;
    }
    EXPECT_EQ(starts(), stops());
}

TEST(YGlobalsTextTest, PlaceholdersExpandRecursively)
{
    static const YTextPair texts[] = {{"Greeting", "a{{{Inner}}}b"},
                                      {"Inner", "<{{{Deep}}}>"},
                                      {"Deep", "x"},
                                      {"Open", "a{{{Inner"},
                                      {"Missing", "a{{{Nothing}}}b"},
                                      {"Self", "[{{{Self}}}]"},
                                      {nullptr, nullptr}};
    YGlobals::RegisterTextPairs(texts);
    YGlobals& globals = YGlobals::Get();
    // The globals are started by hand as no module exists in this test, so the matching Stop below
    // is needed too.
    globals.Start();
    struct Case
    {
        const char* key;
        // "Greeting" takes in "Inner", which takes in "Deep": "x" becomes "<x>" and then "a<x>b".
        // Keys match in any case, an unclosed placeholder stays as written, and an unknown name is
        // replaced by nothing.
        const char* expected;
    } cases[] = {{"Greeting", "a<x>b"}, {"greeting", "a<x>b"}, {"Open", "a{{{Inner"},
                 {"Missing", "ab"},     {"Absent", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(globals.GetText(YString::Literal(c.key)), YString::Literal(c.expected)) << c.key;
    // A text that refers to itself ends instead of recursing without limit.
    const YString self = globals.GetText(YString::Literal("Self"));
    EXPECT_EQ(self.FindNoCase(YString::Literal("{{{"), 0), -1);
    // Each level adds one pair of brackets and the innermost placeholder vanishes. With a limit of
    // 3, for example, the text would be "[[[[]]]]", which is 2 * 4 = 8 characters.
    EXPECT_EQ(self.GetLength(), 2 * (YGlobals::MaxTextNesting + 1));
    globals.Stop();
    YGlobals::RegisterTextPairs(nullptr);
}
