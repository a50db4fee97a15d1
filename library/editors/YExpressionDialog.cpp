#include "editors/YExpressionDialog.h"

#include "controls/YEdit.h"
#include "controls/YKnob.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "data/YEnvelope.h"
#include "dialogs/YStandardDialogs.h"
#include "editors/YEnvelopeGraph.h"
#include "params/YExpression.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int32_t LargeCountStep = 10;
} // namespace

YExpressionDialog::YExpressionDialog(YControl* opener, YEnvelopeGraph& target_)
    : YEditDialog(opener, YString("GraphExpression"), YString("Expression evaluator"), YString(), false,
                  YCharFilter::AnyCharacter, false, SingleLine, false),
      count(YValueRef<int32_t>(DefaultCount), MinCount, MaxCount), target(&target_)
{
    count.SetName(YString("value"));
    count.SetSteps(1, LargeCountStep);
    OnChange.Subscribe(this, &YExpressionDialog::OnEdited);
    OnText.Subscribe(this, &YExpressionDialog::OnConfirmed);
    countKnob = AddKnob(*GetSpacer(), YItemContentRef::MakeText(YString("Number of points")), YString("Count"),
                        &count, false);
    countKnob->OnChange.Subscribe(this, &YExpressionDialog::OnEdited);
}

YExpressionDialog::~YExpressionDialog() = default;

void YExpressionDialog::Evaluate()
{
    YExpressionVariables variables;
    YExpressionVariables::Binding& x = variables.AddOwnVariable(YString("x"), 0.0);
    const YExpressionNodePtr formula = ParseExpression(GetMainEdit()->GetText(), variables);
    if (!formula)
        throw YException(YString(), YString("Expression couldn't be parsed. Please check your syntax."), 0);

    YEnvelope& envelope = *target->GetEnvelope();
    const YEnvelopeGraph::Range range = target->GetValueRange();
    const int32_t n = std::clamp(count.GetValue(), MinCount, MaxCount);
    // The points are computed first; the lock is held only while they are swapped in.
    std::vector<YEnvelope::Point> points;
    points.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
    {
        // The variable list keeps its binding in place while it does not change.
        x.Value = i * (range.X1 - range.X0) * (1.0 / (n - 1)) + range.X0;
        double y = formula->Evaluate(variables);
        y = std::isnan(y) ? range.Y0 : std::max(range.Y0, std::min(range.Y1, y));
        points.emplace_back(x.Value, y, 0.0);
    }
    {
        YScopedLock held(target->GetEnvelopeLock(), true, true);
        envelope.DeletePoints();
        envelope.AdvanceChangeCounter();
        envelope.ReservePoints(n);
        for (const YEnvelope::Point& point : points)
            envelope.AddPoint(point);
        envelope.SortPoints();
        envelope.UpdatePoints();
    }
    target->NotifyAllChanged();
}

void YExpressionDialog::EvaluateQuietly()
{
    try
    {
        Evaluate();
    }
    catch (const YException&)
    {
        // The text is still being typed: the last curve that compiled stays.
    }
}

void YExpressionDialog::OnEdited(YControlEventArgs&) { EvaluateQuietly(); }

void YExpressionDialog::OnConfirmed(YEditDialogTextArgs&) { EvaluateQuietly(); }

void YExpressionDialog::Run(YControl* opener, YEnvelopeGraph& target)
{
    try
    {
        YExpressionDialog dialog(opener, target);
        dialog.ExecuteModal();
    }
    catch (const YException& failure)
    {
        ShowErrorBox(opener, YItemContentRef::MakeText(failure.GetMessage()), YString());
    }
}
