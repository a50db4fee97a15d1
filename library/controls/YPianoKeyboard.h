#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "gui/YControl.h"
#include "gui/YValueBinding.h"

#include <cstdint>
#include <vector>

class YRepeatButton;
class YZoomer;

// The piano keyboard of 128 keys, one per MIDI note number (0 is C-1, 60 C4, 69 A4), with
// the octaves labelled "C-1" to "C9" along the bottom. It marks its current note (an
// integer held in the keyboard or bound to an outside one) or, when an owner installs
// one, a set of marked keys that clicks toggle. A left click on a key picks it; the
// wheel, border buttons or a zoomer scroll a keyboard narrower than its keys.
//
// Events: OnChange when a click changed the mark set or the current note; OnPress after
// every left press, on a key or not; OnClick on release inside. GUI thread only.
class YPianoKeyboard : public YControl
{
public:
    static constexpr int32_t KeyCount = 128;
    // The width of one octave at zoom 1, in style units.
    static constexpr int32_t OctaveWidth = 112;
    static constexpr int32_t ControlTypeNoBackground = 1;
    static constexpr int32_t MaxZoom = 16;
    // Pixels scrolled per wheel notch.
    static constexpr int32_t WheelStep = 20;
    // The border buttons carry their scroll step under this key ("PIBS").
    static constexpr int32_t ScrollStepKey = 0x53424950;

    enum Kind : int32_t
    {
        FitToWidth = 0,
        BorderButtons = 1,
        WithZoomer = 2,
        WithZoomerButtons = 3
    };
    // Flag bits.
    static constexpr uint8_t FitsWidth = 4;
    static constexpr uint8_t OctaveStrip = 8;
    static constexpr uint8_t KeepNoteInView = 16;
    static constexpr uint8_t ElasticWidth = 32;

    // A key colour: the style's standard colour of the index unless the fixed colour has
    // a non-zero alpha.
    struct KeyColour
    {
        int32_t index = 0;
        YColor fixed;
    };

    YPianoKeyboard(YControl* parent, const YString& identifier, int32_t kind);

    int32_t GetCurrentNote() const { return currentNote.Get(); }
    // Takes an assignment of the current note (YValueBinding::Assign): binds it to the
    // given integer, writes the given value, or returns to the own storage. A change
    // repaints and, with scrollToNote, brings the note into view.
    void SetNoteReference(const YValueBinding<int32_t>& note, bool scrollToNote);

    // The first visible pixel of the keys at zoom 1 (the zoomer's position when there is
    // one).
    int32_t GetScrollPosition();
    // Scrolls to the position, kept where the keys still fill the width (0 when they
    // cannot); nothing but a repaint when the keys fit the width.
    void ScrollTo(int32_t position);
    // Centres the note unless it is in view.
    void ScrollToNote(int32_t note);

    uint8_t GetKeyboardFlags() const { return flags; }
    // Keeps the current note in view whenever the geometry changes.
    bool KeepsNoteInView() const { return (flags & KeepNoteInView) != 0; }
    void SetKeepNoteInView(bool on) { flags = on ? flags | KeepNoteInView : flags & ~KeepNoteInView; }
    int32_t GetZoom() const { return zoomFactor.Get(); }
    YZoomer* GetZoomer() const { return zoomer; }
    YRepeatButton* GetLeftButton() const { return leftButton; }
    YRepeatButton* GetRightButton() const { return rightButton; }
    int32_t GetHoveredKey() const { return hoveredKey; }

    // Marked and highlighted key sets, one byte per key (non-zero: in the set); an empty
    // vector removes the set. With a mark set clicks toggle its bytes instead of moving
    // the current note.
    void SetMarkSet(std::vector<uint8_t> marks) { markSet = std::move(marks); markSet.resize(markSet.empty() ? 0 : KeyCount); }
    void SetHighlightSet(std::vector<uint8_t> highlights)
    {
        highlightSet = std::move(highlights);
        highlightSet.resize(highlightSet.empty() ? 0 : KeyCount);
    }
    const std::vector<uint8_t>& GetMarkSet() const { return markSet; }
    // Texts printed per octave in place of "C-1" .. "C9", centred; empty: the default.
    void SetOctaveLabels(std::vector<YString> labels) { octaveLabels = std::move(labels); }
    void SetColours(KeyColour marked, KeyColour highlighted, KeyColour both);

    // The key whose rectangle from the last paint holds the point (control coordinates,
    // inclusive bounds); -1 for none and before the first paint.
    int32_t HitTest(int32_t x, int32_t y) const;
    const std::vector<YRect>& GetUpperRects() const { return upperRects; }
    const std::vector<YRect>& GetLowerRects() const { return lowerRects; }

    // --- YControl ---
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 1; }
    void UpdateGeometry() override;
    void PaintContents(YDrawer& drawer) override;
    void StoreHelpInfo(YDataNode& node) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    bool AcceptsFocus() override { return true; }

private:
    // The width of all keys at zoom 1 in pixels.
    int32_t GetKeysWidth();
    int32_t GetOctaveWidth();
    // The width the keys are shown in: the client area beside the buttons and above the
    // zoomer.
    int32_t GetViewWidth() const { return GetClientRect().GetWidth(); }
    // The key rectangles of the current geometry.
    void ComputeKeyRects();
    // The left edge of octave j, in pixels (fit mode: the unit position scaled).
    int32_t OctaveLeft(int32_t octave, int32_t scroll, double fit);
    int32_t EdgeAt(int32_t octave, int32_t unit, int32_t scroll, double fit);
    YColor KeyColourOf(int32_t key, YDrawer& drawer) const;
    YColor Resolve(const KeyColour& colour, YDrawer& drawer) const;
    void PaintOctaveStrip(YDrawer& drawer, int32_t octave, int32_t lastKey, YColor strip, YColor text);
    void ClickAt(int32_t x, int32_t y);
    void SetHovered(int32_t key);
    void Wheel(int32_t delta);
    // The zoomer's range for the current width and zoom, its position kept.
    void UpdateZoomerRange();
    void HandleScrollButton(YControlPointArgs& args);
    void HandleZoomIn(YControlEventArgs& args);
    void HandleZoomOut(YControlEventArgs& args);
    void HandleZoomerChange(YControlEventArgs& args);

    int32_t hoveredKey = -1;
    YZoomer* zoomer = nullptr;
    YRepeatButton* leftButton = nullptr;
    YRepeatButton* rightButton = nullptr;
    YValueBinding<int32_t> scrollPosition{0};
    YValueBinding<int32_t> currentNote{0};
    YValueBinding<int32_t> zoomFactor{1};
    std::vector<YRect> upperRects;
    std::vector<YRect> lowerRects;
    std::vector<uint8_t> markSet;
    std::vector<uint8_t> highlightSet;
    std::vector<YString> octaveLabels;
    KeyColour markedColour{2, YColor()};
    KeyColour highlightedColour{4, YColor()};
    KeyColour bothColour{3, YColor()};
    uint8_t flags = 0;
    int32_t firstOctaveNumber = -1;
};
