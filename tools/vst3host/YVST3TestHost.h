#pragma once

// A VST 3 host for tests: loads a bundle's library, and provides the host-side objects a
// host hands to a plug-in (application, component handler, streams, parameter changes,
// event lists, attribute lists). The objects live on the test's stack; their reference
// counts are tracked but never delete them.

#include "platform/YVST3Interfaces.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vst3host
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// FUnknown for one host interface on a stack object.
template <class Interface>
class HostObject : public Interface
{
public:
    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (FUnknown::iid.Matches(iid) || Interface::iid.Matches(iid))
        {
            addRef();
            *obj = static_cast<Interface*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++References; }
    uint32 release() override { return --References; }
    uint32 References = 1;
};

// The Linux run loop of a host's UI thread, run by the caller: Advance moves the loop's
// clock and calls each timer whose interval has passed, as the loop of a UI thread does
// between its events; RunUntil runs the loop in real time, waiting in poll() for the
// watched descriptors. Handlers are held counted while registered (unless CountsHandlers
// is off).
class RunLoop : public HostObject<Linux::IRunLoop>
{
public:
    struct Timer
    {
        Linux::ITimerHandler* Handler;
        Linux::TimerInterval Interval;
        uint64 LastRun;
    };
    struct Watch
    {
        Linux::IEventHandler* Handler;
        Linux::FileDescriptor Descriptor;
    };
    ~RunLoop();
    // kInvalidArgument for a descriptor that is watched already, as a strict host answers.
    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override;
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override;
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override;
    tresult unregisterTimer(Linux::ITimerHandler* handler) override;
    // Moves the clock on by the milliseconds and runs the timers that became due, each
    // once; returns how many ran.
    int32 Advance(uint64 milliseconds);
    // Runs the loop until done answers true (checked after each round) or the
    // milliseconds have passed on the steady clock: each round waits in poll() until a
    // watched descriptor is readable or the next timer is due, then calls the handlers of
    // the readable descriptors and the due timers. Answers done's last answer.
    bool RunUntil(const std::function<bool()>& done, uint64 milliseconds);
    std::vector<Timer> Timers;
    std::vector<Watch> Watches;
    uint64 Now = 0;
    bool RefusesDescriptors = false; // a host whose loop watches no descriptors
    bool CountsHandlers = true; // false: a host that holds plain pointers to the handlers
};

// The host context: the application, and the run loop when the host offers one.
class HostApplication : public HostObject<IHostApplication>
{
public:
    tresult queryInterface(const TUID iid, void** obj) override;
    tresult getName(String128 name) override;
    tresult createInstance(TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kNotImplemented;
    }
    std::u16string Name = u"YLibrary Test Host";
    RunLoop* Loop = nullptr;
};

// The frame of an editor view: it offers the run loop when it has one and writes down the
// sizes the view asks for; OnResize (when set) resizes the host's window and answers.
class PlugFrame : public HostObject<IPlugFrame>
{
public:
    tresult queryInterface(const TUID iid, void** obj) override;
    tresult resizeView(IPlugView* view, ViewRect* newSize) override;
    RunLoop* Loop = nullptr;
    std::vector<ViewRect> Resizes;
    std::function<tresult(IPlugView*, const ViewRect&)> OnResize;
};

class ComponentHandler : public HostObject<IComponentHandler>
{
public:
    struct Call
    {
        char Kind; // 'B' begin, 'P' perform, 'E' end, 'R' restart
        uint32 Id;
        double Value;
    };
    tresult beginEdit(ParamID id) override;
    tresult performEdit(ParamID id, ParamValue value) override;
    tresult endEdit(ParamID id) override;
    tresult restartComponent(int32 flags) override;
    std::vector<Call> Calls;
};

// The menu a host makes for one parameter (IComponentHandler3): it writes down the items
// added and where it popped up; popup chooses the item tagged ChosenTag (when one is)
// through its target, as a user's choice would. When the plug-in lets go of the menu the
// targets are released; the items stay written down.
class ContextMenu : public HostObject<IContextMenu>
{
public:
    ~ContextMenu();
    uint32 release() override;
    int32 getItemCount() override { return int32(Items.size()); }
    tresult getItem(int32 index, Item& item, IContextMenuTarget** target) override;
    tresult addItem(const Item& item, IContextMenuTarget* target) override;
    tresult removeItem(const Item&, IContextMenuTarget*) override { return kNotImplemented; }
    tresult popup(int32 x, int32 y) override;
    // The item names as UTF-8 ("-" for a separator).
    std::vector<std::string> ItemNames() const;

    std::vector<Item> Items;
    std::vector<IContextMenuTarget*> Targets; // held counted while the plug-in holds the menu
    int32 ChosenTag = -1;
    int32 Popups = 0;
    int32 PopupX = -1;
    int32 PopupY = -1;

private:
    void ReleaseTargets();
};

// A component handler that also offers the host's parameter menus; a host without a menu
// for the parameter (RefusesMenus) answers none.
class MenuComponentHandler : public ComponentHandler, public IComponentHandler3
{
public:
    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return ComponentHandler::addRef(); }
    uint32 release() override { return ComponentHandler::release(); }
    IContextMenu* createContextMenu(IPlugView* plugView, const ParamID* paramID) override;

    ContextMenu Menu;
    std::vector<ParamID> MenuRequests;
    IPlugView* MenuView = nullptr;
    bool RefusesMenus = false;
};

// A memory stream; reads deliver at most PieceSize bytes. Failure modes imitate broken
// hosts: a failing read that leaves the count untouched, or one that never ends.
class MemoryStream : public HostObject<IBStream>
{
public:
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 pos, int32 mode, int64* result) override;
    tresult tell(int64* pos) override;

    std::vector<uint8_t> Data;
    size_t Position = 0;
    int32 PieceSize = 4096;
    bool FailReads = false;   // answer kResultFalse and leave the count as it was
    bool EndlessReads = false; // never run out: every read delivers a full piece
    int32 OverReport = 0;      // added to the count of every read that delivers bytes
    int32 ReadCalls = 0;
};

class ParamValueQueue final : public HostObject<IParamValueQueue>
{
public:
    explicit ParamValueQueue(ParamID id) : Id(id) {}
    ParamID getParameterId() override { return Id; }
    int32 getPointCount() override { return int32(Points.size()); }
    // Counts the points read, as strict hosts check that a plug-in read them.
    tresult getPoint(int32 index, int32& offset, ParamValue& value) override;
    tresult addPoint(int32 offset, ParamValue value, int32& index) override;
    ParamID Id;
    std::vector<std::pair<int32, double>> Points;
    int32 PointsRead = 0;
};

class ParameterChanges : public HostObject<IParameterChanges>
{
public:
    ParameterChanges() { Queues.reserve(64); }
    int32 getParameterCount() override { return int32(Queues.size()); }
    IParamValueQueue* getParameterData(int32 index) override;
    IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;
    // Adds one point for the ID (its queue made on first use).
    void Add(ParamID id, int32 offset, double value);
    std::vector<ParamValueQueue> Queues;
};

class EventList : public HostObject<IEventList>
{
public:
    EventList() { Events.reserve(256); }
    int32 getEventCount() override { return int32(Events.size()); }
    tresult getEvent(int32 index, Event& e) override;
    tresult addEvent(Event& e) override;
    std::vector<Event> Events;
    // The data bytes of data events, copied when added (the plug-in's storage lasts
    // only until its next process call).
    std::vector<std::vector<uint8_t>> DataBytes;
};

class AttributeList : public HostObject<IAttributeList>
{
public:
    tresult setInt(AttrID id, int64 value) override;
    tresult getInt(AttrID id, int64& value) override;
    tresult setFloat(AttrID, double) override { return kNotImplemented; }
    tresult getFloat(AttrID, double&) override { return kResultFalse; }
    tresult setString(AttrID id, const TChar* text) override;
    tresult getString(AttrID id, TChar* text, uint32 sizeInBytes) override;
    tresult setBinary(AttrID, const void*, uint32) override { return kNotImplemented; }
    tresult getBinary(AttrID, const void*&, uint32&) override { return kResultFalse; }
    std::map<std::string, int64> Ints;
    std::map<std::string, std::u16string> Strings;
};

// A bundle's library, loaded as hosts load it: dlopen, ModuleEntry, GetPluginFactory;
// the reverse on destruction. Kept in memory after dlclose unless unloadAtEnd is set, in
// which case dlclose really unmaps it (when nothing else holds it).
class Module
{
public:
    explicit Module(const std::string& bundlePath, bool unloadAtEnd = false);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool IsLoaded() const { return factory != nullptr; }
    IPluginFactory* GetFactory() const { return factory; }
    const std::string& GetError() const { return error; }
    // The library's path inside the bundle for this machine.
    static std::string LibraryPath(const std::string& bundlePath);

private:
    void* handle = nullptr;
    IPluginFactory* factory = nullptr;
    std::string error;
};

// One plug-in instance with the interfaces a host asks for, created through a factory.
struct Instance
{
    Instance(IPluginFactory* factory, const TUID classId);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    IComponent* Component = nullptr;
    IAudioProcessor* Processor = nullptr;
    IEditController* Controller = nullptr;
};

// One block for a processor: stereo in and out buffers and the lists a host passes.
struct Block
{
    explicit Block(int32 samples, int32 channels = 2);
    // Fills every input channel with the value.
    void FillInputs(float value);
    ProcessData& Data();

    int32 Samples;
    std::vector<std::vector<float>> Inputs, Outputs;
    std::vector<float*> InputPointers, OutputPointers;
    AudioBusBuffers InputBus{}, OutputBus{};
    ParameterChanges Changes;
    EventList InEvents, OutEvents;
    ProcessContext Context{};
    bool WithContext = false;
    ProcessData Process{};
};

// The host's usual preparation: initialize with the application, stereo buses, the
// set-up at the rate and block size, active and processing.
tresult PrepareInstance(Instance& instance, FUnknown* application, double rate, int32 maxBlock);

// A parameter flush, as hosts send parameter changes outside playback: a process call
// with no samples and no buses. Answers the process call's result.
tresult FlushParameters(IAudioProcessor& processor, ParameterChanges& changes);

// Where an editor view's parameter finder answers the parameter, scanned every Step pixels
// of the view's size: the bounds of the hits, widened by the step they may have missed
// (right and bottom inclusive), and their centre.
struct ParameterPlace
{
    static constexpr int32 Step = 4;
    int32 Left = 0, Top = 0, Right = -1, Bottom = -1;
    int32 CentreX = 0, CentreY = 0;
};
// False when the view has no finder or it answers the parameter nowhere.
bool FindParameterPlace(IPlugView& view, ParamID id, int32 width, int32 height, ParameterPlace& place);
} // namespace vst3host
