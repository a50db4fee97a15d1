/*
 * Passes a parameter's events on to the plug-in whose table holds the row, identified by the row's
 * index and, except for touches, with the current normalized value.
 */
#include "plugin/YHostParameter.h"

#include "params/YParameter.h"
#include "plugin/YAudioPluginBase.h"

// The row needs its index first, because the handlers send it with each event.
void YHostParameter::Subscribe(bool withInterface)
{
    parameter->ValueEdited.Subscribe(this, &YHostParameter::OnEdited);
    parameter->Touched.Subscribe(this, &YHostParameter::OnTouched);
    if (withInterface)
        parameter->ResendRequested.Subscribe(this, &YHostParameter::OnResendRequested);
    // A sub-plug-in's row still reports edits and touches, but does not make this plug-in apply
    // the value.
    if (!fromSubPlugin)
        parameter->ApplyRequested.Subscribe(this, &YHostParameter::OnApplyRequested);
}

void YHostParameter::OnEdited(YParameterEventArgs&)
{
    plugin->ParameterChanged(index, parameter->GetNormalized());
}

void YHostParameter::OnTouched(YParameterTouchArgs& args)
{
    plugin->TouchParameterAutomation(index, args);
}

void YHostParameter::OnResendRequested(YParameterEventArgs&)
{
    plugin->ReportParameterValue(index, parameter->GetNormalized());
}

void YHostParameter::OnApplyRequested(YParameterEventArgs&)
{
    plugin->ApplyEditedValue(index, parameter->GetNormalized());
}
