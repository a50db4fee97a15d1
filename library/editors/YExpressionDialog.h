#pragma once

#include "dialogs/YEditDialog.h"
#include "params/YRangedValue.h"

#include <cstdint>

class YEnvelopeGraph;
class YKnob;

// The "Expression evaluator" of the envelope menu: the user types a formula in x and
// the envelope that the layer edits becomes "Number of points" points spread evenly over
// its x range, each at the formula's value held to the y range. The envelope follows
// every text and knob change, so the graph behind the dialog shows the result at once;
// a text that does not compile leaves the last curve in place. There is no Cancel: the
// points as they stand when the dialog closes remain.
class YExpressionDialog : public YEditDialog
{
public:
    static constexpr int32_t DefaultCount = 16;
    static constexpr int32_t MinCount = 2;
    static constexpr int32_t MaxCount = 256;

    // The target must outlive the dialog.
    YExpressionDialog(YControl* opener, YEnvelopeGraph& target);
    ~YExpressionDialog() override;

    // Replaces the points from the current text and count; throws "Expression couldn't be
    // parsed. Please check your syntax." (or the compiler's own message) before anything
    // changes when the text does not compile. A value that is no number becomes the
    // bottom of the y range. The change is announced after the lock is released.
    void Evaluate();

    YValueParameterEx& GetCount() { return count; }
    YKnob* GetCountKnob() const { return countKnob; }

    // The menu command: the dialog built and run modally over the opener; an exception
    // while building or running it is shown in an error box.
    static void Run(YControl* opener, YEnvelopeGraph& target);

private:
    // Text and knob changes: a text that does not compile is no error while typing.
    void EvaluateQuietly();
    void OnEdited(YControlEventArgs& args);
    void OnConfirmed(YEditDialogTextArgs& args);

    YValueParameterEx count;
    YEnvelopeGraph* target;
    YKnob* countKnob = nullptr;
};
