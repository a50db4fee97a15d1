#pragma once

#include "core/YArray.h"
#include "core/YEvent.h"
#include "core/YStringArray.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"
#include "params/YMinTextIntParameter.h"
#include "params/YNumericParameter.h"
#include "params/YMultiParameterTarget.h"
#include "params/YParameterKinds.h"
#include "params/YParameterTargetList.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class YContentListValue;
class YControl;
class YControlInterface;
class YDataNode;
class YOrderItemsTarget;
class YValueModeExpression;
struct YStoreContext;

// The list of a multiparameter's dependents: 32-bit indexes in 32-byte aligned storage.
class YIndexList : public YArray<int32_t, 0, YHeapKind::Aligned>
{
public:
    // Removes the element at the index by moving the last element into its place (the
    // order of the others is not kept); shrink lets the capacity follow the count once
    // well under it, as YArray::RemoveAt does.
    // Throws "Index out of range." for an index outside the list.
    void RemoveAt(int32_t index, bool shrink);
};

// The user's macro control: one controller value (the Value parameter, which the host
// automates as "Param n") that drives a list of parameter targets. It works in one of
// five modes and keeps the banks of Banks mode, its display settings and the runtime
// state of glides and ramps, which the plug-in core advances per block on the audio
// thread (PrepareBlock, ProcessBlock, ProcessMeter).
//
// Lock order of an update: the owner's audio lock, then the list lock, then each
// target's lock. The dependent list's lock is never held while another lock is taken.
class YMultiParameter : public YParameterTargetList
{
public:
    enum Mode : int32_t
    {
        Normal = 0,
        Switch = 1,
        Trigger = 2,
        Banks = 3,
        Meter = 4
    };
    enum ValueMode : int32_t
    {
        Percents = 0,
        SignedPercents = 1,
        ByFirstParameter = 2,
        ByBankName = 3,
        ByBankNamesWithPercents = 4,
        ByBankNameInterpolated = 5,
        ByBankNameInterpolatedLog = 6,
        ByBankNumber = 7,
        ByBankNumberAndName = 8,
        Expression = 9
    };
    // The editor modes that show a list of banks (check boxes, switchers, selectors),
    // and the spacer.
    static constexpr int32_t FirstListEditorMode = 9;
    static constexpr int32_t LastListEditorMode = 15;
    static constexpr int32_t SpacerEditorMode = 22;
    // The banks a target holds values for (and one entry after the last bank).
    static constexpr int32_t MaxBankCount = 128;
    // Grey with alpha 0: no colour (any colour with alpha 0 counts as none).
    static constexpr YColor NoColor = YColor(0x808080);

    // The value object of the Value parameter: texts through the multiparameter.
    class ValueObject : public YValueParameter
    {
    public:
        ValueObject(const YValueRef<double>& holder, double min, double max, YMultiParameter& owner);
        YString FormatValue() const override { return NormalizedToText(GetNormalized()); }
        bool ParseText(const YString& text) override;
        YString NormalizedToText(double normalized) const override;
        double TextToNormalized(const YString& text) const override;
        bool CreateHelperControl(YControl* parent) const override { return multiParameter.CreateHelperControl(parent); }

    private:
        YMultiParameter& multiParameter;
    };

    // The Value parameter: its steps, help and host name come from the multiparameter.
    class ValueParameter : public YNumericParameterOf<ValueObject>
    {
    public:
        explicit ValueParameter(YMultiParameter& owner);
        YString GetHelp() const override;
        // Ignores a change below 1e-8; without a "Switch time" the switch position
        // follows the value, except in Trigger mode, which pulses from the next block.
        bool SetNormalized(double normalized) override;
        // The value quantised to the step count when that is 3 or more.
        double GetNormalized() const override;
        int32_t GetStepCount() const override;
        YMultiParameter* GetMultiParameter() const override { return &multiParameter; }
        bool HasHostName() const override;
        // Signature form: "Group -> Name"; display form: "Name (Group)", empty for a name
        // that begins with '*'.
        YString GetHostName(bool signatureForm) const override;

    private:
        YMultiParameter& multiParameter;
    };

    explicit YMultiParameter(YMultiParameterOwner* owner);
    ~YMultiParameter() override;

    // --- Settings (stored by StoreSettings) ---
    YString Name;
    YString Group;
    YString Info;
    int32_t GUIEditorMode = 0;
    int32_t GUIPanelType = 0;
    bool GUISameRow = false;
    bool GUISeparateCollapse = false;
    bool GUICollapsed = false;
    bool GUIResizable = true;
    bool GUIResizableY = false;
    bool GUIShowName = true;
    bool GUIAllowSteppedContinous = false;
    bool GUIFineControl = false;
    bool GUIAdvanced = false;
    // The lock flag that keeps presets from changing the value while it is not 0: this
    // multiparameter's own LockFlag or another one's (locks shared by several).
    const std::atomic<int32_t>* PresetLock = nullptr;
    bool GUIRandomizable = true;
    bool MachineLearningEnable = true;
    bool GUIFuncDisabled = false;
    bool Storable = true;
    bool StorableInPresets = true;
    bool ControlsMPs = false;
    bool GenerateDoc = true;
    YColor GUIColor = NoColor;
    YColor GUIGroupColor = NoColor;
    int32_t GUISelectedTab = 0;
    int32_t ValueMode = Percents;
    bool MinIsOff = false;
    bool MaxIsOff = false;
    bool OriginIsOff = false;
    YString VMExpression;
    YString VMExpressionToValue;
    int32_t Mode = Normal;
    bool Randomizer = false;
    bool ActLikeRandomizer = false;
    bool XYPad4Banks = false;
    double XYRatioPower = 3.0;
    double BankValuePower = 1.0;
    bool CyclicMode = false;
    // This multiparameter's lock flag (an editor's lock switch sets it).
    std::atomic<int32_t> LockFlag{0};
    // The other multiparameter's value parameter of the XY pad that shows this one; none
    // when no pad does.
    YParameter* PadPartner = nullptr;

    // --- Own parameters ---
    YSwitchParameter& GetEnabled() { return enabled; }
    YSwitchParameter& GetVisible() { return visible; }
    ValueParameter& GetValue() { return value; }
    const ValueParameter& GetValue() const { return value; }
    YTimeParameter<>& GetSpeed() { return speed; }
    YTimeParameter<>& GetSwitchTime() { return switchTime; }
    YMinTextIntParameter& GetStepCountParameter() { return stepCount; }
    int32_t GetStepCountValue() const { return stepCount.GetValue().GetValue(); }
    // DefaultValue and Origin of the Value parameter.
    double GetDefaultValue() const { return value.GetValue().GetDefault(); }
    void SetDefaultValue(double x) { value.GetValue().SetDefault(x); }
    double GetOrigin() const { return value.GetValue().GetReference(); }
    void SetOrigin(double x) { value.GetValue().SetReference(x); }

    // --- Banks ---
    int32_t GetBankCount() const { return bankCount; }
    // Sets the bank count, limited to 1..128, and resizes both text lists.
    void SetBankCount(int32_t count);
    YStringArray& GetBankNames() { return bankNames; }
    YStringArray& GetBankCaptions() { return bankCaptions; }
    // The name of bank k modulo the bank count.
    const YString& GetBankName(int32_t bank) const;
    // Four banks with empty texts, not cyclic.
    void ResetBanks();
    // Both text lists get exactly the bank count entries (new ones empty).
    void ResizeBanks();
    // The span of the controller over the banks: the bank count when cyclic, else one less.
    int32_t GetBankSpan() const { return CyclicMode ? bankCount : bankCount - 1; }
    // The value of a target with the given bank values at bank position L + f (M the
    // nearest bank), before the shape: interpolated when the target interpolates and
    // the steps allow it, then raised to BankValuePower.
    double BankValue(const double* bankValues, bool interpolate, int32_t lower, double fraction, int32_t nearest) const;
    // BankValue at a normalised controller position.
    double BankValueAt(const double* bankValues, bool interpolate, double position) const;

    // --- Identity and dependents ---
    int32_t GetIndex() const { return index; }
    void SetIndex(int32_t newIndex) { index = newIndex; }
    // Names the Value parameter "Param " + (index + 1).
    void UpdateValueNames();
    // Appends a multiparameter index to the dependents unless it is there; true when added.
    bool AddDependent(int32_t dependent);
    // Removes the first occurrence of an index; true when found.
    bool RemoveDependent(int32_t dependent);
    void ClearDependents();
    int32_t GetDependentCount() const;
    YString GetGroupDisplayName() const;

    // --- Lifecycle ---
    // The settings after construction: no targets, default texts, modes and switches.
    // Index and dependents are kept.
    virtual void Reset();
    bool IsInUse() const;
    // Whether per-block work is needed: a target and a glide, a ramp, a trigger or a meter.
    bool NeedsBlockProcessing() const;
    // False in Switch and Trigger modes and for the bank list editors.
    bool IsContinuous() const;
    // Ends any glide and ramp at the current value and recomputes the value steps.
    void SyncRuntimeState();
    // SyncRuntimeState after clearing the suspension.
    void SyncFromValue();
    // A value from outside (a comparison slot, a state) as the value can hold it: clamped
    // to the range; a value that is not finite gives the default.
    double LimitRestoredValue(double x) const;
    // A value restored from a comparison slot: limited as above, made the value,
    // recorded; then, unless a randomizer trigger or a controller of multiparameters,
    // announced and pushed to the targets.
    void RestoreValue(double x, bool notify);
    // A restored or loaded value is pushed to the targets: not for a randomizer trigger
    // (it would fire) nor for a controller of multiparameters (they have their own values).
    bool DrivesTargetsOnRestore() const { return !((Mode == Trigger && Randomizer) || ControlsMPs); }
    // A random value (relative: within 0.1 of the current one), applied at once.
    void Randomize(bool relative);
    using YParameterTargetList::Randomize; // the preset target's own (does nothing)
    // Writes the normalised value under the attribute Index + 1 (10 significant digits).
    void StorePresetValue(YDataNode& node, bool inPresets) const;
    // Reads the value back (clamped to 0..1), or the default when absent; values, when
    // given, receives the normalised value at Index.
    void LoadPresetValue(YDataNode& node, double* values, bool inPresets);

    // --- Update (audio, host and editor threads) ---
    // Pushes the current value to the targets and then updates the dependents; false
    // when suspended, busy, a meter, disabled, or already running.
    bool Update(bool notify, bool immediate);
    // The block path below, and the update a value change runs on the audio thread,
    // never wait for a lock: where the owner's audio lock, the list lock, a target's lock
    // or the dependent list's lock is held elsewhere, they skip the work and the next
    // block retries it.
    // Before a block: starts a Switch/Trigger ramp when needed; true when this
    // multiparameter needs ProcessBlock in this block (also for a retry).
    bool PrepareBlock();
    // Advances ramps and glides by a slice of count samples, then updates.
    void ProcessBlock(int32_t count);
    // Meter mode: the Value follows the first enabled target's parameter.
    void ProcessMeter(int32_t count);
    // x rounded to the "Step count" positions unless the steps are switched off.
    double ApplySteps(double x, bool* stepped = nullptr) const;
    bool StepsAreOff() const;

    // Runtime state of glides and ramps (written by the audio thread).
    double GetAppliedValue() const { return appliedValue.load(std::memory_order_relaxed); }
    bool IsSwitchActive() const { return switchActive.load(std::memory_order_relaxed); }
    double GetSwitchPosition() const { return switchPosition.load(std::memory_order_relaxed); }
    void SetSwitchPosition(double x) { switchPosition.store(x, std::memory_order_relaxed); }
    double GetSwitchDirection() const { return switchDirection.load(std::memory_order_relaxed); }
    // Starts a ramp toward the value's side of 0.5 (the editor's button press).
    void StartRamp();

    // --- Targets (changed under the list lock) ---
    // Appends a new target.
    YMultiParameterTarget& AddTarget();
    YMultiParameterTarget& GetBankTarget(int32_t index) const
    {
        return static_cast<YMultiParameterTarget&>(GetTarget(index));
    }
    // Whether a target's value moves between banks: it interpolates, and its parameter is
    // no switch. A switch (two states) takes the nearest bank's value, as a target that
    // does not interpolate: a position between two banks never gives a state that neither
    // bank gives (halfway, an interpolated switch would be on).
    static bool InterpolatesBanks(YMultiParameterTarget& target);
    // A target's value at bank position L + f (M the nearest bank), shaped.
    double GetBankValue(YMultiParameterTarget& target, int32_t lower, double fraction, int32_t nearest) const;
    double GetBankValueAt(YMultiParameterTarget& target, double position) const;
    // The first target's output for a controller value (Banks mode: the value itself);
    // the list holds a target.
    double MapThroughFirstTarget(double u);
    // Range mode 0..4 of a target with Value h, Range n and MaxValue x, clamped to 0..1.
    static double MapRange(double u, bool invert, int32_t mode, double h, double n, double x);
    // The Value is applied at once when a driven parameter is (always in a randomizing
    // trigger). Answers the number of targets.
    int32_t RefreshTargets();

    // --- Host registration ---
    // Also subscribes the update to the range parameters it makes.
    bool UpdateRangeParameters() override;
    // Enters the Value, Enabled and Visible parameters (with the plug-in's details flag
    // also the timing, step and target range parameters) into the plug-in's parameter
    // table with their host identifiers and public flags.
    void RegisterParameters();

    // --- Texts ---
    YString ValueToText(double x);
    double TextToValue(const YString& text);

    // --- Editor: the controls that show this multiparameter (GUI thread) ---
    // The panel holding the controls (not owned), every control showing the value (not
    // owned, appended by the editor), the captions of the list-style controls, their
    // shared list value (owned by the first control given it) and the "Title enable
    // button" multiparameter that switches this one on and off.
    YControlInterface* Panel = nullptr;
    std::vector<YControlInterface*> Controls;
    std::vector<YItemContentRef> ListItems;
    YContentListValue* ListValue = nullptr;
    YMultiParameter* EnablingMultiParameter = nullptr;
    // The description's "hideonbypass": the controls hide while the plug-in is bypassed.
    bool HideOnBypass = false;
    // The list value of a list-style control: made over new captions on the first call
    // (the caller owns it then), the existing one afterwards.
    YContentListValue* GetListValue();
    // A list control's choice becomes the value.
    void OnListValueChanged();
    // Fills an order control from Info ("caption#colour*switch" items separated by ';',
    // then the help text from the first '<'); false, nothing done, for an empty Info.
    bool FillOrderControl(YOrderItemsTarget& control);
    // The help text (mark-up): Info, less the order items in the Order modes, a "#" key
    // looked up in the text table, line feeds as paragraphs unless it is mark-up already.
    YString GetHelp() const;
    // The editor's Switch or Trigger button; a randomizer fires through a shortcut that
    // changes the value under the processing and audio locks.
    void OnButtonPressed();
    // Enable state, visibility and list selection of every control.
    void UpdateControls();
    // Forgets the editor's controls and captions.
    void ClearGUI();
    // The frequency keyboard or the note-length entry beside the value's text entry, by
    // the unit of the displayed value; false when none was made.
    bool CreateHelperControl(YControl* window) const;
    // The helper a displayed value text asks for.
    enum class HelperKind
    {
        None,
        Frequency,
        NoteLength
    };
    static HelperKind ChooseHelper(const YString& text);
    // Run at once when the multiparameter begins to go: controls that read its settings
    // (an XY pad's exponent) let go of it.
    YEvent<YEventArgs> OnDestroy;

    // --- Store ---
    void StoreSettings(YStoreContext& context);
    // The targets as subitems of the given name; loading replaces them (deleteFirst:
    // deleting the old ones here).
    void StoreTargetList(YStoreContext& context, const YString& name, bool deleteFirst);
    // One target: its own settings, then in Banks and Meter modes its bank values.
    void StoreTarget(YMultiParameterTarget& target, YStoreContext& context);
    // The targets as "Parameter" subitems; loading holds the list lock and answers
    // RefreshTargets.
    int32_t StoreTargets(YStoreContext& context);
    // A preset of the targets: named as every preset, then the targets saved into it.
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Loads the targets under the owner's audio lock and reports the replacement log.
    bool LoadPreset(YDataNode& preset, YControl* parent) override;
    // The target pass of the plug-in's store; after a load SyncFromValue, then the value
    // pushed to the targets (DrivesTargetsOnRestore).
    void StoreParameters(YStoreContext& context);

private:
    void OnValueChanged(YParameterEventArgs& args);
    void OnRangeChanged(YParameterEventArgs& args);
    void OnActivityChanged(YParameterEventArgs& args);
    void OnAsyncChanged(YParameterEventArgs& args);
    void SetupOwnParameters();
    // Small and large steps of the Value and its cached step count.
    void UpdateValueSteps();
    // The steps of StoreSettings, in the order of the stored keys. The mode and the
    // settings of the mode; a load resets those of the other modes.
    void StoreModeSettings(YStoreContext& context);
    // The value mode, its off-ends and, in Expression mode, the expressions.
    void StoreValueMode(YStoreContext& context);
    // The switching, the steps, the speed, the default, the origin and the Value.
    void StoreValueSettings(YStoreContext& context);
    // The control's form in the editor, what it takes part in, its colours and panel.
    void StoreEditorSettings(YStoreContext& context);
    // In Banks and Meter modes the bank count and names; a load resets them otherwise.
    void StoreBanks(YStoreContext& context);
    // Sets value and processing value to x limited to the Value's range.
    void SetValueAndProcessing(double x);
    // How an update takes its locks: waiting (host and editor threads) or trying once
    // (the block path on the audio thread).
    enum class LockWait
    {
        Wait,
        TryOnly
    };
    bool RunUpdate(bool notify, bool immediate, LockWait wait);
    // The update a change of the value or of a target's range runs: on the audio thread
    // (the host's automation reaching it in a block) it only tries the locks, and one
    // held elsewhere (the UI thread reading a value text) defers it to the next block.
    void UpdateOnChange();
    // Marks the update for the block path's next block work.
    void DeferToNextBlock();
    // Tries every target's lock in list order (under the list lock) and holds those it
    // got until it goes; the target locks are recursive, so code below takes them again
    // at once.
    class TargetLockAttempt
    {
    public:
        explicit TargetLockAttempt(YParameterTargetList& list);
        ~TargetLockAttempt();
        TargetLockAttempt(const TargetLockAttempt&) = delete;
        TargetLockAttempt& operator=(const TargetLockAttempt&) = delete;
        bool AllHeld() const { return held == list.GetTargetCount(); }

    private:
        YParameterTargetList& list;
        int32_t held = 0;
    };
    // False when a lock was refused (TryOnly): a retry is then marked for the next block.
    bool UpdateDependents(LockWait wait);
    // Step 5 of an update: the Y side of an XY pad re-runs its X side.
    bool UpdateAsPadY(bool immediate, LockWait wait);
    // DriveTargets under the audio and list locks, with TryOnly also under every
    // target's lock taken up front; false when a lock was refused.
    bool DriveTargetsLocked(double l, LockWait wait);
    // The controller value an update pushes, by mode.
    double ChooseUpdateValue(bool immediate);
    void ResetRuntimeState();
    YMultiParameter* Neighbour(int32_t offset) const;
    bool IsPadX() const;
    // Step 9 of an update: the value l to every enabled target, by mode, under the
    // audio and list locks.
    void DriveTargets(double l);
    bool HasEnabledTarget() const;
    // Sets a target's parameter to v and notifies it when that changed it.
    void SetTargetParameter(YParameterTarget& target, double v);
    // Writes the values of the references of every enabled target's expression.
    void FillReferences();
    // The target's range mapping of u, with the first target's range when it asks.
    double MapThroughRange(YParameterTarget& target, double u);
    // Texts through the first target (ValueMode 2) and the user's format (ValueMode 9).
    YString FirstTargetText(double x);
    bool FirstTargetPosition(const YString& text, double& result);
    bool FirstTargetBankPosition(const YString& text, double& result);
    YString ExpressionText(double x);
    double ParseExpressionText(const YString& text);
    // ValueToText's steps: the positions shown as "Off", and the texts of Banks mode.
    bool IsOffPosition(double x) const;
    YString BankPositionText(double x, bool stepped);
    const YString& NearestBankName(double x) const;
    YString BankMixText(double x) const;
    YString InterpolatedBankText(double x, bool stepped);
    // The bank-based readings of Banks mode; false when the general rules apply.
    bool TextToBankPosition(const YString& text, double& result);

    YSwitchParameter enabled;
    YSwitchParameter visible;
    ValueParameter value;
    YTimeParameter<> speed;
    YTimeParameter<> switchTime;
    YMinTextIntParameter stepCount;

    int32_t index = 0;
    int32_t bankCount = 4;
    YStringArray bankNames;
    YStringArray bankCaptions;
    YIndexList dependents;
    mutable std::mutex dependentsLock;

    std::atomic<double> appliedValue{0.5};
    std::atomic<bool> switchActive{false};
    std::atomic<double> switchPosition{0};
    std::atomic<double> switchDirection{0};
    std::atomic<double> triggerPreviousValue{0};
    std::atomic<int32_t> textBusy{0};
    std::atomic<int32_t> parseBusy{0};
    std::atomic<int32_t> updateBusy{0};
    // Set when the audio thread skipped an update for a lock held elsewhere.
    std::atomic<bool> blockRetry{false};
    std::unique_ptr<YValueModeExpression> valueModeExpression;

    // --- Editor helpers ---
    // The list index the value selects: the bank in Banks mode, else the caption.
    int32_t ListIndexOfValue() const;
    // Whether the editor shows the multiparameter enabled / hidden.
    bool IsEnabledInEditor() const;
    bool IsHiddenInEditor() const;
    // The randomizer shortcut of OnButtonPressed.
    void FireRandomizerShortcut();
};
