#pragma once

#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "graphics/YStyleInterface.h"

#include <atomic>
#include <cstdint>

class YControl;

// What a style class says about itself.
struct YStyleInfo
{
    YString ClassName;
    YString Description;
};

// The abstract base of every style: it counts the style's holders, knows the module the
// style was made for (GetModule, kept by the interface) and the folder its style files
// are found in, and gives the neutral answers of the style operations that YStyle and
// the concrete style leave alone.
class YStyleBase : public YStyleInterface, public YEventSubscriber
{
public:
    YStyleBase() = default;
    ~YStyleBase() override;

    // --- Holders (windows and modules); atomic, as styles are shared across plug-ins ---
    // The count after the change.
    int32_t AddUser() { return users.fetch_add(1, std::memory_order_acq_rel) + 1; }
    int32_t ReleaseUser() { return users.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    int32_t GetUsers() const { return users.load(std::memory_order_acquire); }

    // --- Where style files are found ---
    // A folder that overrides the default one; empty for the default.
    const YString& GetStyleFolderOverride() const { return styleFolder; }
    void SetStyleFolder(const YString& folder) { styleFolder = folder; }
    // The override when set, else the "YStyles" folder of the common data folder (made
    // when missing).
    virtual YString GetStyleFolder();
    // The names of the styles of the folder (none here).
    virtual void GetStyleNames(YStringArray& /*names*/) {}

    // --- The style class ---
    virtual void GetInfo(YStyleInfo& info) = 0;
    // The style to paint the window with: this one, unless the style keeps one per
    // display scale.
    virtual YStyleBase* GetStyleForWindow(YControl& /*window*/) { return this; }
    // Styles that cannot be copied throw "Service "Clone style" is not implemented.".
    YStyleInterface* Clone() override;
    // The style configuration window opened from the control; the caller owns it. None
    // here.
    virtual YControl* CreateColorSettingsPanel(YControl& /*opener*/) { return nullptr; }

    // --- Neutral answers ---
    // The overlay colour of inactive windows: transparent black here.
    virtual YColor GetMainColor4HalfAlpha() { return YColor(); }
    YColor AdjustColor(YColor colour, YControl* /*context*/, uint8_t /*state*/) override { return colour; }
    uint8_t GetTextShadowAlpha(YControl* /*control*/) override { return 255; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }

private:
    std::atomic<int32_t> users{0};
    YString styleFolder;
};
