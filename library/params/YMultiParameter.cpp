#include "params/YMultiParameter.h"

#include "core/YHashedString.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterSetup.h"
#include "params/YValueModeExpression.h"

#include <algorithm>
#include <cmath>

namespace
{
const YString NoText;

// A draw of the shared random sequence as a fraction of 2^32; the largest draw counts as 0.
double DrawFraction()
{
    const uint32_t draw = YSharedRandom::Draw();
    return draw == 0xFFFFFFFFu ? 0.0 : draw / 4294967296.0;
}
}

void YIndexList::RemoveAt(int32_t index, bool shrink)
{
    const int32_t count = GetCount();
    if (index < 0 || index >= count)
        throw YException(YString(), YString("Index out of range."), 0);
    (*this)[index] = (*this)[count - 1];
    DropTail(count - 1);
    if (shrink)
        ShrinkWellUnderCapacity();
}


YMultiParameter::ValueObject::ValueObject(const YValueRef<double>& holder, double min, double max,
                                          YMultiParameter& owner)
    : YValueParameter(holder, min, max), multiParameter(owner)
{
}

bool YMultiParameter::ValueObject::ParseText(const YString& text)
{
    const double d = NormalizedToValue(TextToNormalized(text));
    if (std::fabs(GetValue() - d) < 1e-10)
        return false;
    value.Set(d);
    Clamp();
    return true;
}

YString YMultiParameter::ValueObject::NormalizedToText(double normalized) const
{
    return multiParameter.ValueToText(normalized);
}

double YMultiParameter::ValueObject::TextToNormalized(const YString& text) const
{
    return multiParameter.TextToValue(text);
}

YMultiParameter::ValueParameter::ValueParameter(YMultiParameter& owner)
    : YNumericParameterOf<ValueObject>(0.5, 0.0, 1.0, owner), multiParameter(owner)
{
}

YString YMultiParameter::ValueParameter::GetHelp() const
{
    return multiParameter.GetHelp();
}

bool YMultiParameter::ValueParameter::SetNormalized(double normalized)
{
    ValueObject& object = GetValue();
    if (std::fabs(object.GetValue() - normalized) < 1e-8)
        return false;
    // Without a "Switch time" a switch follows the value at once; a trigger never does:
    // the next block starts its one-slice pulse from the value.
    if (!(multiParameter.switchTime.GetValue().GetValue() > 1e-10) && multiParameter.Mode != Trigger)
        multiParameter.SetSwitchPosition(normalized);
    const bool changed = object.GetValueRef().Change(object.NormalizedToValue(normalized));
    object.Clamp();
    PostValueChanged();
    return changed;
}

double YMultiParameter::ValueParameter::GetNormalized() const
{
    const double x = GetValue().GetNormalized();
    const int32_t steps = GetStepCount();
    return steps >= 3 ? std::nearbyint(x * (steps - 1)) / (steps - 1) : x;
}

int32_t YMultiParameter::ValueParameter::GetStepCount() const
{
    const YMultiParameter& m = multiParameter;
    if (m.Mode == Switch || m.Mode == Trigger)
        return 2;
    if (m.Mode == Banks && m.GUIEditorMode >= FirstListEditorMode && m.GUIEditorMode <= LastListEditorMode)
        return m.bankCount + (m.CyclicMode ? 1 : 0);
    if (m.StepsAreOff())
        return 0;
    const int32_t n = m.GetStepCountValue();
    return n >= 3 ? n : 0;
}

bool YMultiParameter::ValueParameter::HasHostName() const
{
    return !multiParameter.Name.IsEmpty();
}

YString YMultiParameter::ValueParameter::GetHostName(bool signatureForm) const
{
    const YString& name = multiParameter.Name;
    const YString& group = multiParameter.Group;
    if (name.IsEmpty())
        return YString();
    if (signatureForm)
        return group.IsEmpty() ? name : group + YTextView(" -> ") + name;
    if (name[0] == u'*')
        return YString();
    if (group.IsEmpty())
        return name;
    return name + YTextView(" (") + group + YTextView(")");
}

YMultiParameter::YMultiParameter(YMultiParameterOwner* owner)
    : YParameterTargetList(owner), value(*this), speed(0.0, 0.0, 10.0), switchTime(0.0, 0.0, 60.0),
      stepCount(1, 1, 1000)
{
    Reset();
    enabled.ValueChangedAsync.Subscribe(this, &YMultiParameter::OnAsyncChanged);
    visible.ValueChangedAsync.Subscribe(this, &YMultiParameter::OnAsyncChanged);
    value.ValueChangedAsync.Subscribe(this, &YMultiParameter::OnAsyncChanged);
    enabled.ValueChanged.Subscribe(this, &YMultiParameter::OnActivityChanged);
    value.ValueChanged.Subscribe(this, &YMultiParameter::OnValueChanged);
}

YMultiParameter::~YMultiParameter()
{
    YEventArgs going;
    OnDestroy.ExecuteImmediately(going);
    RemoveFromAllEvents();
}

void YMultiParameter::OnValueChanged(YParameterEventArgs& /*args*/)
{
    UpdateOnChange();
}

void YMultiParameter::OnActivityChanged(YParameterEventArgs& /*args*/)
{
    if (GetOwner())
        GetOwner()->UpdateMultiParameterActivity();
}

void YMultiParameter::OnAsyncChanged(YParameterEventArgs& /*args*/)
{
    UpdateControls();
}

void YMultiParameter::SetupOwnParameters()
{
    const YString hidden = YString::Literal("~");
    SetupSwitchParameter(enabled, nullptr, YString::Literal("Enabled"), hidden, YString(), true, 0, false);
    SetupSwitchParameter(visible, nullptr, YString::Literal("Visible"), hidden, YString(), true, 0, false);
    visible.SetFlag(Public, false);

    ValueObject& object = value.GetValue();
    object.SetRange(0.0, 1.0);
    object.SetDefault(0.5);
    object.SetValue(0.5);
    SetupNumericParameter(value, nullptr, YString::Literal("Value"), hidden, YString());
    SetOrigin(0.0);
    UpdateValueNames();

    for (YTimeParameter<>* time : {&speed, &switchTime})
    {
        time->GetValue().SetDefault(0.0);
        time->GetValue().SetValue(0.0);
    }
    speed.GetValue().SetRange(0.0, 10.0);
    switchTime.GetValue().SetRange(0.0, 60.0);
    SetupNumericParameter(speed, nullptr, YString::Literal("Speed"), hidden, YString());
    SetupNumericParameter(switchTime, nullptr, YString::Literal("Switch time"), hidden, YString());
    speed.ValueChanged.SubscribeUnique(this, &YMultiParameter::OnActivityChanged);
    switchTime.ValueChanged.SubscribeUnique(this, &YMultiParameter::OnActivityChanged);

    stepCount.GetValue().SetRange(1, 1000);
    SetupIntParameter(stepCount, nullptr, YString::Literal("Step count"), hidden, YString(), 1);
}

void YMultiParameter::Reset()
{
    {
        YScopedLock list(GetListLock());
        ClearTargets();
    }
    SetupOwnParameters();
    appliedValue.store(0.5, std::memory_order_relaxed);
    Mode = Normal;
    Randomizer = false;
    ActLikeRandomizer = false;
    XYPad4Banks = false;
    XYRatioPower = 3.0;
    BankValuePower = 1.0;
    SetSuspended(false);
    ValueMode = Percents;
    MinIsOff = MaxIsOff = OriginIsOff = false;
    ResetRuntimeState();
    ResetBanks();
    Name.Clear();
    Group.Clear();
    Info.Clear();
    GUIEditorMode = 0;
    GUIPanelType = 0;
    GUISameRow = GUISeparateCollapse = GUICollapsed = false;
    GUIResizable = true;
    GUIResizableY = false;
    GUIShowName = true;
    GUIAllowSteppedContinous = false;
    GUIFineControl = false;
    GUIAdvanced = false;
    PresetLock = nullptr;
    GUIRandomizable = true;
    MachineLearningEnable = true;
    GUIFuncDisabled = false;
    Storable = StorableInPresets = true;
    ControlsMPs = false;
    GenerateDoc = true;
    GUIColor = GUIGroupColor = NoColor;
    GUISelectedTab = 0;
    UpdateValueSteps();
}

void YMultiParameter::ResetRuntimeState()
{
    switchActive.store(false, std::memory_order_relaxed);
    switchPosition.store(0.0, std::memory_order_relaxed);
    switchDirection.store(0.0, std::memory_order_relaxed);
    triggerPreviousValue.store(0.0, std::memory_order_relaxed);
}

void YMultiParameter::UpdateValueNames()
{
    YString name = YString::Literal("Param ");
    name.Append(YString::FromInt(index + 1));
    value.SetIdentifier(name);
    value.SetDisplayName(name);
}

void YMultiParameter::UpdateValueSteps()
{
    ValueObject& object = value.GetValue();
    double small = (object.GetMax() - object.GetMin()) * (GUIFineControl ? 2.5e-5 : 2.5e-4);
    if (!(small > 0))
        small = 1.0;
    object.SetSteps(small, small * 10);
    object.SetSnapCount(StepsAreOff() ? 0 : GetStepCountValue());
}

bool YMultiParameter::StepsAreOff() const
{
    return GUIAllowSteppedContinous && GetOwner() && GetOwner()->IsContinuousControl();
}

double YMultiParameter::ApplySteps(double x, bool* stepped) const
{
    if (stepped)
        *stepped = false;
    if (StepsAreOff())
        return x;
    const int32_t n = GetStepCountValue();
    if (n < 2)
        return x;
    if (stepped)
        *stepped = true;
    return std::nearbyint(x * (n - 1)) / (n - 1);
}

void YMultiParameter::SetBankCount(int32_t count)
{
    bankCount = std::clamp(count, 1, MaxBankCount);
    ResizeBanks();
}

const YString& YMultiParameter::GetBankName(int32_t bank) const
{
    if (bankNames.GetCount() == 0)
        return NoText;
    const int32_t n = bankNames.GetCount();
    return bankNames[((bank % n) + n) % n];
}

void YMultiParameter::ResetBanks()
{
    bankNames.Free();
    bankCaptions.Free();
    bankCount = 4;
    ResizeBanks();
    CyclicMode = false;
}

void YMultiParameter::ResizeBanks()
{
    for (YStringArray* list : {&bankNames, &bankCaptions})
    {
        if (list->GetCount() > bankCount)
            list->SetCapacity(bankCount);
        while (list->GetCount() < bankCount)
            list->Add(YString());
    }
}

double YMultiParameter::BankValue(const double* bankValues, bool interpolate, int32_t lower, double fraction,
                                  int32_t nearest) const
{
    if (interpolate && GUIAllowSteppedContinous && !(GetOwner() && GetOwner()->IsContinuousControl()) &&
        GetStepCountValue() < 2)
        interpolate = false;
    double v;
    if (interpolate)
    {
        const double a = bankValues[CyclicMode ? lower % bankCount : lower];
        const double b = bankValues[CyclicMode ? (lower + 1) % bankCount : lower + 1];
        v = a + (b - a) * fraction;
    }
    else
    {
        v = bankValues[CyclicMode ? nearest % bankCount : nearest];
    }
    if (BankValuePower != 1.0)
        v = std::pow(v, BankValuePower);
    // A power from a tree may be anything: the result stays a normalised value.
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

double YMultiParameter::BankValueAt(const double* bankValues, bool interpolate, double position) const
{
    // The position is held to 0..1 so that no bank outside the count is ever read.
    if (!(position > 0))
        position = 0;
    if (position > 1)
        position = 1;
    const double o = position * GetBankSpan();
    const double lower = std::trunc(o);
    return BankValue(bankValues, interpolate, static_cast<int32_t>(lower), o - lower,
                     static_cast<int32_t>(std::nearbyint(o)));
}

bool YMultiParameter::AddDependent(int32_t dependent)
{
    std::lock_guard<std::mutex> lock(dependentsLock);
    for (int32_t existing : dependents)
        if (existing == dependent)
            return false;
    dependents.Add(dependent);
    return true;
}

bool YMultiParameter::RemoveDependent(int32_t dependent)
{
    std::lock_guard<std::mutex> lock(dependentsLock);
    for (int32_t i = 0; i < dependents.GetCount(); ++i)
        if (dependents[i] == dependent)
        {
            dependents.RemoveAt(i, true);
            return true;
        }
    return false;
}

void YMultiParameter::ClearDependents()
{
    std::lock_guard<std::mutex> lock(dependentsLock);
    dependents.Free();
}

int32_t YMultiParameter::GetDependentCount() const
{
    std::lock_guard<std::mutex> lock(dependentsLock);
    return dependents.GetCount();
}

YString YMultiParameter::GetGroupDisplayName() const
{
    for (int32_t i = 0; i < Group.GetLength(); ++i)
        if (Group[i] == u'#')
            return Group.Mid(i + 1, Group.GetLength());
    return Group;
}

bool YMultiParameter::IsInUse() const
{
    if (GUIEditorMode == SpacerEditorMode || Mode == Meter || !Name.IsEmpty() || GetDependentCount() != 0)
        return true;
    return HasEnabledTarget();
}

bool YMultiParameter::IsContinuous() const
{
    if (Mode == Switch || Mode == Trigger)
        return false;
    return !(Mode == Banks && GUIEditorMode >= FirstListEditorMode && GUIEditorMode <= LastListEditorMode);
}

void YMultiParameter::SyncRuntimeState()
{
    const double p = value.GetProcessing();
    appliedValue.store(p, std::memory_order_relaxed);
    switchActive.store(false, std::memory_order_relaxed);
    switchPosition.store(p >= 0.5 ? 1.0 : 0.0, std::memory_order_relaxed);
    UpdateValueSteps();
}

void YMultiParameter::SyncFromValue()
{
    SetSuspended(false);
    SyncRuntimeState();
}

void YMultiParameter::SetValueAndProcessing(double x)
{
    ValueObject& object = value.GetValue();
    x = std::min(std::max(x, object.GetMin()), object.GetMax());
    value.GetProcessingRef().Set(x);
    object.GetValueRef().Set(x);
}

double YMultiParameter::LimitRestoredValue(double x) const
{
    const ValueObject& object = value.GetValue();
    return std::isfinite(x) ? std::min(std::max(x, object.GetMin()), object.GetMax()) : GetDefaultValue();
}

void YMultiParameter::RestoreValue(double x, bool notify)
{
    SetValueAndProcessing(LimitRestoredValue(x));
    SyncFromValue();
    if (!DrivesTargetsOnRestore())
        return;
    value.NotifyChanged(value.GetNormalized());
    Update(notify, true);
}

void YMultiParameter::Randomize(bool relative)
{
    if (!GUIRandomizable)
        return;
    double x = DrawFraction();
    if (relative)
        x = std::clamp(value.GetProcessing() + (x * 0.2 - 0.1), 0.0, 1.0);
    SetValueAndProcessing(x);
    const double p = value.GetProcessing();
    SetSuspended(false);
    appliedValue.store(p, std::memory_order_relaxed);
    switchActive.store(false, std::memory_order_relaxed);
    switchPosition.store(p >= 0.5 ? 1.0 : 0.0, std::memory_order_relaxed);
    UpdateValueSteps();
    value.SetChanged(true, false, true);
    Update(true, true);
}

void YMultiParameter::StorePresetValue(YDataNode& node, bool inPresets) const
{
    if (!(inPresets ? StorableInPresets : Storable))
        return;
    node.SetAttribute(YHashedString(YString::FromInt(index + 1)),
                      YVariant(YString::FromDouble(value.GetNormalized(), 10)));
}

void YMultiParameter::LoadPresetValue(YDataNode& node, double* values, bool inPresets)
{
    if ((PresetLock && PresetLock->load(std::memory_order_relaxed) != 0) || !(inPresets ? StorableInPresets : Storable))
        return;
    const YHashedString key(YString::FromInt(index + 1));
    if (node.HasAttribute(key))
    {
        // A preset is outside input: its number is held to 0..1 (NaN: 0) before it
        // reaches the processing value and the bank arithmetic.
        double x = node.GetAttribute().ToDouble();
        x = x > 0 ? std::min(x, 1.0) : 0.0;
        value.NotifyChanged(x);
        value.SetNormalized(x);
    }
    else
    {
        SetValueAndProcessing(GetDefaultValue());
    }
    if (values)
        values[index] = value.GetNormalized();
    if (!(Mode == Trigger && Randomizer))
        Update(false, true);
}

void YMultiParameter::StartRamp()
{
    switchActive.store(true, std::memory_order_relaxed);
    switchDirection.store(value.GetValue().GetValue() >= 0.5 ? 1.0 : -1.0, std::memory_order_relaxed);
}

YMultiParameter* YMultiParameter::Neighbour(int32_t offset) const
{
    return GetOwner() ? GetOwner()->GetMultiParameter(index + offset) : nullptr;
}
