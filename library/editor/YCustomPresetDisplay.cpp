#include "editor/YCustomPresetDisplay.h"

#include "data/YDataNode.h"
#include "editor/YPluginPresetBrowser.h"
#include "gui/YWindows.h"
#include "plugin/YAudioPlugin.h"
#include "presets/YDataDocument.h"
#include "window/YModifierKeys.h"

YCustomPresetDisplay::YCustomPresetDisplay(YControl* parent, const YString& identifier, YAudioPlugin* plugin)
    : YCustomPresetButton(parent, identifier, plugin)
{
}

void YCustomPresetDisplay::Load(YDataNode& element, YImageLibrary* library)
{
    YCustomPresetButton::Load(element, library);
    font.Load(element);
}

void YCustomPresetDisplay::Click(YPoint position)
{
    YCustomPresetButton::Click(position);
    YAudioPlugin* plugin = GetPlugin();
    if (!plugin)
        return;
    const uint8_t keys = YModifierKeys::Get();
    if (!GetPresetId().IsEmpty() && (keys & YModifierKeys::Alt))
    {
        plugin->RandomizePresetSection(GetPresetId(), (keys & YModifierKeys::Ctrl) != 0);
        return;
    }
    if (browserSlot)
        YPluginPresetBrowser::Toggle(*browserSlot, this, *plugin, GetPresetId());
}

YString YCustomPresetDisplay::GetDisplayText() const
{
    YAudioPlugin* plugin = GetPlugin();
    YDataDocument* document = plugin ? plugin->GetDocument() : nullptr;
    if (!document || document->IndexOfPresetID(GetPresetId()) < 0)
        return YString(); // a "presetid" that names no section shows nothing
    YString text;
    if (document->ShowsPresetFolder() != 0 && GetPresetId().IsEmpty())
    {
        const YString& folder = document->GetCurrentPresetFolder(GetPresetId());
        if (!folder.IsEmpty())
            text = folder + YString::Literal(" / ");
    }
    return text + document->GetCurrentPresetName(GetPresetId());
}

bool YCustomPresetDisplay::Paint(YDrawer& drawer)
{
    const bool standard = YCustomPresetButton::Paint(drawer);
    const YString text = GetDisplayText();
    // Shown once, the display watches its text on the window manager's frame timer.
    if (!followsText)
        if (YWindows* windows = YWindows::GetGlobal())
        {
            windows->OnTimerEvent.Subscribe(this, &YCustomPresetDisplay::FollowText);
            followsText = true;
        }
    if (!text.IsEmpty())
    {
        font.UpdateFont(zoom);
        font.DrawText(drawer, *this, font.FormatText(text), zoom);
    }
    return standard;
}

void YCustomPresetDisplay::FollowText(YEventArgs& /*args*/)
{
    const YString text = GetDisplayText();
    if (text == followedText)
        return;
    followedText = text;
    Invalidate();
}
