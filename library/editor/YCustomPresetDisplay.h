#pragma once

#include "editor/elements/YCustomPresetButton.h"
#include "editor/elements/YFontTemplate.h"

#include <memory>

class YPluginPresetBrowser;

// The preset name display of a section: the preset button that draws the section's
// current preset (section 0 with "presetfoldersshow": its folder first) and opens or
// closes the preset browser when clicked; Alt-click gives a named section random values
// (Ctrl as well: small steps).
class YCustomPresetDisplay : public YCustomPresetButton
{
public:
    YCustomPresetDisplay(YControl* parent, const YString& identifier, YAudioPlugin* plugin);

    // The button's attributes and "presetid", then the font template.
    void Load(YDataNode& element, YImageLibrary* library) override;
    void Click(YPoint position) override;
    bool Paint(YDrawer& drawer) override;

    // Where the editor keeps the plug-in's one browser; without one a click opens none.
    void SetBrowserSlot(std::unique_ptr<YPluginPresetBrowser>* slot) { browserSlot = slot; }
    // The text the display shows, before the template's rewriting.
    YString GetDisplayText() const;
    YFontTemplate& GetFontTemplate() { return font; }

private:
    // Repaints the display whenever the text it shows changes: a preset loaded, saved or
    // stepped to, the other A/B slot, an undo step, the host's state. The text the timer saw
    // last decides, not the one a paint saw: a paint clipped to other parts of the editor
    // may have left the display's pixels as they were. The editor's other windows (the
    // preset browser) may stay open meanwhile.
    void FollowText(YEventArgs& args);

    YFontTemplate font;
    YString followedText;
    bool followsText = false;
    std::unique_ptr<YPluginPresetBrowser>* browserSlot = nullptr;
};
