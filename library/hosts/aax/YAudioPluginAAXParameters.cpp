// The host's view of the parameters: the AAX parameter objects ("MasterBypassID" and one
// per host row, identified by the row's index in decimal), the value, text and name
// queries, host values, and the plug-in's automation sent to the host.

#include "hosts/aax/YAudioPluginAAXAdapter.h"

#include "core/YBuffer.h"
#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "hosts/YHostPluginAccess.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr const char* MasterBypassID = "MasterBypassID";
constexpr int32_t NameLength = 32;

const AAX_CBinaryTaperDelegate BypassTaper;
const AAX_CBinaryDisplayDelegate BypassDisplay("bypass", "on");
const AAX_CLinearTaperDelegate<float> RowTaper(0.0f, 1.0f);
const AAX_CNumberDisplayDelegate<float> RowDisplay(3);

// The decimal identifier of a host index.
struct RowId
{
    explicit RowId(int32_t index) { std::snprintf(text, sizeof(text), "%d", index); }
    char text[12];
};

std::string Narrow(const YString& text)
{
    YBuffer bytes;
    text.ToNarrow(bytes, false);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
}

double Clamp01(double value)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

} // namespace

bool YAudioPluginAAXAdapter::IsMasterBypass(AAX_CParamID id)
{
    return id && std::strcmp(id, MasterBypassID) == 0;
}

int32_t YAudioPluginAAXAdapter::HostIndexOf(AAX_CParamID id)
{
    if (!id)
        return -1;
    while (std::isspace(static_cast<unsigned char>(*id)))
        ++id;
    const bool negative = *id == '-';
    if (*id == '+' || *id == '-')
        ++id;
    if (!std::isdigit(static_cast<unsigned char>(*id)))
        return -1;
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*id)) && value <= INT32_MAX; ++id)
        value = value * 10 + (*id - '0');
    return negative || value > INT32_MAX ? -1 : int32_t(value);
}

int32_t YAudioPluginAAXAdapter::RowIndexOf(AAX_CParamID id) const
{
    const int32_t index = HostIndexOf(id);
    return index < registeredRows ? index : -1;
}

double YAudioPluginAAXAdapter::TryReadNormalized(int32_t hostIndex)
{
    return TryReadHostRow(
        GetPlugin(), hostIndex, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetNormalized(); },
        0.0);
}

YString YAudioPluginAAXAdapter::TryReadName(int32_t hostIndex)
{
    YAudioPlugin* plugin = GetPlugin();
    return TryReadHostRow(
        plugin, hostIndex,
        [plugin, hostIndex](YHostParameter&, YParameterBase&) { return plugin->GetHostParameterName(hostIndex, false); },
        YString());
}

void YAudioPluginAAXAdapter::RegisterParameters()
{
    auto* bypass = new AAX_CParameter<bool>(MasterBypassID, "Master Bypass", false, BypassTaper, BypassDisplay, true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mParameterManager.AddParameter(bypass, AutomationDelegate());

    YAudioPlugin* plugin = GetPlugin();
    int32_t n = 0;
    {
        YScopedLock lock(plugin->GetParameterLock());
        n = plugin->GetHostParameterCount();
    }
    for (int32_t i = 0; i < n; ++i)
    {
        std::string name = Narrow(TryReadHostRow(
            plugin, i, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetDisplayName(true); },
            YString()));
        if (name.size() > size_t(NameLength))
            name.resize(size_t(NameLength));
        const double value = TryReadNormalized(i);
        const int32_t steps = TryReadHostRow(
            plugin, i, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetStepCount(); }, 0);
        auto* row = new AAX_CParameter<float>(RowId(i).text, name.c_str(), float(value), RowTaper, RowDisplay, true);
        if (steps > 0)
        {
            row->SetNumberOfSteps(steps);
            row->SetType(AAX_eParameterType_Discrete);
        }
        mParameterManager.AddParameter(row, AutomationDelegate());
    }
    registeredRows = n;
    hostValues.Resize(n);
}

template <class OnBypass, class OnRow>
AAX_Result YAudioPluginAAXAdapter::AnswerForParameter(const char* entryName, AAX_CParamID id, OnBypass&& onBypass,
                                                      OnRow&& onRow)
{
    return RunGuarded(
        entryName,
        [&]() -> AAX_Result {
            if (IsMasterBypass(id))
                return onBypass();
            const int32_t index = RowIndexOf(id);
            if (index < 0)
                return AAX_ERROR_INVALID_PARAMETER_ID;
            onRow(index);
            return AAX_SUCCESS;
        },
        AAX_Result(AAX_ERROR_NULL_OBJECT));
}

// --- Queries ---

AAX_Result YAudioPluginAAXAdapter::GetParameterName(AAX_CParamID id, AAX_IString* name)
{
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::GetParameterName", id,
        [&] {
            name->Set("Master Bypass");
            return AAX_Result(AAX_SUCCESS);
        },
        [&](int32_t index) { name->Set(Narrow(TryReadName(index).Abbreviate(NameLength)).c_str()); });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length)
{
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::GetParameterNameOfLength", id,
        [&] {
            name->Set(length >= 13 ? "Master Bypass" : length >= 8 ? "Mast Byp" : length >= 6 ? "MstByp" : "MByp");
            return AAX_Result(AAX_SUCCESS);
        },
        [&](int32_t index) { name->Set(length < 1 ? "" : Narrow(TryReadName(index).Abbreviate(length)).c_str()); });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value)
{
    *value = 0.0;
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::GetParameterDefaultNormalizedValue", id, [] { return AAX_Result(AAX_SUCCESS); },
        [&](int32_t index) {
            // The fresh instance's value, so that a host's reset restores a fresh instance.
            const double declared = TryReadHostRow(
                GetPlugin(), index,
                [](YHostParameter&, YParameterBase& parameter) { return parameter.GetDefaultNormalized(); }, 0.0);
            *value = GetFreshValue(index, declared);
        });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                               int32_t maxLength)
{
    const auto show = [&](const std::string& shown) { text->Set(AAX_CutText(shown, maxLength).c_str()); };
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::GetParameterStringFromValue", id,
        [&] {
            show(value == 0.0 || std::isnan(value) ? "Off" : maxLength >= 8 ? "Bypassed" : "Byp");
            return AAX_Result(AAX_SUCCESS);
        },
        [&](int32_t index) {
            show(Narrow(TryReadHostRow(
                GetPlugin(), index,
                [value](YHostParameter&, YParameterBase& parameter) { return parameter.NormalizedToText(value); },
                YString())));
        });
}

AAX_Result YAudioPluginAAXAdapter::GetParameterNormalizedValue(AAX_CParamID id, double* value)
{
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::GetParameterNormalizedValue", id,
        [&] { return AAX_CEffectParameters::GetParameterNormalizedValue(id, value); },
        [&](int32_t index) { *value = hostValues.Find(index, TryReadNormalized(index)); });
}

// --- Host values ---

AAX_Result YAudioPluginAAXAdapter::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::SetParameterNormalizedValue", id,
        [&] {
            GetPlugin()->SetBypass(value >= 0.5);
            return AAX_Result(AAX_SUCCESS);
        },
        [&](int32_t index) {
            if (AAX_IParameter* parameter = mParameterManager.GetParameterByID(RowId(index).text))
                parameter->SetValueWithFloat(float(value));
            hostValues.Set(*GetPlugin(), index, Clamp01(value));
        });
}

AAX_Result YAudioPluginAAXAdapter::SetParameterNormalizedRelative(AAX_CParamID id, double change)
{
    return AnswerForParameter(
        "YAudioPluginAAXAdapter::SetParameterNormalizedRelative", id, [] { return AAX_Result(AAX_SUCCESS); },
        [&](int32_t index) {
            AAX_IParameter* parameter = mParameterManager.GetParameterByID(RowId(index).text);
            // While the table is busy the change starts from the value the host last knew.
            double current = parameter ? parameter->GetNormalizedValue() : 0.0;
            current = TryReadHostRow(
                GetPlugin(), index, [](YHostParameter&, YParameterBase& row) { return row.GetNormalized(); }, current);
            const double x = Clamp01(hostValues.Find(index, current) + change);
            hostValues.Set(*GetPlugin(), index, x);
            if (parameter)
                parameter->SetValueWithFloat(float(x));
        });
}

AAX_Result YAudioPluginAAXAdapter::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                  AAX_EUpdateSource source)
{
    const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
    if (result != AAX_SUCCESS)
        return result;
    YAudioPlugin* plugin = GetPlugin();
    // The echo of the plug-in's own automation is not applied again.
    if (!plugin || plugin->GetAutomationSuspend().load() >= 1)
        return AAX_SUCCESS;
    RunGuarded("YAudioPluginAAXAdapter::UpdateParameterNormalizedValue", [&] {
        const double x = Clamp01(value);
        if (IsMasterBypass(id))
        {
            plugin->SetBypass(x >= 0.5);
            return;
        }
        const int32_t index = RowIndexOf(id);
        if (index < 0)
            return;
        // The table is read under the lock that a rebuild or a state load takes; while
        // they hold it the value waits for the next block.
        hostValues.Offer(index, x, [&] {
            YTryLock lock(&plugin->GetParameterLock());
            if (!lock.IsHeld())
                return false;
            YParameterBase* parameter =
                index < plugin->GetHostRowCount() ? plugin->GetHostRow(index)->GetParameter() : nullptr;
            if (parameter && parameter->SetNormalized(x))
                parameter->NotifyChanged(x);
            return true;
        });
    });
    return result;
}

// --- Automation to the host ---

void YAudioPluginAAXAdapter::BeginAutomation(int32_t hostIndex)
{
    TouchParameter(RowId(hostIndex).text);
}

void YAudioPluginAAXAdapter::SendAutomationValue(int32_t hostIndex, double normalized)
{
    // The base's setter: the AAX object asks the host, which records the automation.
    AAX_CEffectParameters::SetParameterNormalizedValue(RowId(hostIndex).text, normalized);
}

void YAudioPluginAAXAdapter::EndAutomation(int32_t hostIndex)
{
    ReleaseParameter(RowId(hostIndex).text);
}

void YAudioPluginAAXAdapter::SendBypassAutomation(int32_t state)
{
    std::atomic<int32_t>& suspend = GetPlugin()->GetAutomationSuspend();
    ++suspend;
    RunGuarded("YAudioPluginAAXAdapter::SendBypassAutomation", [&] {
        AAX_CEffectParameters::SetParameterNormalizedValue(MasterBypassID, (state & 0xFF) != 0 ? 1.0 : 0.0);
    });
    if (--suspend < 0)
        suspend.store(0);
}
