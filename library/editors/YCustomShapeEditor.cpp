/*
 * Configures the inherited envelope editor window for one generator's envelope, with its own help,
 * preset type and horizontal axis. The graph editor keeps only a pointer to the axis scale, which
 * is a member here, so the constructor sets that pointer and the destructor clears it.
 */
#include "editors/YCustomShapeEditor.h"

#include "dsp/YGraphScale.h"
#include "editors/YGraphEditor.h"
#include "generators/YSignalGenerator.h"

namespace
{
constexpr const char* Help =
    "<name>Signal generator custom shape editor</name> controls the custom shape. You can edit virtually any shape "
    "that you can imagine and then blend it with the standard shapes, the step sequencer etc.";
// The quarters of the period read 1.00 to 5.00.
constexpr double FirstQuarter = 1.0;
// Four quarters have five borders, so the axis ends at 5 and not at 4.
constexpr double PastLastQuarter = 5.0;
} // namespace

YCustomShapeEditor::YCustomShapeEditor(YControl* owner, YSignalGenerator& generator_)
    : YEnvelopeEditorWindow(owner, YString("SignalGenerator_EnvelopeEditor"), YString("Edit the signal shape"),
                            generator_.Envelope),
      generator(generator_)
{
    SetHelp(YString(Help));
    GetPresets().SetTarget(&GetGraph(), YString(PresetType), this, YString());
    YGraphEditor* editor = GetEditor();
    editor->ScaleX = &quarterScale;
    editor->SetXValueTextCallback(&YGraphEditor::ValueOnly<&FormatValueTwoDecimals>);
    editor->RangeX = YGraphEditor::AxisRange{FirstQuarter, PastLastQuarter};
}

YCustomShapeEditor::~YCustomShapeEditor()
{
    // The graph editor outlives the scale it points at.
    GetEditor()->ScaleX = nullptr;
}
