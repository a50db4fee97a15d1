/*
 * Plays the host's side of VST3: it loads a plug-in bundle, creates and prepares an instance,
 * hands it blocks of audio, and answers its calls with objects that keep everything in memory.
 * Module comes first, then Instance, then PrepareInstance, then processing; an Instance must be
 * gone before its Module, because releasing it runs code inside the library. The host objects
 * record what the plug-in asked, and their public switches make them refuse, fail or cut answers
 * short. RunLoop keeps its own time in Now, which Advance moves by hand and RunUntil moves by the
 * real clock.
 */
#include "vst3host/YVST3TestHost.h"

#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <poll.h>

namespace vst3host
{
RunLoop::~RunLoop()
{
    // CountsHandlers says whether the loop owns a reference to each registered handler. It must
    // not change while any is registered, or references taken and given back no longer match.
    if (!CountsHandlers)
        return;
    for (const Timer& timer : Timers)
        timer.Handler->release();
    for (const Watch& watch : Watches)
        watch.Handler->release();
}

tresult RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (RefusesDescriptors)
        return kNotImplemented;
    // A strict host (Ardour) watches a descriptor once: a second registration is refused.
    const bool watched = std::any_of(Watches.begin(), Watches.end(), [fd](const Watch& w) { return w.Descriptor == fd; });
    if (!handler || fd < 0 || watched)
        return kInvalidArgument;
    if (CountsHandlers)
        handler->addRef();
    Watches.push_back({handler, fd});
    return kResultOk;
}

tresult RunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    // One call removes one registration, the first found for the handler; a handler watching two
    // descriptors has to unregister twice.
    for (auto watch = Watches.begin(); watch != Watches.end(); ++watch)
        if (watch->Handler == handler)
        {
            // The entry goes before the reference does, since this release may be the handler's
            // last and the list must not keep a dead pointer.
            Watches.erase(watch);
            if (CountsHandlers)
                handler->release();
            return kResultOk;
        }
    return kResultFalse;
}

tresult RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    // A timer with interval 0 would be due at every Advance and would turn RunUntil's wait into a
    // busy loop.
    if (!handler || milliseconds == 0)
        return kInvalidArgument;
    if (CountsHandlers)
        handler->addRef();
    // Starting from Now makes the first run come one whole interval after registration.
    Timers.push_back({handler, milliseconds, Now});
    return kResultOk;
}

tresult RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    for (auto timer = Timers.begin(); timer != Timers.end(); ++timer)
        if (timer->Handler == handler)
        {
            Timers.erase(timer);
            if (CountsHandlers)
                handler->release();
            return kResultOk;
        }
    return kResultFalse;
}

int32 RunLoop::Advance(uint64 milliseconds)
{
    Now += milliseconds;
    int32 run = 0;
    // A handler may register or unregister timers: each due one is looked up again.
    const std::vector<Timer> due = Timers;
    // The copy keeps the iteration valid while handlers change Timers. A handler that is newly
    // registered during this pass is not in the copy and waits for the next Advance.
    for (const Timer& candidate : due)
    {
        auto timer = std::find_if(Timers.begin(), Timers.end(),
                                  [&](const Timer& t) { return t.Handler == candidate.Handler; });
        // Missed intervals are not made up: a timer of 10 ms runs once when time moves by 35 ms,
        // and is next due 10 ms after that.
        if (timer == Timers.end() || Now - timer->LastRun < timer->Interval)
            continue;
        timer->LastRun = Now;
        ++run;
        Linux::ITimerHandler* handler = timer->Handler;
        // This reference keeps the handler alive through onTimer even if it unregisters itself
        // there. It is taken whatever CountsHandlers says.
        handler->addRef();
        handler->onTimer();
        handler->release();
    }
    return run;
}

bool RunLoop::RunUntil(const std::function<bool()>& done, uint64 milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    for (;;)
    {
        uint64 wait = milliseconds;
        // The sleep ends when the nearest timer is due: last run at 100 with interval 30 and Now
        // at 110 leaves 20 ms, and an overdue timer leaves 0.
        for (const Timer& timer : Timers)
            wait = std::min(wait, timer.LastRun + timer.Interval > Now ? timer.LastRun + timer.Interval - Now : 0);
        std::vector<pollfd> watched;
        for (const Watch& watch : Watches)
            watched.push_back({watch.Descriptor, POLLIN, 0});
        poll(watched.data(), watched.size(), int(wait));
        // A handler may unregister handlers: each readable one is looked up again.
        for (const pollfd& descriptor : watched)
        {
            if (!(descriptor.revents & POLLIN))
                continue;
            auto watch = std::find_if(Watches.begin(), Watches.end(),
                                      [&](const Watch& w) { return w.Descriptor == descriptor.fd; });
            if (watch == Watches.end())
                continue;
            Linux::IEventHandler* handler = watch->Handler;
            // As with timers, the handler may unregister itself inside the call and has to live
            // until it returns.
            handler->addRef();
            handler->onFDIsSet(descriptor.fd);
            handler->release();
        }
        const Clock::time_point now = Clock::now();
        Advance(uint64(std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()));
        // Advance counts whole milliseconds, and the rest is carried over: after 2.7 ms it gets 2,
        // and last is set 0.7 ms before now. Without this, many short wake-ups would make the
        // timers run late.
        last = now - (now - last) % std::chrono::milliseconds(1);
        // The check comes after a round of polling and timers, so even a limit of 0 ms handles
        // what is ready once.
        if (done())
            return true;
        if (now - start >= std::chrono::milliseconds(milliseconds))
            return false;
    }
}

tresult HostApplication::queryInterface(const TUID iid, void** obj)
{
    // The plug-in can reach the same loop from the application or from the frame. Without a Loop
    // the query goes to the base, like any other interface.
    if (Loop && Linux::IRunLoop::iid.Matches(iid))
        return Loop->queryInterface(iid, obj);
    return HostObject<IHostApplication>::queryInterface(iid, obj);
}

tresult PlugFrame::queryInterface(const TUID iid, void** obj)
{
    if (Loop && Linux::IRunLoop::iid.Matches(iid))
        return Loop->queryInterface(iid, obj);
    return HostObject<IPlugFrame>::queryInterface(iid, obj);
}

tresult PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kInvalidArgument;
    // The request is recorded before OnResize is asked, so a refused resize is in the list too.
    Resizes.push_back(*newSize);
    return OnResize ? OnResize(view, *newSize) : kResultOk;
}

tresult HostApplication::getName(String128 name)
{
    // A String128 holds 128 units, so at most 127 are copied and the last is left for the
    // terminator.
    const size_t length = std::min<size_t>(Name.size(), 127);
    std::copy_n(Name.data(), length, name);
    name[length] = 0;
    return kResultOk;
}

tresult ComponentHandler::beginEdit(ParamID id)
{
    Calls.push_back({'B', id, 0});
    return kResultOk;
}

tresult ComponentHandler::performEdit(ParamID id, ParamValue value)
{
    Calls.push_back({'P', id, value});
    return kResultOk;
}

tresult ComponentHandler::endEdit(ParamID id)
{
    Calls.push_back({'E', id, 0});
    return kResultOk;
}

tresult ComponentHandler::restartComponent(int32 flags)
{
    // An 'R' entry carries the restart flags in the place where the other entries carry the
    // parameter id.
    Calls.push_back({'R', uint32(flags), 0});
    return kResultOk;
}

ContextMenu::~ContextMenu()
{
    ReleaseTargets();
}

uint32 ContextMenu::release()
{
    const uint32 left = HostObject<IContextMenu>::release();
    // One remaining reference is taken to be the owner's own, so the plug-in has let go of the
    // menu. The targets are released then rather than at destruction, because they may be objects
    // of the plug-in that should not outlive it here.
    if (left <= 1)
        ReleaseTargets();
    return left;
}

void ContextMenu::ReleaseTargets()
{
    for (IContextMenuTarget* target : Targets)
        if (target)
            target->release();
    Targets.clear();
}

tresult ContextMenu::getItem(int32 index, Item& item, IContextMenuTarget** target)
{
    if (index < 0 || index >= int32(Items.size()))
        return kInvalidArgument;
    item = Items[size_t(index)];
    // Targets is empty once ReleaseTargets has run while Items is kept, hence the separate bound.
    // The target is handed out without an added reference.
    if (target)
        *target = size_t(index) < Targets.size() ? Targets[size_t(index)] : nullptr;
    return kResultOk;
}

tresult ContextMenu::addItem(const Item& item, IContextMenuTarget* target)
{
    if (target)
        target->addRef();
    Items.push_back(item);
    // A null target is stored too, so that an item and its target share the same index.
    Targets.push_back(target);
    return kResultOk;
}

tresult ContextMenu::popup(int32 x, int32 y)
{
    ++Popups;
    PopupX = x;
    PopupY = y;
    // Nothing is drawn: ChosenTag plays the user's choice, and a negative one means the menu is
    // dismissed. The first item with that tag that is no separator and has a target is run, and
    // its result is returned.
    for (size_t i = 0; i < Items.size() && i < Targets.size(); ++i)
        if (ChosenTag >= 0 && Items[i].tag == ChosenTag && !(Items[i].flags & Item::kIsSeparator) && Targets[i])
            return Targets[i]->executeMenuItem(ChosenTag);
    return kResultOk;
}

std::vector<std::string> ContextMenu::ItemNames() const
{
    std::vector<std::string> names;
    for (const Item& item : Items)
    {
        if (item.flags & Item::kIsSeparator)
        {
            names.push_back("-");
            continue;
        }
        std::string name;
        // The limit of 128 covers a name that fills its array without a terminator. Each unit
        // outside ASCII becomes one '?', so a surrogate pair gives two.
        for (size_t i = 0; i < 128 && item.name[i]; ++i)
            name.push_back(item.name[i] < 0x80 ? char(item.name[i]) : '?');
        names.push_back(name);
    }
    return names;
}

tresult MenuComponentHandler::queryInterface(const TUID iid, void** obj)
{
    if (IComponentHandler3::iid.Matches(iid))
    {
        addRef();
        *obj = static_cast<IComponentHandler3*>(this);
        return kResultOk;
    }
    return ComponentHandler::queryInterface(iid, obj);
}

IContextMenu* MenuComponentHandler::createContextMenu(IPlugView* plugView, const ParamID* paramID)
{
    // A request without a parameter is recorded as ParamID(-1), and a request is recorded even
    // when the menu is then refused.
    MenuRequests.push_back(paramID ? *paramID : ParamID(-1));
    MenuView = plugView;
    if (RefusesMenus)
        return nullptr;
    // The caller gets a reference of its own and must release it; that release is what lets the
    // menu drop its targets.
    Menu.addRef();
    return &Menu;
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    ++ReadCalls;
    if (FailReads)
        return kResultFalse;
    int32 count = 0;
    if (EndlessReads)
    {
        count = std::min(numBytes, PieceSize);
        std::memset(buffer, 'x', size_t(count));
    }
    else
    {
        // PieceSize caps what a single call delivers, so a reader has to loop: 10 bytes with a
        // PieceSize of 4 come as 4, 4, 2 and then 0. The end is told by the count of 0, with
        // kResultOk. The subtraction relies on Position not passing the size of Data, which write
        // and seek keep true.
        count = int32(std::min<size_t>(size_t(std::min(numBytes, PieceSize)), Data.size() - Position));
        if (count > 0)
            std::memcpy(buffer, Data.data() + Position, size_t(count));
        Position += size_t(count);
    }
    if (numBytesRead)
        *numBytesRead = count > 0 ? count + OverReport : count;
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0 || (numBytes > 0 && !buffer))
        return kInvalidArgument;
    // Writing overwrites in place and grows the data only as far as needed: 5 bytes at position 6
    // of 8 make it 11 long.
    if (Position + size_t(numBytes) > Data.size())
        Data.resize(Position + size_t(numBytes));
    if (numBytes > 0)
        std::memcpy(Data.data() + Position, buffer, size_t(numBytes));
    Position += size_t(numBytes);
    if (numBytesWritten)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    // A mode other than current or end counts from the start.
    const int64 base = mode == kIBSeekCur ? int64(Position) : mode == kIBSeekEnd ? int64(Data.size()) : 0;
    const int64 target = base + pos;
    // The position just behind the last byte is allowed, one further is refused; a refused seek
    // leaves Position where it was.
    if (target < 0 || target > int64(Data.size()))
        return kInvalidArgument;
    Position = size_t(target);
    if (result)
        *result = target;
    return kResultOk;
}

tresult MemoryStream::tell(int64* pos)
{
    if (!pos)
        return kInvalidArgument;
    *pos = int64(Position);
    return kResultOk;
}

tresult ParamValueQueue::getPoint(int32 index, int32& offset, ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kResultFalse;
    // Only successful reads are counted, so PointsRead tells how many points the plug-in really
    // fetched.
    ++PointsRead;
    offset = Points[size_t(index)].first;
    value = Points[size_t(index)].second;
    return kResultOk;
}

tresult ParamValueQueue::addPoint(int32 offset, ParamValue value, int32& index)
{
    // Points stay in the order they were added and are not sorted by offset, so the caller adds
    // them in time order.
    index = getPointCount();
    Points.emplace_back(offset, value);
    return kResultOk;
}

IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < getParameterCount() ? &Queues[size_t(index)] : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // A parameter has one queue at most: adding a known id again answers the queue already there,
    // with its points.
    for (size_t i = 0; i < Queues.size(); ++i)
        if (Queues[i].Id == id)
        {
            index = int32(i);
            return &Queues[i];
        }
    index = getParameterCount();
    Queues.emplace_back(id);
    return &Queues.back();
}

void ParameterChanges::Add(ParamID id, int32 offset, double value)
{
    int32 index = 0;
    // The index first receives the queue's place and is then overwritten with the point's; neither
    // is needed here.
    addParameterData(id, index)->addPoint(offset, value, index);
}

tresult EventList::getEvent(int32 index, Event& e)
{
    if (index < 0 || index >= getEventCount())
        return kResultFalse;
    e = Events[size_t(index)];
    return kResultOk;
}

tresult EventList::addEvent(Event& e)
{
    Events.push_back(e);
    // The bytes belong to the sender and may be gone after the call, so a copy is kept. The stored
    // event still points to the original. DataBytes grows only for data events, so its indexes are
    // not those of Events.
    if (e.type == Event::kDataEvent && e.data.bytes)
        DataBytes.emplace_back(e.data.bytes, e.data.bytes + e.data.size);
    return kResultOk;
}

tresult AttributeList::setInt(AttrID id, int64 value)
{
    Ints[id] = value;
    return kResultOk;
}

tresult AttributeList::getInt(AttrID id, int64& value)
{
    // Integers and strings live in separate maps, so an id set as a string is not found here.
    const auto found = Ints.find(id);
    if (found == Ints.end())
        return kResultFalse;
    value = found->second;
    return kResultOk;
}

tresult AttributeList::setString(AttrID id, const TChar* text)
{
    Strings[id] = text;
    return kResultOk;
}

tresult AttributeList::getString(AttrID id, TChar* text, uint32 sizeInBytes)
{
    const auto found = Strings.find(id);
    if (found == Strings.end() || sizeInBytes < 2)
        return kResultFalse;
    // The size is in bytes and a character takes two: 10 bytes hold 4 characters and the
    // terminator. Longer text is cut, and less than 2 bytes has no room even for the terminator.
    const size_t length = std::min<size_t>(found->second.size(), sizeInBytes / 2 - 1);
    std::copy_n(found->second.data(), length, text);
    text[length] = 0;
    return kResultOk;
}

std::string Module::LibraryPath(const std::string& bundlePath)
{
    std::string name = bundlePath;
    // Trailing slashes would leave an empty stem. "/x/Foo.vst3/" leads to
    // "/x/Foo.vst3/Contents/x86_64-linux/Foo.so".
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    const size_t slash = name.find_last_of('/');
    std::string stem = name.substr(slash == std::string::npos ? 0 : slash + 1);
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".vst3") == 0)
        stem.resize(stem.size() - 5);
    return name + "/Contents/x86_64-linux/" + stem + ".so";
}

Module::Module(const std::string& bundlePath, bool unloadAtEnd)
{
    // RTLD_NOW makes a missing symbol fail here instead of at a later call, and RTLD_LOCAL keeps
    // the plug-in's symbols out of other libraries' lookups. RTLD_NODELETE leaves the code mapped
    // after dlclose.
    handle = dlopen(LibraryPath(bundlePath).c_str(), RTLD_NOW | RTLD_LOCAL | (unloadAtEnd ? 0 : RTLD_NODELETE));
    if (!handle)
    {
        error = dlerror();
        return;
    }
    using EntryFunction = bool (*)(void*);
    using FactoryFunction = IPluginFactory* (*)();
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, "ModuleEntry"));
    auto getFactory = reinterpret_cast<FactoryFunction>(dlsym(handle, "GetPluginFactory"));
    if (!entry || !getFactory)
    {
        error = "missing module entries";
        return;
    }
    if (!entry(handle))
    {
        error = "ModuleEntry failed";
        return;
    }
    // The factory is asked for only after ModuleEntry has succeeded, so the module is set up by
    // then.
    factory = getFactory();
    if (!factory)
        error = "no factory";
}

Module::~Module()
{
    // The factory's code lies in the library, so it is released before ModuleExit and dlclose.
    if (factory)
        factory->release();
    if (handle)
    {
        using ExitFunction = bool (*)();
        if (auto exit = reinterpret_cast<ExitFunction>(dlsym(handle, "ModuleExit")))
            exit();
        dlclose(handle);
    }
}

Instance::Instance(IPluginFactory* factory, const TUID classId)
{
    if (!factory || factory->createInstance(classId, IComponent::iid.Data(), reinterpret_cast<void**>(&Component)) !=
                        kResultOk)
        return;
    // Each successful query adds a reference, which the destructor gives back separately even when
    // all three pointers lead to one object.
    Component->queryInterface(IAudioProcessor::iid.Data(), reinterpret_cast<void**>(&Processor));
    // A single-component plug-in is its own controller.
    Component->queryInterface(IEditController::iid.Data(), reinterpret_cast<void**>(&Controller));
}

Instance::~Instance()
{
    if (Controller)
        Controller->release();
    if (Processor)
        Processor->release();
    if (Component)
    {
        // The component is ended while its last reference here is still held, after the other two
        // interfaces have been let go.
        Component->terminate();
        Component->release();
    }
}

Block::Block(int32 samples, int32 channels)
    : Samples(samples), Inputs(size_t(channels), std::vector<float>(size_t(samples))),
      Outputs(size_t(channels), std::vector<float>(size_t(samples)))
{
    // These pointers go straight into the sample vectors, so the vectors must not be resized
    // afterwards.
    for (auto& channel : Inputs)
        InputPointers.push_back(channel.data());
    for (auto& channel : Outputs)
        OutputPointers.push_back(channel.data());
}

void Block::FillInputs(float value)
{
    for (auto& channel : Inputs)
        std::fill(channel.begin(), channel.end(), value);
}

ProcessData& Block::Data()
{
    // The structures are filled anew at each call, so nothing the plug-in changed in them carries
    // over. Samples, parameter changes and events are left as they are; the caller clears them
    // between blocks when needed. The result refers to members and is valid only as long as the
    // Block.
    InputBus = {};
    InputBus.numChannels = int32(InputPointers.size());
    InputBus.channelBuffers32 = InputPointers.data();
    OutputBus = {};
    OutputBus.numChannels = int32(OutputPointers.size());
    OutputBus.channelBuffers32 = OutputPointers.data();
    Process = {};
    Process.processMode = kRealtime;
    Process.symbolicSampleSize = kSample32;
    Process.numSamples = Samples;
    Process.numInputs = 1;
    Process.numOutputs = 1;
    Process.inputs = &InputBus;
    Process.outputs = &OutputBus;
    Process.inputParameterChanges = &Changes;
    Process.inputEvents = &InEvents;
    Process.outputEvents = &OutEvents;
    Process.processContext = WithContext ? &Context : nullptr;
    return Process;
}

tresult PrepareInstance(Instance& instance, FUnknown* application, double rate, int32 maxBlock)
{
    if (!instance.Component || !instance.Processor)
        return kResultFalse;
    // The order is the one VST3 asks for: initialize, then bus arrangement and processing setup
    // while inactive, then activation, then processing. The first failure is returned at once, and
    // the steps already done are not undone.
    tresult result = instance.Component->initialize(application);
    if (result != kResultOk)
        return result;
    SpeakerArrangement stereo = kStereo;
    SpeakerArrangement stereoOut = kStereo;
    if ((result = instance.Processor->setBusArrangements(&stereo, 1, &stereoOut, 1)) != kResultOk)
        return result;
    ProcessSetup setup{kRealtime, kSample32, maxBlock, rate};
    if ((result = instance.Processor->setupProcessing(setup)) != kResultOk)
        return result;
    if ((result = instance.Component->setActive(1)) != kResultOk)
        return result;
    return instance.Processor->setProcessing(1);
}

tresult FlushParameters(IAudioProcessor& processor, ParameterChanges& changes)
{
    // Everything not set is zero: no samples, no buses and no event lists. That is how a VST3 host
    // passes on parameter changes when there is no audio to process.
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.inputParameterChanges = &changes;
    return processor.process(data);
}

bool FindParameterPlace(IPlugView& view, ParamID id, int32 width, int32 height, ParameterPlace& place)
{
    IParameterFinder* finder = nullptr;
    if (view.queryInterface(IParameterFinder::iid.Data(), reinterpret_cast<void**>(&finder)) != kResultOk || !finder)
        return false;
    place = ParameterPlace{};
    int64_t sumX = 0, sumY = 0, count = 0;
    for (int32 py = 0; py < height; py += ParameterPlace::Step)
        for (int32 px = 0; px < width; px += ParameterPlace::Step)
        {
            ParamID found = 0;
            if (finder->findParameter(px, py, found) != kResultOk || found != id)
                continue;
            // A hit says nothing about the pixels up to the neighbouring samples, so the bounds
            // reach to just short of them: with a Step of 4, a hit at 20 covers 17 to 23. Near the
            // window's edge they can lie outside it, as -3 for a hit at 0.
            const int32 left = px - ParameterPlace::Step + 1, right = px + ParameterPlace::Step - 1;
            const int32 top = py - ParameterPlace::Step + 1, bottom = py + ParameterPlace::Step - 1;
            place.Left = count == 0 ? left : std::min(place.Left, left);
            place.Top = count == 0 ? top : std::min(place.Top, top);
            place.Right = count == 0 ? right : std::max(place.Right, right);
            place.Bottom = count == 0 ? bottom : std::max(place.Bottom, bottom);
            sumX += px;
            sumY += py;
            ++count;
        }
    finder->release();
    // Without a hit there is no centre, and the division below would be by zero.
    if (count == 0)
        return false;
    // The centre is the mean of the hits, not the middle of the bounds, so it leans to where the
    // control has most of its area.
    place.CentreX = int32(sumX / count);
    place.CentreY = int32(sumY / count);
    return true;
}
} // namespace vst3host
