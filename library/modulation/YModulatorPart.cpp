/*
 * Connects one modulator value to the meters that draw it. The constructor builds the source,
 * layer and optional display; Attach moves them into the meters, and the part keeps plain pointers
 * for feeding and menus. Feeds pass through TakesValues or TakesChannels first, so nothing is
 * computed for a graph that nobody sees. Forget has to run before the meters' objects go away if
 * the part is used afterwards.
 */
#include "modulation/YModulatorPart.h"

#include "dsp/YMinMaxGraphLayer.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<YModulatorPart::MenuRunner> menuRunner{nullptr};
}

void YModulatorPart::SetMenuRunner(MenuRunner runner)
{
    menuRunner.store(runner);
}

YModulatorPart::YModulatorPart(std::unique_ptr<YLevelSource> made, const YString& displayName,
                               const YString& layerName, Kind kind)
    : ownedSource(std::move(made)), source(ownedSource.get())
{
    if (kind == Kind::Range)
    {
        ownedLayer = std::make_unique<YMinMaxGraphLayer>(layerName, source);
        ownedLayer->FillAlpha = RangeFillAlpha;
        ownedLayer->ApplySettings();
    }
    else
    {
        ownedDisplay = std::make_unique<YLevelDisplay>(displayName, source);
        ownedLayer = std::make_unique<YLevelDisplayLayer>(layerName, source);
    }
    // The plain pointers are taken here because Attach empties the owning ones. A range part has
    // no display, so its pointer stays null and each use of it is checked.
    display = ownedDisplay.get();
    layer = ownedLayer.get();
    if (display)
        display->MenuRequest.Subscribe(this, &YModulatorPart::OnMenuRequest);
}

void YModulatorPart::BuildContextMenu(YMenuInterface& items)
{
    if (meters && display)
        display->AddMenuItems(items);
}

bool YModulatorPart::HandleMenuCommand(int32_t id)
{
    return meters && display && display->ExecuteMenuCommand(menu, id);
}

void YModulatorPart::OnMenuRequest(YControlEventArgs& args)
{
    // The items are kept in the part and copied into the runner's menu by the callback, so the
    // list from an earlier click must go first.
    menu.Items.clear();
    BuildContextMenu(menu);
    const MenuRunner runner = menuRunner.load();
    if (menu.Items.empty() || !runner)
        return;
    const int64_t command = runner(args.Control, [this](YMenuInterface& shown) {
        for (const Menu::Item& item : menu.Items)
            shown.AddMenuItem(item.Caption, item.Help, item.Icon, item.Command);
    });
    // The -1 for no choice is dropped here, as are commands that would not fit the 32-bit
    // identifier.
    if (command >= 0 && command <= INT32_MAX)
        HandleMenuCommand(int32_t(command));
}

void YModulatorPart::Attach(YMeters* owner)
{
    // A second call does nothing, since the objects have already been handed over; this also holds
    // after Forget, because the owned source is gone.
    if (!owner || meters || !ownedSource)
        return;
    owner->AddSource(std::move(ownedSource));
    if (ownedDisplay)
        owner->AddMeter(std::move(ownedDisplay));
    owner->AddTimeGraphLayer(std::move(ownedLayer));
    meters = owner;
}

void YModulatorPart::Forget()
{
    // Clearing the meters pointer is what stops the feeds and menus: their checks test it before
    // they touch the layer or display.
    meters = nullptr;
    source = nullptr;
    display = nullptr;
    layer = nullptr;
}

void YModulatorPart::SetActive(bool on)
{
    if (display)
        display->Shown = on;
    if (layer)
        layer->Shown = on;
}

bool YModulatorPart::TakesValues() const
{
    return meters && ((display && meters->IsTimeGraphItemShown(*display)) || meters->IsTimeGraphItemProcessed(*layer));
}

bool YModulatorPart::TakesChannels() const
{
    return meters && meters->IsTimeGraphItemProcessed(*layer);
}

void YModulatorPart::FeedBlock(int32_t channel, const float* samples, int32_t count)
{
    if (!TakesValues())
        return;
    // The last piece is cut to what is left: a count of PieceLength + 1 gives one full piece and
    // one of a single sample.
    for (int32_t done = 0; done < count; done += PieceLength)
        source->SetInput(channel, samples + done, std::min(PieceLength, count - done));
}

void YModulatorPart::FeedConstant(int32_t channel, double value, int32_t count)
{
    if (!TakesValues())
        return;
    // One filled piece on the stack serves the whole run, so a constant of any length needs no
    // allocation.
    float piece[PieceLength];
    std::fill(piece, piece + PieceLength, static_cast<float>(value));
    for (int32_t done = 0; done < count; done += PieceLength)
        source->SetInput(channel, piece, std::min(PieceLength, count - done));
}

void YModulatorPart::FeedChannels(const float* const* channels, int32_t count, int32_t channelCount)
{
    if (TakesChannels())
        source->ProcessBlock(channels, count, std::min(channelCount, meters->MaxChannels));
}
