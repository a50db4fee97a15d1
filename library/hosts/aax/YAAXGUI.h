#pragma once

#include "hosts/YHostEditor.h"
#include "platform/YAAXEffectGUI.h"

#include <memory>

class YAudioPluginAAXAdapter;

// An AAX instance's GUI object: it links itself to the instance's adapter, has the plug-in
// make its editor window and embeds that window in the host's view container when the
// container is a window of our window layer (other kinds: the window is made, not
// embedded). The host's timer calls drive the embedded window. Host's GUI thread.
class YAAXGUI final : public AAX_CEffectGUI
{
public:
    // Makes sure the product's module exists; null on any failure.
    static YAAXGUI* Create(const char* productName);
    // Unlinks, closes the editor and destroys the plug-in's editor window.
    ~YAAXGUI() override;

    // The editor window's collapse-aware size, height first; AAX_ERROR_NULL_OBJECT before
    // the GUI is linked or without an editor window.
    AAX_Result GetViewSize(AAX_Point* size) const override;
    // Delivers what is due to the embedded editor.
    AAX_Result TimerWakeup() override;

    // The adapter goes first: the GUI closes the editor and answers as unlinked.
    void ForgetAdapter();
    // Hands the plug-in's wish for a new size to the host's container (adapter's
    // ChangeEditorSize).
    void RequestViewSize(int32_t width, int32_t height);
    bool IsLinked() const { return adapter != nullptr; }

protected:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

private:
    YAAXGUI() = default;

    YAudioPluginAAXAdapter* adapter = nullptr;
    std::unique_ptr<YHostEditor> editor;
};

// The description's GUI procedure: YAAXGUI::Create.
YAAXGUI* YAAXDispatchCreateGUI(const char* productName);
