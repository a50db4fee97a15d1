#pragma once

#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"

#include "window/YMenuInterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class YControl;

// One display of a modulator in its meter panel and time graph: a meter source with a
// level display and a one-curve time-graph layer (level and linear parts), or without a
// display and with a layer that draws the band between the source's two histories (the
// range part). Attached, the meters own all three and the part
// passes the modulator's values to the source, but only while the meters show the
// display or compute the layer. A click that asks for the display's context menu opens
// it through the menu runner that the editor layer installs.
class YModulatorPart : public YEventSubscriber
{
public:
    // Shows a context menu over the control that asked for it, filled by fill, and
    // answers the chosen command (-1 when none was chosen).
    using MenuRunner = int64_t (*)(YControl* owner, const std::function<void(YMenuInterface&)>& fill);
    // Installs the runner (null: clicks open no menu); process-wide, GUI thread.
    static void SetMenuRunner(MenuRunner runner);

    // Constant values are fed in pieces of this many samples.
    static constexpr int32_t PieceLength = YMeters::FeedPieceLength;

    enum class Kind
    {
        Level,
        Range
    };
    // The range part's band is filled more strongly than a level curve.
    static constexpr float RangeFillAlpha = 0.8f;

    YModulatorPart(std::unique_ptr<YLevelSource> source, const YString& displayName, const YString& layerName,
                   Kind kind = Kind::Level);

    // Hands the source, the display and the layer to the meters.
    void Attach(YMeters* meters);
    // Feeds do nothing again; nothing is deleted (the meters own the objects).
    void Forget();
    bool IsAttached() const { return meters != nullptr; }
    // The item's own enable flag, on the display and on the layer.
    void SetActive(bool on);

    // Audio thread: one channel's block, a constant value for count samples, or every
    // channel at once (at most the meters' channel limit).
    void FeedBlock(int32_t channel, const float* samples, int32_t count);
    void FeedConstant(int32_t channel, double value, int32_t count);
    void FeedChannels(const float* const* channels, int32_t count, int32_t channelCount);

    // The display's items ("Maximum value" when its source allows it); none while the
    // part is not attached.
    virtual void BuildContextMenu(YMenuInterface& menu);
    // The display's own commands (1000 toggles its maximum display); false while the part
    // is not attached and for commands that are not the display's.
    virtual bool HandleMenuCommand(int32_t id);

    // Null once forgotten.
    YLevelSource* GetSource() const { return source; }
    YLevelDisplay* GetDisplay() const { return display; }
    YLevelDisplayLayer* GetLayer() const { return layer; }

private:
    // The menu of the last click: the items it was made of.
    class Menu : public YMenuInterface
    {
    public:
        struct Item
        {
            YString Caption, Help;
            int32_t Icon;
            int64_t Command;
        };
        void AddMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t command) override
        {
            Items.push_back(Item{caption, help, icon, command});
        }
        std::vector<Item> Items;
    };

    // The display's panel asks for the menu: made anew, shown when it has items, and the
    // chosen command run.
    void OnMenuRequest(YControlEventArgs& args);

    // Blocks and constants: the display is on screen or the layer is computed.
    bool TakesValues() const;
    // Whole channels: only the layer counts.
    bool TakesChannels() const;

    std::unique_ptr<YLevelSource> ownedSource;
    std::unique_ptr<YLevelDisplay> ownedDisplay;
    std::unique_ptr<YLevelDisplayLayer> ownedLayer;
    YLevelSource* source;
    YLevelDisplay* display;
    YLevelDisplayLayer* layer;
    YMeters* meters = nullptr;
    Menu menu;
};
