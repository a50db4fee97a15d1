#pragma once

#include <cstdint>

class YCaptionButton;
class YControl;
class YPresetManager;
class YPresetsCaptionButton;

// The preset bar of an editor: caption buttons a preset manager adds to the editor's
// control, which owns them (the manager only lists them). In the caption they come
// first, by their order values: the bar (-100 to -95), Copy and Paste (-91), Random (-90). GUI
// thread only.

// Adds the Presets button and, with arrows, Previous and Next, with random Random, and
// with arrows, a positive name mode and the extended preset tools Save and Create; a gap
// follows the last of them. With a positive name mode the Presets button shows the
// current preset's name (or "Presets") beside its icon in a button that grows with the
// free room up to 320 pixels. Answers the Presets button.
YPresetsCaptionButton* CreatePresetBar(YPresetManager& manager, YControl& parent, int32_t nameMode, bool menuFirst,
                                       bool withRandom, bool withArrows);
// Adds Copy and Paste (a gap after Paste).
void CreateClipboardButtons(YPresetManager& manager, YControl& parent);
// Adds Random (a gap after it): random settings mixed from the stored presets, showing
// the text "Random" with caption, else its icon; without subscribe the click is left to
// the caller.
YCaptionButton* CreateRandomButton(YPresetManager& manager, YControl& parent, bool withCaption, bool subscribe);
