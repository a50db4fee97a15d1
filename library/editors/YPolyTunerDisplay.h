#pragma once

#include "editors/YPolyTunerAnalyzer.h"
#include "editors/YTuner.h"
#include "editors/YTunerSettings.h"
#include "gui/YControl.h"

#include <cstdint>

// The tuner display: the tuner settings its analysers use, whether it is a plain tuner
// (its element sets "polytuner" to 0), and the single-note tuner and poly analyser it
// shows, when it has them. The settings panel's change handlers re-apply what derives
// from the settings.
class YPolyTunerDisplay : public YControl
{
public:
    explicit YPolyTunerDisplay(YControl* parent = nullptr, const YString& identifier = YString());

    YTunerSettings Settings;
    bool PlainTuner = false;

    // The analysers shown; either may be absent.
    void SetAnalyzers(YTuner* tuner, YPolyTunerAnalyzer* polyAnalyzer);
    YTuner* GetTuner() const { return tuner; }
    YPolyTunerAnalyzer* GetPolyAnalyzer() const { return polyAnalyzer; }

    // Repaints only while the tuner runs: the single-note tuner, which every display holds
    // and whose switch decides (the poly tuner's switch only says what is fed).
    void Actualise() override;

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
    YTuner* tuner = nullptr;
    YPolyTunerAnalyzer* polyAnalyzer = nullptr;
};
