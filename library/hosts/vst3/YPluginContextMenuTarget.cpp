/*
 * Passes a host's choice in a parameter's context menu on to the plug-in, as a command for one
 * host index. The object counts its own references and deletes itself at zero; from construction
 * to destruction it holds a reference on the adapter, which executeMenuItem needs.
 */
#include "hosts/vst3/YPluginContextMenuTarget.h"

#include "core/YEntryGuard.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/YAudioPlugin.h"

using namespace Steinberg;

YPluginContextMenuTarget::YPluginContextMenuTarget(YAudioPluginVST3Adapter& adapter, int32 hostIndex)
    : adapter(adapter), hostIndex(hostIndex)
{
    adapter.addRef();
}

YPluginContextMenuTarget::~YPluginContextMenuTarget()
{
    adapter.release();
}

tresult YPluginContextMenuTarget::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!FUnknown::iid.Matches(iid) && !Vst::IContextMenuTarget::iid.Matches(iid))
        return kNoInterface;
    *obj = static_cast<Vst::IContextMenuTarget*>(this);
    addRef();
    return kResultOk;
}

uint32 YPluginContextMenuTarget::release()
{
    // Kept in a local because the member is gone after the delete.
    const uint32 left = --references;
    if (left == 0)
        delete this;
    return left;
}

tresult YPluginContextMenuTarget::executeMenuItem(int32 tag)
{
    RunGuarded("YPluginContextMenuTarget::executeMenuItem", [&] {
        // Without a plug-in the choice has no effect.
        if (YAudioPlugin* plugin = adapter.GetPlugin())
            plugin->RunParameterMenuCommand(hostIndex, tag);
    });
    return kResultOk;
}
