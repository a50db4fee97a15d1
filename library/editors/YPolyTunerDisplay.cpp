#include "editors/YPolyTunerDisplay.h"

YPolyTunerDisplay::YPolyTunerDisplay(YControl* parent, const YString& identifier) : YControl(parent, identifier) {}

void YPolyTunerDisplay::SetAnalyzers(YTuner* newTuner, YPolyTunerAnalyzer* newPolyAnalyzer)
{
    tuner = newTuner;
    polyAnalyzer = newPolyAnalyzer;
}

void YPolyTunerDisplay::Actualise()
{
    if (Settings.TunerEnabled)
        Invalidate();
}

void YPolyTunerDisplay::OnDetectionChanged()
{
    if (tuner)
        tuner->ApplyDetectionSettings();
}

void YPolyTunerDisplay::OnHighAccuracyChanged()
{
    if (tuner)
        tuner->SetSampleRate(tuner->GetSampleRate());
}

void YPolyTunerDisplay::OnPolyTunerNotesChanged()
{
    if (polyAnalyzer)
        polyAnalyzer->UpdateTargetFrequencies();
}

void YPolyTunerDisplay::OnTunerSettingsChanged()
{
    OnDetectionChanged();
    OnHighAccuracyChanged();
    OnPolyTunerNotesChanged();
}
