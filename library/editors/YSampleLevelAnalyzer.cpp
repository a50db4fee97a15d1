#include "editors/YSampleLevelAnalyzer.h"

#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "controls/YKnob.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "data/YEnvelope.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YFileDialogs.h"
#include "dialogs/YStandardDialogs.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr const char* Title = "Convert audio level into graph";
constexpr int32_t SmallCaption = 1;
constexpr uint8_t LabelBefore = 255;
constexpr uint8_t LabelAfter = 1;
constexpr int32_t MarkColour = 2;
constexpr float MarkAlpha = 0.9f;
// The finest step of the time axis; longer samples get longer steps, as many as fit.
constexpr double TimeStep = 0.1;

YControl* DesktopOf(YControl* opener)
{
    return opener && opener->GetModule() ? opener->GetModule()->GetDesktopControl() : nullptr;
}

bool HasUsableRate(const YSampleBuffer& sample)
{
    const double rate = sample.GetSampleRate();
    return std::isfinite(rate) && rate > 0.0;
}

bool IsLoaded(const YSampleBuffer& sample) { return sample.GetChannelCount() >= 1 && sample.GetLength() >= 1; }

// The frame of a time, held to the sample.
int32_t FrameAt(double seconds, double rate, int32_t length)
{
    const double frame = std::nearbyint(seconds * rate);
    if (!(frame > 0.0))
        return 0;
    return frame >= double(length - 1) ? length - 1 : int32_t(frame);
}
} // namespace

YSampleLevelAnalyzer::YSampleLevelAnalyzer(YControl* opener, YEnvelopeGraph& target_)
    : YControl(DesktopOf(opener), YString("SampleLevelAnalyzer")), target(&target_),
      detail(YValueRef<double>(0.01), 0.0001, 1.0)
{
    if (YEditDialog::CanOpenWindow(opener))
        CreateWindow(opener, YString(Title), false, YPoint{0, 0}, 0, 0, false);
    else
        SetCaption(YString(Title));
    detail.SetName(YString("value"));
    detail.SetSteps(0.000249975, 0.00249975);
    scaleX.SetTimeRange(0.0, 0.0, TimeStep);
    scaleY.SetPercentRange(0, 100, 20);

    AddCloseButton(*this);
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    auto* load = new YButton(this, YString("File"), YItemContentRef::MakeText(YString("Load file")),
                             YEventHandler<YControlPointArgs>::Make(this, &YSampleLevelAnalyzer::OnLoadFile));
    load->SetHelp(YString("<name>Load file</name> button lets you select an audio file to analyse."));
    row.Append(*load);
    detailKnob = AddKnob(*this, YItemContentRef::MakeText(YString("Detail")), YString("Detail"), &detail, false);
    detailKnob->SetHelp(YString(
        "<name>Detail</name> controls how the time interval represented by one point. Lower this value to create "
        "more points hence more accurate curve at the expense of higher CPU requirements when using the graph. Too "
        "many points may also produce too erratic results. Increase this value to get a smoother graph."));
    detailKnob->OnChange.Subscribe(this, &YSampleLevelAnalyzer::OnDetailChanged);

    editor = new YGraphEditor(this, YString("Sample"));
    editor->SetCaption(YString("Sample"), SmallCaption);
    editor->SetVisible(false);
    SetupMark(startMark, StartTime, "Start", true);
    SetupMark(endMark, EndTime, "End", false);
    editor->AddGraph(&sampleGraph, true);
    editor->SetMinClientSize(250, 150);
    editor->SetXValueTextCallback(&YGraphEditor::MillisecondsValueText);
    editor->ScaleX = &scaleX;
    editor->ScaleY = &scaleY;
    editor->RangeY = {-1.0, 1.0};
    editor->OnBeforePaint.Subscribe(this, &YSampleLevelAnalyzer::OnBeforePaint);
    SetClientLayoutControl(editor);
    editor->SetHelp(YString("<name>Sample graph</name> shows the analyzed sample and contains a position marks which "
                            "control the portion of the audio to be analyzed."));
}

// The layers leave the editor as they go, before the control tree (and the editor).
YSampleLevelAnalyzer::~YSampleLevelAnalyzer() = default;

void YSampleLevelAnalyzer::SetupMark(YParameterDisplayItem& mark, double& time, const char* caption, bool labelAfter)
{
    mark.SetColorIndex(MarkColour);
    mark.SetAlphaFactor(MarkAlpha);
    mark.Value = &time;
    mark.SetName(YString(caption));
    mark.LabelSide = labelAfter ? LabelAfter : LabelBefore;
    mark.LabelPosition = labelAfter ? 0.0 : 1.0;
    mark.ChangeEvent.Subscribe(this, &YSampleLevelAnalyzer::OnMarkMoved);
    editor->AddGraph(&mark, true);
}

void YSampleLevelAnalyzer::OnLoadFile(YControlPointArgs&) { LoadFile(); }

void YSampleLevelAnalyzer::OnDetailChanged(YControlEventArgs&) { Analyze(); }

void YSampleLevelAnalyzer::OnMarkMoved(YParameterDisplayItemEventArgs&) { Analyze(); }

void YSampleLevelAnalyzer::LoadFile()
{
    sample.Free();
    sampleGraph.SetSample(nullptr);
    try
    {
        if (LoadAudioFileWithDialog(this, sample, YString(Title), YString("SampleLevelAnalyzerLoad"), nullptr,
                                    YString()))
        {
            if (!HasUsableRate(sample))
            {
                const YString name = sample.GetName();
                sample.Free();
                throw YException(YString(), YFormat(YTextView("The file \"{0}\" has no valid sample rate."))
                                                .InsertArg(name.View())
                                                .GetText(),
                                 0);
            }
            fileName = sample.GetName();
            sampleGraph.SetSample(&sample);
            editor->Invalidate();
            Analyze();
        }
    }
    catch (const YException& failure)
    {
        ShowErrorBox(this, YItemContentRef::MakeText(failure.GetMessage()), YString());
    }
    UpdateSampleView();
}

void YSampleLevelAnalyzer::UpdateSampleView()
{
    const bool loaded = IsLoaded(sample) && HasUsableRate(sample);
    editor->SetVisible(loaded);
    if (loaded)
    {
        sampleGraph.SetSample(&sample);
        const double duration = sample.GetLength() / sample.GetSampleRate();
        editor->RangeX = {0.0, duration};
        for (YParameterDisplayItem* mark : {&startMark, &endMark})
        {
            mark->SetValueRange(0.0, duration, 0.0, 1.0);
            mark->DragMinimum = 0.0;
            mark->DragMaximum = duration;
        }
        FitTimeLabels();
    }
    Layout();
    UpdateLayout();
}

void YSampleLevelAnalyzer::OnBeforePaint(YControlEventArgs& /*args*/) { FitTimeLabels(); }

void YSampleLevelAnalyzer::FitTimeLabels()
{
    if (!IsLoaded(sample) || !HasUsableRate(sample))
        return;
    const double duration = sample.GetLength() / sample.GetSampleRate();
    const int32_t spacing = std::max(1, int32_t(std::lround(editor->LabelSpacingX * editor->GetScaleFactor())));
    const int32_t count = std::max(1, editor->GetPlotRect().GetWidth() / spacing);
    if (duration == fittedDuration && count == fittedCount)
        return;
    fittedDuration = duration;
    fittedCount = count;
    scaleX.SetFittingTimeRange(duration, TimeStep, count);
}

void YSampleLevelAnalyzer::Analyze()
{
    if (!IsLoaded(sample) || !HasUsableRate(sample))
        return;
    const double rate = sample.GetSampleRate();
    const int32_t length = sample.GetLength();
    const int32_t first = FrameAt(StartTime, rate, length);
    const int32_t last = FrameAt(EndTime, rate, length);
    // A block of less than one frame would never advance.
    const double blockFrames = std::nearbyint(detail.GetValue() * rate);
    const int64_t block = blockFrames >= 1.0 ? int64_t(std::min(blockFrames, double(length))) : 1;
    const YEnvelopeGraph::Range range = target->GetValueRange();
    const size_t limit = size_t(std::max(target->MaxPointCount, 0));

    // The points are made first; the lock is held only while they are swapped in.
    const float* samples = sample.GetChannel(0);
    std::vector<YEnvelope::Point> points;
    float loudest = 0.0f;
    for (int64_t t = first; t < last && points.size() < limit; t += block)
    {
        const int32_t n = int32_t(std::min<int64_t>(block, length - t));
        const float level = n >= 1 ? YVector::MaxAbs(samples + t, n) : 0.0f;
        loudest = std::max(loudest, level);
        const double x = range.X0 + double(t - first) * (range.X1 - range.X0) / double(last - first);
        points.emplace_back(x, double(level), 0.0);
    }
    const double scale = (range.Y1 - range.Y0) / std::max(double(loudest), 1e-10);
    for (YEnvelope::Point& point : points)
        point.Y = range.Y0 + point.Y * scale;

    YEnvelope& envelope = *target->GetEnvelope();
    {
        YScopedLock held(target->GetEnvelopeLock(), true, true);
        envelope.DeletePoints();
        envelope.AdvanceChangeCounter();
        envelope.ReservePoints(int32_t(points.size()));
        for (const YEnvelope::Point& point : points)
            envelope.AddPoint(point);
        envelope.SortPoints();
        envelope.UpdatePoints();
    }
    target->NotifyAllChanged();
}

void YSampleLevelAnalyzer::Run(YControl* opener, YEnvelopeGraph& target)
{
    try
    {
        YSampleLevelAnalyzer window(opener, target);
        window.ExecuteModal();
    }
    catch (const YException& failure)
    {
        ShowErrorBox(opener, YItemContentRef::MakeText(failure.GetMessage()), YString());
    }
}
