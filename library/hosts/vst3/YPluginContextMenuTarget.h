#pragma once

#include "platform/YVST3Interfaces.h"

#include <atomic>

class YAudioPluginVST3Adapter;

// The target of the items the adapter puts into a host's context menu for one host
// parameter: choosing an item runs the plug-in's parameter menu command of its tag for
// that parameter. It holds a counted reference to the adapter, so that a host that keeps
// the menu longer never reaches an adapter that went. Reference count 1 at first.
class YPluginContextMenuTarget final : public Steinberg::Vst::IContextMenuTarget
{
public:
    YPluginContextMenuTarget(YAudioPluginVST3Adapter& adapter, Steinberg::int32 hostIndex);
    ~YPluginContextMenuTarget();
    YPluginContextMenuTarget(const YPluginContextMenuTarget&) = delete;
    YPluginContextMenuTarget& operator=(const YPluginContextMenuTarget&) = delete;

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override { return ++references; }
    Steinberg::uint32 release() override;

    // Runs the command; kResultOk.
    Steinberg::tresult executeMenuItem(Steinberg::int32 tag) override;

private:
    YAudioPluginVST3Adapter& adapter;
    Steinberg::int32 hostIndex;
    std::atomic<Steinberg::uint32> references{1};
};
