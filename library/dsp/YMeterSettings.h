#pragma once

#include "core/YEventSubscriber.h"
#include "core/YRelaxed.h"
#include "core/YString.h"
#include "data/YStoreContext.h"
#include "window/YControlEventArgs.h"

#include <cstdint>

class YLevelSource;
class YMenuInterface;
class YMeters;

// What stands between a level source and the GUI that shows it: the source, the
// display's name and switches, their storage in the plug-in's data tree and their
// context-menu items. The derived displays make and feed their view; everything here
// runs on the GUI thread.
class YMeterSettings : public YEventSubscriber
{
public:
    // The menu command of the "Maximum value" item.
    static constexpr int64_t CommandDisplayMaximum = 1000;

    explicit YMeterSettings(const YString& name, YLevelSource* source = nullptr) : Name(name), Source(source) {}
    ~YMeterSettings() override = default;

    virtual void SetChannelLimit(int32_t limit) { ChannelLimit = limit; }
    // Hands the settings on to the view.
    virtual void ApplySettings() = 0;
    // The periodic refresh: the view takes the source's current values.
    virtual void UpdateView() = 0;
    // The settings that a missing stored subitem leaves at their defaults.
    virtual void RestoreDefaults() {}

    // The source's own settings in the subitem "Source" (when it has any), then
    // "DisplayMaximum".
    virtual void Store(YStoreContext& context);
    // The source's items, then "Maximum value" unless the source declines; nothing
    // without a source.
    virtual void AddMenuItems(YMenuInterface& menu);
    // Whether the command was the display's own (it then took effect).
    virtual bool ExecuteMenuCommand(YMenuInterface& menu, int64_t command);

    YMeters* Owner = nullptr;
    YString Name;
    YLevelSource* Source;
    // The most channels the display shows.
    int32_t ChannelLimit = 2;
    // The item's own enable flag: whether the owner shows it.
    YRelaxed<bool> Shown = true;
    // Whether the display (a layer: its curve) is drawn, and so computed.
    YRelaxed<bool> Visible = true;
    static constexpr bool VisibleDefault = true;
    // Value texts show the maximum since the last reset instead of the held maximum.
    bool DisplayMaximum = false;
    static constexpr bool DisplayMaximumDefault = false;
    // Raised by the display's panel with the control that asks for the context menu.
    YEvent<YControlEventArgs> MenuRequest;
};
