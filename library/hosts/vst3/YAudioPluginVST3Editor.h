#pragma once

#include "hosts/vst3/YAudioPluginVST3Adapter.h"

#include <atomic>
#include <memory>

class YVST3HostRunLoop;

// The editor view a VST 3 host asks the adapter for (createView "editor"): it embeds the
// plug-in's editor window in the host's X11 window, driven by the Linux run loop of the
// host's frame (else of the host context), reports and negotiates its size, hands the
// host's keys to the control tree and tells the host which parameter lies under a point.
// Counted on its own: the host holds it. Its link to the adapter is cut when the adapter
// goes first (ForgetAdapter); each operation then answers as without an editor.
class YAudioPluginVST3Adapter::YEditor final : public Steinberg::IPlugView,
                                               public Steinberg::Vst::IParameterFinder,
                                               public Steinberg::IPlugViewContentScaleSupport
{
public:
    using tresult = Steinberg::tresult;

    // Reference count 1.
    explicit YEditor(YAudioPluginVST3Adapter& adapter);
    // Detaches when still attached; the adapter forgets the view.
    ~YEditor();

    tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override { return ++references; }
    Steinberg::uint32 release() override;

    // --- IPlugView ---
    // True for "X11EmbedWindowID" only.
    tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
    tresult attached(void* parent, Steinberg::FIDString type) override;
    // Detaches and closes the editor; kResultFalse when none was attached.
    tresult removed() override;
    tresult onWheel(float) override { return Steinberg::kResultFalse; }
    tresult onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
    tresult onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
    tresult getSize(Steinberg::ViewRect* size) override;
    // Gives the open editor's window the host's size; kResultFalse without one.
    tresult onSize(Steinberg::ViewRect* newSize) override;
    tresult onFocus(Steinberg::TBool) override { return Steinberg::kResultFalse; }
    // Keeps the frame (null: none) for the adapter; kResultFalse once the adapter went.
    tresult setFrame(Steinberg::IPlugFrame* frame) override;
    tresult canResize() override { return Steinberg::kResultTrue; }
    tresult checkSizeConstraint(Steinberg::ViewRect* rect) override;

    // --- IParameterFinder ---
    tresult findParameter(Steinberg::int32 x, Steinberg::int32 y, Steinberg::Vst::ParamID& id) override;

    // --- IPlugViewContentScaleSupport ---
    // The scale comes from the display, not from the factor; the host hears the size.
    tresult setContentScaleFactor(ScaleFactor factor) override;

    bool IsAttached() const { return runLoop != nullptr; }
    // The adapter goes: the view detaches and answers as without an editor from now on.
    void ForgetAdapter();

private:
    tresult ProcessKey(Steinberg::char16 key, Steinberg::int16 keyCode, bool down, const char* entryName);
    // The plug-in's editor window while the view knows its adapter.
    YControl* GetWindow() const { return adapter ? adapter->hostEditor.GetWindow() : nullptr; }

    YAudioPluginVST3Adapter* adapter;
    std::unique_ptr<YVST3HostRunLoop> runLoop;
    std::atomic<Steinberg::uint32> references{1};
};
