/*
 * Checks how a modular host carries per-job state through its modules: building it, offering
 * notes, sending hooks, processing blocks and tearing it down. A recording module places its own
 * part into the job's buffer and logs what reaches it, so the tests read results from the module's
 * fields and the part's counters. The usual order is to add modules, rebuild the host, build a job
 * from it, send a note to decide which parts are active, and then process blocks. A job built
 * before a later rebuild is refused, and the list of run parts is static, shared by all tests.
 */
#include "ModularTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/BuiltJob.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <thread>

namespace
{
constexpr int32_t N = 64;

class JobModule;

// A module's part of a job state: counts what reaches it.
struct JobPart : YJob
{
    explicit JobPart(JobModule& module) : Module(module) {}
    // Defined after JobModule, because the bodies use members of a class that is only forward
    // declared here.
    ~JobPart() override;
    void Run() override;

    // The destructor writes through this reference, so the module must outlive the part. The tests
    // ensure it by declaring the host before the job, since locals are destroyed in reverse order.
    JobModule& Module;
    int32_t Notes = 0;
    int32_t Hooks = 0;
};

// A test module that plays in jobs: its job blocks scale by JobGain, its note answer and
// job result are chosen by the test.
class JobModule : public TestModule
{
public:
    JobModule(const YPluginIdentity& request) : TestModule(request, 1, 1) {}

    // Returns the needed size whether or not it builds, so a caller can ask with a null buffer
    // first. The part is built with placement new in the caller's memory: it must be suitably
    // aligned, and the part ended by a destructor call, not by delete.
    int32_t CreateJobState(void* buffer, int32_t capacity) override
    {
        if (buffer && capacity >= int32_t(sizeof(JobPart)))
            new (buffer) JobPart(*this);
        return int32_t(sizeof(JobPart));
    }
    // The cast is unchecked: the job must be the part this module built. The count and key are
    // recorded before answering, so a declined note still shows that the module was asked.
    bool JobNoteOn(const YMIDINote& note, YJob* job) override
    {
        ++static_cast<JobPart*>(job)->Notes;
        LastKey = note.Key;
        return TakesNotes;
    }
    void JobHookA(const void* event, YJob* job) override
    {
        ++static_cast<JobPart*>(job)->Hooks;
        LastEvent = event;
    }
    // Writes input times JobGain, reading a missing input channel as silence. A refusal returns 3
    // with the outputs untouched, but the block has already been counted.
    int32_t ProcessGraphNode(float** inputs, YJob*, float** outputs, int32_t n, bool privateBuffers) override
    {
        ++JobBlocks;
        LastPrivate = privateBuffers;
        if (RefusesJobs)
            return 3;
        for (int32_t c = 0; c < GetProcessingChannelCount(); ++c)
            for (int32_t i = 0; i < n; ++i)
                outputs[c][i] = (inputs && inputs[c] ? inputs[c][i] : 0.0f) * JobGain;
        return 0;
    }
    void ApplyPendingSettings(int32_t n) override { PreparedLength = n; }
    void ForwardToModules(int32_t value) override { Forwarded = value; }

    // Shared by all modules and kept between tests, so clear it before a run whose order is
    // checked. The pointers are not owned and may dangle once their host is gone.
    static inline std::vector<const JobModule*> RunOrder;
    float JobGain = 1.0f;
    bool TakesNotes = true;
    bool RefusesJobs = false;
    // Keys arrive as unsigned bytes, so -1 can only mean that no note has reached the module.
    int32_t LastKey = -1;
    const void* LastEvent = nullptr;
    int32_t JobBlocks = 0;
    bool LastPrivate = false;
    int32_t PreparedLength = 0;
    int32_t Forwarded = 0;
    // Kept in the module because it is read after the part itself has been destroyed.
    int32_t PartsDestroyed = 0;
};

JobPart::~JobPart()
{
    ++Module.PartsDestroyed;
}

void JobPart::Run()
{
    JobModule::RunOrder.push_back(&Module);
}

YAudioPlugin* MakeJobModule(const YPluginIdentity& request)
{
    return new JobModule(request);
}

// A test host with the "Job" type.
class JobHost : public TestHost
{
public:
    JobHost()
    {
        AddModuleType(YString::Literal("Job"), YString(), YString(), YString::Literal("Test"), &MakeJobModule, 1, 1,
                      false);
    }
    JobModule& AddJob(int32_t bus, int32_t position)
    {
        // The cast holds because the factory registered under "Job" creates nothing but JobModule.
        return static_cast<JobModule&>(*Add("Job", bus, position).GetModule());
    }
};

YMIDINote Note(int32_t key, double velocity = 0.8, int32_t channel = 0)
{
    YMIDINote note;
    note.Key = uint8_t(key);
    note.Velocity = velocity;
    note.Channel = int8_t(channel);
    note.Kind = YMIDINote::On;
    return note;
}
}

TEST(YModuleJob, TheStateHoldsOnePartPerProcessorAndDestroysEachOnce)
{
    JobHost host;
    JobModule& first = host.AddJob(0, 0);
    host.Add("Gain", 0, 1); // makes no state of its own: an empty YJob stands for it
    JobModule& last = host.AddJob(0, 2);
    host.Rebuild();
    ASSERT_EQ(host.GetProcessorCount(), 3);

    const int32_t size = host.CreateJobState(nullptr, 0);
    // Elements of max_align_t give aligned storage, leaving size as the sole reason to refuse. The
    // full size must still be returned, as in the query with no buffer.
    std::vector<std::max_align_t> tooSmall(2);
    EXPECT_EQ(host.CreateJobState(tooSmall.data(), int32_t(sizeof(std::max_align_t) * 2)), size);
    EXPECT_EQ(first.PartsDestroyed, 0);
    {
        // The inner scope ends the job before the host, so the destruction counts can be checked
        // while the modules still exist.
        BuiltJob job(host);
        YModuleJobState& state = *job.State;
        EXPECT_EQ(state.GetGeneration(), host.GetGraphGeneration());
        ASSERT_EQ(state.GetBuiltCount(), 3);
        EXPECT_NE(dynamic_cast<JobPart*>(state.GetPart(0)), nullptr);
        EXPECT_EQ(dynamic_cast<JobPart*>(state.GetPart(1)), nullptr);
        EXPECT_NE(dynamic_cast<JobPart*>(state.GetPart(2)), nullptr);
        for (int32_t i = 0; i < 3; ++i)
        {
            const auto address = reinterpret_cast<uintptr_t>(state.GetPart(i));
            EXPECT_EQ(address % alignof(std::max_align_t), 0u);
            EXPECT_LT(address, reinterpret_cast<uintptr_t>(job.memory.data()) + size_t(size));
            EXPECT_FALSE(state.GetPart(i)->Active);
        }
        JobModule::RunOrder.clear();
        state.Run();
        // The part in the middle belongs to Gain and records nothing, leaving the two job modules
        // in position order.
        EXPECT_EQ(JobModule::RunOrder, (std::vector<const JobModule*>{&first, &last}));
    }
    EXPECT_EQ(first.PartsDestroyed, 1);
    EXPECT_EQ(last.PartsDestroyed, 1);
}

TEST(YModuleJob, NotesReachTheModulesThatAcceptThem)
{
    JobHost host;
    JobModule& low = host.AddJob(0, 0);
    JobModule& high = host.AddJob(0, 1);
    JobModule& declining = host.AddJob(0, 2);
    // The slots split the keyboard: key 64 is above 59 and misses the first module, while key 40
    // is below 60 and misses the second. The third has no limit set and declines by its own
    // answer.
    host.GetModuleSlot(0)->NoteMax = 59;
    host.GetModuleSlot(1)->NoteMin = 60;
    declining.TakesNotes = false;
    host.Rebuild();
    BuiltJob job(host);
    YModuleJobState& state = *job.State;

    EXPECT_TRUE(host.JobNoteOn(Note(64), &state));
    EXPECT_FALSE(state.GetPart(0)->Active);
    EXPECT_TRUE(state.GetPart(1)->Active);
    EXPECT_FALSE(state.GetPart(2)->Active); // its own JobNoteOn declined
    EXPECT_EQ(low.LastKey, -1);
    EXPECT_EQ(high.LastKey, 64);
    EXPECT_EQ(declining.LastKey, 64);

    const int event = 7;
    host.JobHookA(&event, &state);
    EXPECT_EQ(static_cast<JobPart*>(state.GetPart(0))->Hooks, 0);
    EXPECT_EQ(static_cast<JobPart*>(state.GetPart(1))->Hooks, 1);
    EXPECT_EQ(static_cast<JobPart*>(state.GetPart(2))->Hooks, 0);
    EXPECT_EQ(high.LastEvent, &event);

    // The next note decides anew.
    EXPECT_TRUE(host.JobNoteOn(Note(40), &state));
    EXPECT_TRUE(state.GetPart(0)->Active);
    EXPECT_FALSE(state.GetPart(1)->Active);
}

TEST(YModuleJob, ABusyModuleStopsTheNoteAndIsSkippedByTheHooks)
{
    JobHost host;
    host.AddJob(0, 0);
    JobModule& busy = host.AddJob(0, 1);
    JobModule& after = host.AddJob(0, 2);
    host.Rebuild();
    BuiltJob job(host);
    YModuleJobState& state = *job.State;
    // Makes all three parts active, so that what the interrupted note changes and what it leaves
    // can be told apart.
    ASSERT_TRUE(host.JobNoteOn(Note(60), &state));
    host.GetModuleSlot(0)->NoteMin = 100; // the next note leaves the first part inactive
    // Clears the 60 left by the first note, so a later value would prove that the second note got
    // past the busy module.
    after.LastKey = -1;
    {
        LockHeldElsewhere hold(*busy.GetProcessingLock());
        EXPECT_FALSE(host.JobNoteOn(Note(61), &state));
        EXPECT_FALSE(state.GetPart(0)->Active); // before the busy one: already decided
        EXPECT_TRUE(state.GetPart(2)->Active);  // after it: unchanged
        EXPECT_EQ(after.LastKey, -1);
        host.JobHookA(nullptr, &state);
        // The busy module is passed over without ending the hook's round: the part after it still
        // gets its call.
        EXPECT_EQ(static_cast<JobPart*>(state.GetPart(1))->Hooks, 0);
        EXPECT_EQ(static_cast<JobPart*>(state.GetPart(2))->Hooks, 1);
    }
}

TEST(YModuleJob, OutdatedOrRefusedStatesChangeNothing)
{
    JobHost host;
    JobModule& first = host.AddJob(0, 0);
    JobModule& second = host.AddJob(0, 1);
    host.Rebuild();
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    {
        // A module busy while the state is built: the state is one generation behind.
        std::unique_ptr<LockHeldElsewhere> hold = std::make_unique<LockHeldElsewhere>(*second.GetProcessingLock());
        BuiltJob job(host);
        // Releases the lock first, so the refusals below come from the outdated generation and not
        // from a busy module.
        hold.reset();
        EXPECT_EQ(job.State->GetGeneration(), host.GetGraphGeneration() - 1);
        EXPECT_EQ(job.State->GetBuiltCount(), 1);
        EXPECT_FALSE(host.JobNoteOn(Note(60), job.State));
        EXPECT_EQ(first.LastKey, -1);
        EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 3);
    }
    EXPECT_EQ(first.PartsDestroyed, 1);
    // The second module was busy and never built a part, so there is none to destroy.
    EXPECT_EQ(second.PartsDestroyed, 0);

    BuiltJob job(host);
    ASSERT_TRUE(host.JobNoteOn(Note(60), job.State));
    host.Rebuild(); // a new graph
    EXPECT_FALSE(host.JobNoteOn(Note(62), job.State));
    host.JobHookA(nullptr, job.State);
    // Still 60 from the accepted note: 62 was turned away before reaching the module.
    EXPECT_EQ(first.LastKey, 60);
    EXPECT_EQ(static_cast<JobPart*>(job.State->GetPart(0))->Hooks, 0);
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 3);
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), nullptr, out.Get(), N, false), 3);
}

TEST(YModuleJob, WithoutProcessorsNotesAreTakenAndBlocksPassThrough)
{
    JobHost host;
    BuiltJob job(host);
    EXPECT_TRUE(host.JobNoteOn(Note(60), job.State));
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 0.5f);
    // Filled with 9 so that the block must overwrite the channel; leaving it alone would fail the
    // zero check.
    out.Channel(1).assign(N, 9.0f);
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 0);
    EXPECT_EQ(out.Channel(0)[N - 1], 0.5f);
    EXPECT_EQ(out.Channel(1)[0], 0.0f);
}

TEST(YModuleJob, JobBlocksRunActivePartsAndPassInactiveOnes)
{
    JobHost host;
    JobModule& a = host.AddJob(0, 0);
    JobModule& b = host.AddJob(0, 1);
    a.JobGain = 2.0f;
    b.JobGain = 3.0f;
    host.GetModuleSlot(1)->NoteMin = 60;
    host.Rebuild();
    BuiltJob job(host);
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    in.Channel(1).assign(N, -1.0f);

    struct Case
    {
        int32_t Key;
        bool Private;
        // Expected left output for an input of 1. Key 72 runs both gains, 1 * 2 * 3 = 6; key 40 is
        // below the second slot's minimum, so that part passes its input on and the result is 2.
        // The right channel gets -1 and mirrors this.
        float Left;
    };
    for (const Case& c : {Case{72, false, 6.0f}, Case{40, false, 2.0f}, Case{72, true, 6.0f}, Case{40, true, 2.0f}})
    {
        ASSERT_TRUE(host.JobNoteOn(Note(c.Key), job.State));
        EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, c.Private), 0);
        EXPECT_EQ(out.Channel(0)[N - 1], c.Left) << c.Key << c.Private;
        EXPECT_EQ(out.Channel(1)[0], -c.Left) << c.Key << c.Private;
        EXPECT_EQ(a.LastPrivate, c.Private);
    }

    // The job entry runs the same under the host's locks.
    std::fill(out.Channel(0).begin(), out.Channel(0).end(), 0.0f);
    EXPECT_EQ(host.ProcessLockedSubBlock(in.Get(), job.State, out.Get(), N, false), 0);
    // The last case sent key 40, so the second part is still inactive and the result is 2.
    EXPECT_EQ(out.Channel(0)[N - 1], 2.0f);

    // A private job leaves the host's routing buffers alone.
    std::fill_n(host.GetRoutingBuffer(0, 0, 1), N, 5.0f);
    ASSERT_TRUE(host.JobNoteOn(Note(72), job.State));
    // Read after the note, so the comparison covers the processing calls alone.
    const int64_t before = CountedAllocations();
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, true), 0);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(host.GetRoutingBuffer(0, 0, 1)[0], 5.0f);
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 0);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_NE(host.GetRoutingBuffer(0, 0, 1)[0], 5.0f);

    // Mute silences a part whatever it did; a module's 3 ends the job with 3.
    host.GetModuleSlot(1)->Mute = true;
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 0);
    // Zero rather than 2: a muted slot does not pass on the first module's output, unlike an
    // inactive part.
    EXPECT_EQ(out.Channel(0)[3], 0.0f);
    a.RefusesJobs = true;
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 3);
}

TEST(YModuleJob, AModuleHeldByAnotherThreadIsSilentInTheJobBlock)
{
    JobHost host;
    JobModule& first = host.AddJob(0, 0);
    JobModule& held = host.AddJob(0, 1);
    first.JobGain = 2.0f;
    held.JobGain = 3.0f;
    host.Rebuild();
    BuiltJob job(host);
    ASSERT_TRUE(host.JobNoteOn(Note(60), job.State));
    TestAudio in(1, 2, 2, N), out(1, 2, 2, N);
    in.Channel(0).assign(N, 1.0f);
    ASSERT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 0);
    ASSERT_EQ(out.Channel(0)[N - 1], 6.0f);

    // Whoever holds either of the module's locks is changing what its block would use.
    for (YLock* lock : {held.GetProcessingLock(), held.GetAudioLock()})
    {
        const int32_t firstBlocks = first.JobBlocks, heldBlocks = held.JobBlocks;
        // A nonzero fill shows that silence is really written while the module is held.
        out.Channel(0).assign(N, 9.0f);
        {
            LockHeldElsewhere hold(*lock);
            EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 0);
        }
        EXPECT_EQ(first.JobBlocks, firstBlocks + 1);
        EXPECT_EQ(held.JobBlocks, heldBlocks);
        // The first module ran and produced 2, yet the output is 0: a held module silences the
        // chain instead of passing its input through, and the call still succeeds.
        EXPECT_EQ(out.Channel(0)[0], 0.0f);
        EXPECT_EQ(out.Channel(0)[N - 1], 0.0f);
        // Released, the module plays again.
        EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), N, false), 0);
        // The part stayed active while its module was held, so no new note is needed.
        EXPECT_EQ(out.Channel(0)[N - 1], 6.0f);
    }
}

TEST(YModuleJob, LongJobBlocksRunInPieces)
{
    JobHost host;
    host.AddJob(0, 0).JobGain = 2.0f;
    host.Rebuild();
    BuiltJob job(host);
    ASSERT_TRUE(host.JobNoteOn(Note(60), job.State));
    // Longer than two routing buffers, with a remainder of 5. With a buffer length of 1024, for
    // example, this would be 2053 samples, too many for two pieces.
    const int32_t length = host.GetRoutingBufferLength() * 2 + 5;
    TestAudio in(1, 2, 2, length), out(1, 2, 2, length);
    for (int32_t i = 0; i < length; ++i)
        in.Channel(0)[size_t(i)] = float(i);
    EXPECT_EQ(host.ProcessGraphNode(in.Get(), job.State, out.Get(), length, true), 0);
    for (int32_t i : {0, 1023, 1024, length - 1})
        EXPECT_EQ(out.Channel(0)[size_t(i)], 2.0f * float(i)) << i;
}

TEST(YModuleJob, BlockPreparationAndForwardingReachEveryModule)
{
    JobHost host;
    JobModule& a = host.AddJob(0, 0);
    // Placed on a second bus, so reaching the modules of the first bus alone would fail. No job is
    // built, as neither call takes one.
    JobModule& b = host.AddJob(1, 0);
    host.Rebuild();
    host.ApplyPendingSettings(128);
    host.ForwardToModules(5);
    for (JobModule* module : {&a, &b})
    {
        EXPECT_EQ(module->PreparedLength, 128);
        EXPECT_EQ(module->Forwarded, 5);
    }
}
