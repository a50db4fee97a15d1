#pragma once

#include "editors/YPolyTunerAnalyzer.h"
#include "editors/YTuner.h"
#include "editors/YTunerSettings.h"
#include "graphics/YColor.h"
#include "graphics/YFont.h"
#include "gui/YControl.h"

#include <cstdint>

class YTunerSettingsPanel;

// The tuner display: the tuner settings its analysers use, whether it is a plain tuner
// (its element sets "polytuner" to 0), and the single-note tuner and poly analyser it
// shows, when it has them. It paints the single-note view (note, cents, frequency and a
// deviation bar) or the poly view (one labelled bar per target note); a click switches
// the shown tuner on or off, a right click opens the settings panel. The settings
// panel's change handlers re-apply what derives from the settings.
class YPolyTunerDisplay : public YControl
{
public:
    // View flags.
    static constexpr uint8_t Columns = 1;       // poly bars upright, slots left to right
    static constexpr uint8_t LargeText = 2;     // "Roboto" sized from the control
    static constexpr uint8_t SmallerFonts = 4;  // "large2"/"large1" for the single-note view
    static constexpr uint8_t AutomaticView = 8; // single-note view while few strings are found

    // The deviation colours: flat, in tune (within 0.02 semitone) and sharp.
    static constexpr YColor FlatColor = YColor::FromRGBA(127, 64, 64);
    static constexpr YColor InTuneColor = YColor::FromRGBA(63, 127, 75);
    static constexpr YColor SharpColor = YColor::FromRGBA(63, 100, 127);

    explicit YPolyTunerDisplay(YControl* parent = nullptr, const YString& identifier = YString());
    ~YPolyTunerDisplay() override;

    YTunerSettings Settings;
    // The element's "polytuner" = 0: never the poly view.
    bool PlainTuner = false;
    uint8_t ViewFlags = Columns | AutomaticView;

    // The analysers shown; either may be absent.
    void SetAnalyzers(YTuner* tuner, YPolyTunerAnalyzer* polyAnalyzer);
    YTuner* GetTuner() const { return tuner; }
    YPolyTunerAnalyzer* GetPolyAnalyzer() const { return polyAnalyzer; }

    // The switch of the tuner shown: the single-note tuner's, or the poly tuner's on a
    // display that has only the poly analyser.
    bool IsTunerEnabled() const;
    void SetTunerEnabled(bool on);
    // Whether a paint now shows the poly view.
    bool ShowsPolyView() const;

    // Repaints only while the shown tuner runs.
    void Actualise() override;
    void PaintContents(YDrawer& drawer) override;
    // A left press or double click toggles the shown tuner; a right press opens the
    // settings panel (made on the first one, shown again on later ones).
    int32_t ProcessEvent(YControlEvent& event) override;
    YTunerSettingsPanel* GetSettingsPanel() const { return panel; }

    // The settings panel's change handlers, on the GUI thread.
    // The whole record changed (a preset, a paste): detection, frame size and targets.
    void OnTunerSettingsChanged();
    // Band, stabilisation or mode: the single-note detector takes them.
    void OnDetectionChanged();
    // The accuracy: the single-note frame size follows at the present rate.
    void OnHighAccuracyChanged();
    // A target note or the pitch standard: the poly tuner's target frequencies follow.
    void OnPolyTunerNotesChanged();

private:
    void PaintSingleNote(YDrawer& drawer, YColor shape);
    void PaintPoly(YDrawer& drawer, YColor shape);
    // The labels' font of the poly view with the given number of notes: the control's, or
    // the large-text face sized to a cell.
    YFont* PolyLabelFont(YDrawer& drawer, int32_t used, bool columns);
    // The large-text font of the given pixel size, or the fallback when the face cannot
    // be had.
    YFont* SizedFont(YFont& font, int32_t width, int32_t height, YFont* fallback);
    int32_t CountUsedSlots(bool foundOnly) const;
    void OnPanelDestroyed(YControlEventArgs& args);

    YTuner* tuner = nullptr;
    YPolyTunerAnalyzer* polyAnalyzer = nullptr;
    YFont noteFont;
    YFont smallFont;
    YFont labelFont;
    YTunerSettingsPanel* panel = nullptr;
};
