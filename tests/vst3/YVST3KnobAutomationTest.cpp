// The road of one knob drag in an editor: each drag step changes the parameter the knob
// is bound to, the plug-in reports the edit to the host inside one gesture, and the
// audio thread, which renders blocks all the while, takes the new value.

#include "VST3TestPlugin.h"
#include "controls/DragValueTestSupport.h"
#include "controls/YKnob.h"
#include "core/YScopedLock.h"
#include "params/YNumericParameter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using Type = YControlEventType;
constexpr auto Patience = std::chrono::seconds(5);

// Waits on the steady clock until done answers true or the patience runs out; answers
// done's last answer, so that a regression fails instead of hanging.
bool WaitUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + Patience;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// The recording plug-in with a numeric row "Gain" (0 .. 1); each block it processes
// publishes the processing value it ran with.
class GainPlugin : public VST3RecordingPlugin
{
public:
    GainPlugin() { SetupNumericParameter(gain, this, "Gain", "", ""); }
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        VST3RecordingPlugin::ProcessBasicPlugin(inputs, outputs, n);
        blockGain.store(gain.GetProcessing());
    }

    YDoubleParameter<> gain{0.5, 0.0, 1.0};
    std::atomic<double> blockGain{-1.0};
};

// The least link of a knob and its parameter, as an editor makes it: the knob edits the
// parameter's value object, each change it announces is reported as the user's edit, and
// the left press and release touch the parameter, which opens and closes the host's
// gesture.
class ParameterKnob : public YKnob
{
public:
    ParameterKnob(YControl* parent, const YString& identifier, YParameter& parameter)
        : YKnob(parent, identifier, parameter.GetValueObject()), parameter(parameter)
    {
        OnChange.Subscribe(this, &ParameterKnob::Changed);
    }
    int32_t ProcessEvent(YControlEvent& event) override
    {
        if (event.Type == Type::LeftButtonDown)
            Touch(YParameterTouchArgs::Pressed, event);
        else if (event.Type == Type::LeftButtonUp)
            Touch(YParameterTouchArgs::Released, event);
        return YKnob::ProcessEvent(event);
    }

private:
    void Changed(YControlEventArgs& /*args*/) { parameter.SetChanged(true, false, true); }
    void Touch(int32_t kind, const YControlEvent& event)
    {
        YParameterTouchArgs touch;
        touch.Parameter = &parameter;
        touch.ControlEvent = &event;
        touch.Control = this;
        touch.Kind = kind;
        parameter.Touched.ExecuteImmediately(touch);
    }

    YParameter& parameter;
};

// The host's component handler, which in each call the plug-in makes keeps the GUI
// thread until the audio thread has finished a few more blocks (at most the patience): a
// block that waited for something the GUI step holds at that moment keeps it too long.
struct PacingHandler : vst3host::ComponentHandler
{
    static constexpr int64_t BlocksPerCall = 3;

    tresult beginEdit(ParamID id) override
    {
        Pace();
        return ComponentHandler::beginEdit(id);
    }
    tresult performEdit(ParamID id, ParamValue value) override
    {
        Pace();
        return ComponentHandler::performEdit(id, value);
    }
    tresult endEdit(ParamID id) override
    {
        Pace();
        return ComponentHandler::endEdit(id);
    }
    void Pace()
    {
        const int64_t from = Blocks->load();
        if (!WaitUntil([&] { return Blocks->load() >= from + BlocksPerCall; }))
            ++Stalls;
    }

    const std::atomic<int64_t>* Blocks = nullptr;
    int32_t Stalls = 0;
};

// The plug-in in the VST 3 adapter with the host's component handler, an audio thread
// that renders blocks of 256 samples with real buffers until the test ends, and a knob
// of 100 x 30 at (10, 10) linked to the plug-in's "Gain" in a shown window.
struct KnobAutomation : DragFixture
{
    void SetUp() override
    {
        DragFixture::SetUp();
        handler.Blocks = &blocks;
        rig.Adapter->setComponentHandler(&handler);
        knob = &AddControl<ParameterKnob>(YRect{10, 10, 109, 39}, "Gain", plugin->gain);
        Show();
        audio = std::thread([this] {
            vst3host::Block block(256);
            block.FillInputs(0.25f);
            while (!stop.load())
            {
                rig.Adapter->process(block.Data());
                blocks.fetch_add(1);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    void TearDown() override
    {
        stop.store(true);
        audio.join();
        rig.Adapter->setComponentHandler(nullptr);
        knob->SetValueObject(nullptr, false); // the plug-in goes before the window
        DragFixture::TearDown();
    }

    // The host's calls for the gain row, as kinds ("BPPE") and the values performed.
    std::string Kinds() const
    {
        std::string kinds;
        for (const vst3host::ComponentHandler::Call& call : handler.Calls)
            if (call.Id == GainId() && call.Kind != 'R')
                kinds += call.Kind;
        return kinds;
    }
    std::vector<double> Performed() const
    {
        std::vector<double> values;
        for (const vst3host::ComponentHandler::Call& call : handler.Calls)
            if (call.Id == GainId() && call.Kind == 'P')
                values.push_back(call.Value);
        return values;
    }
    ParamID GainId() const { return ParamID(plugin->gain.GetHostIndex()); }
    // A mouse move of the drag that many pixels above the press point: the knob puts the
    // pointer back there after every step. The knob's repaint follows, as at the next
    // timer tick; answers the value the step left.
    double DragStepUp(int32_t pixels)
    {
        SendAtControl(*knob, Type::MouseMove, Press.x, Press.y - pixels);
        window.FlushInvalidRect();
        EXPECT_TRUE(PaintPending(window)) << "the step repaints the knob";
        return knob->GetValueObject()->GetNormalized();
    }
    bool BlockRanWith(double gain) const { return plugin->blockGain.load() == gain; }

    static constexpr YPoint Press{15, 15}; // on the knob's square
    GainPlugin* plugin = new GainPlugin;
    AdapterRig rig{plugin};
    PacingHandler handler;
    ParameterKnob* knob = nullptr;
    std::atomic<int64_t> blocks{0};
    std::atomic<bool> stop{false};
    std::thread audio;
};
} // namespace

TEST_F(KnobAutomation, ADragReachesTheHostAsOneGestureAndTheBlocksThatFollow)
{
    ParameterInfo info{};
    ASSERT_EQ(rig.Adapter->getParameterInfo(int32(GainId()), info), kResultOk);
    EXPECT_EQ(std::u16string(info.title), u"Gain");
    ASSERT_TRUE(WaitUntil([&] { return BlockRanWith(0.5); })) << "the blocks run with the default first";

    SendAtControl(*knob, Type::LeftButtonDown, Press.x, Press.y);
    ASSERT_TRUE(knob->IsDragging());
    std::vector<double> stepped;
    for (int32_t pixels : {1, 3, -2, 5})
        stepped.push_back(DragStepUp(pixels));
    SendAtControl(*knob, Type::LeftButtonUp, Press.x, Press.y);
    EXPECT_FALSE(knob->IsDragging());

    for (size_t i = 0; i < stepped.size(); ++i)
        EXPECT_NE(stepped[i], i == 0 ? 0.5 : stepped[i - 1]) << "every step moves the value, step " << i;
    EXPECT_EQ(Kinds(), "BPPPPE");
    EXPECT_EQ(Performed(), stepped) << "the host hears each value in the order the knob took them";
    EXPECT_EQ(plugin->gain.GetNormalized(), stepped.back());
    EXPECT_EQ(handler.Stalls, 0) << "the blocks went on while the GUI thread was inside each host call";
    const double final = plugin->gain.GetValue().GetValue();
    EXPECT_TRUE(WaitUntil([&] { return BlockRanWith(final); })) << "a later block processes with " << final;
}

// Host calls, state loads and rebuilds hold the plug-in's parameter lock; a drag step
// must not wait for it. The holder lets go once the step is done, or when its patience
// runs out, so that a step that took the lock fails instead of hanging.
TEST_F(KnobAutomation, ADragStepNeverWaitsForTheParameterLock)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, stepDone = false, doneWhileHeld = false;
    int64_t blocksWhileHeld = 0;
    std::thread holder([&] {
        YScopedLock rows(plugin->GetParameterLock());
        std::unique_lock<std::mutex> lock(mutex);
        held = true;
        changed.notify_all();
        const int64_t from = blocks.load();
        doneWhileHeld = changed.wait_for(lock, Patience, [&] { return stepDone; });
        blocksWhileHeld = blocks.load() - from;
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return held; });
    }

    SendAtControl(*knob, Type::LeftButtonDown, Press.x, Press.y);
    const double value = DragStepUp(2);
    SendAtControl(*knob, Type::LeftButtonUp, Press.x, Press.y);
    {
        std::lock_guard<std::mutex> lock(mutex);
        stepDone = true;
    }
    changed.notify_all();
    holder.join();

    EXPECT_TRUE(doneWhileHeld) << "the press, the step and the release finished while the lock was held";
    EXPECT_GT(blocksWhileHeld, 0) << "the blocks went on beside the held lock";
    EXPECT_EQ(Kinds(), "BPE");
    EXPECT_EQ(Performed(), std::vector<double>{value});
    EXPECT_NE(value, 0.5);
}
