#pragma once

#include "data/YSampleBuffer.h"
#include "dsp/YTableScale.h"
#include "editors/YParameterDisplayItem.h"
#include "editors/YSampleGraph.h"
#include "gui/YControl.h"
#include "params/YUnitValues.h"

#include <cstdint>

class YEnvelopeGraph;
class YGraphEditor;
class YKnob;

// The window "Convert audio level into graph" of the envelope menu: the user loads an
// audio file, marks the portion to use with the Start and End marks on its waveform and
// chooses the time one point stands for ("Detail"); the envelope that the layer edits
// becomes one point per block of that length, at the block's peak level relative to the
// loudest block. The envelope is rewritten after every load, mark move and Detail step.
class YSampleLevelAnalyzer : public YControl
{
public:
    // The target must outlive the window.
    YSampleLevelAnalyzer(YControl* opener, YEnvelopeGraph& target);
    ~YSampleLevelAnalyzer() override;

    // Lets the user choose a file (window "SampleLevelAnalyzerLoad"), then analyses it. A
    // cancelled or failed load leaves no sample and the envelope as it was; a file without
    // a usable sample rate is refused with an error box.
    void LoadFile();
    // Rewrites the envelope from the first channel between the marks: one point a block
    // of Detail (at least one frame), no more than the layer's MaxPointCount. Nothing
    // without a sample of at least one frame and a sample rate above 0. The points are
    // swapped in under the envelope's lock; the change is announced after it.
    void Analyze();
    // Shows the graph while a sample is loaded and puts the axis and the marks on its
    // duration.
    void UpdateSampleView();

    YSampleBuffer& GetSample() { return sample; }
    YQuarticTimeValue& GetDetail() { return detail; }
    YGraphEditor* GetEditor() const { return editor; }
    YKnob* GetDetailKnob() const { return detailKnob; }
    YParameterDisplayItem& GetStartMark() { return startMark; }
    YParameterDisplayItem& GetEndMark() { return endMark; }
    const YString& GetFileName() const { return fileName; }
    // The mark times in seconds; a change is followed by Analyze.
    double StartTime = 0.0;
    double EndTime = 1.0;

    // The menu command: the window built and run modally over the opener; an exception
    // while building or running it is shown in an error box.
    static void Run(YControl* opener, YEnvelopeGraph& target);

private:
    void OnLoadFile(YControlPointArgs& args);
    void OnDetailChanged(YControlEventArgs& args);
    void OnMarkMoved(YParameterDisplayItemEventArgs& args);
    void SetupMark(YParameterDisplayItem& mark, double& time, const char* caption, bool labelAfter);
    void OnBeforePaint(YControlEventArgs& args);
    // Fills the time axis with steps of the sample's length that fit the plot's width
    // (refilled only when either changed).
    void FitTimeLabels();

    YEnvelopeGraph* target;
    YSampleGraph sampleGraph;
    YGraphEditor* editor = nullptr;
    YSampleBuffer sample;
    YParameterDisplayItem startMark, endMark;
    YTableScale scaleX, scaleY;
    YString fileName;
    YQuarticTimeValue detail;
    YKnob* detailKnob = nullptr;
    double fittedDuration = -1.0;
    int32_t fittedCount = 0;
};
