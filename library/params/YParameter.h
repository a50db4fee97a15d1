#pragma once

#include "core/YDeferredPost.h"
#include "core/YEvent.h"
#include "core/YString.h"
#include "window/YControlEventArgs.h"

#include <atomic>
#include <cstdint>

class YControl;
class YControlInterface;
class YModulatedValue;
class YMultiParameter;
class YParameterBase;
class YParameterOwner;
class YValueObject;
struct YStoreContext;

// The argument of a parameter's events: the parameter that raised it.
struct YParameterEventArgs : YEventArgs
{
    YParameterBase* Parameter = nullptr;
    void* Reserved = nullptr;
};

// The argument of Touched: also the mouse event of the control that touched the
// parameter.
struct YParameterTouchArgs : YParameterEventArgs
{
    // The kinds of a touch, numbered as the mouse events: the left button pressed (the
    // host gesture opens) or released (it closes), the right or middle button pressed (a
    // host may show its own parameter menu) and the right button released, a click that
    // asks for the parameter menu; a handler that uses a touch sets Kind to Consumed.
    enum : int32_t
    {
        Pressed = 0,
        RightPressed = 1,
        MiddlePressed = 2,
        Released = 3,
        Clicked = 4,
        Consumed = -1
    };
    // The keys held (the control event's key-state bits).
    enum : uint8_t
    {
        KeyCtrl = 0x10,
        KeyAlt = 0x20,
        KeyShift = 0x40
    };

    const void* ControlEvent = nullptr;
    YControl* Control = nullptr; // the control that was touched
    int32_t Kind = Pressed;
    uint8_t Keys = 0;
    // The pointer in the control's window, where a host places its menu.
    int32_t X = 0;
    int32_t Y = 0;
};

// The flags of a parameter. Construction sets Public, MarksOwner, Enabled, Stored,
// KeptInPartialTrees, PanelSwitchable, Automatable, Visible, KeyTrimming, Registered and
// SectionStart.
enum YParameterFlag : uint32_t
{
    // A change, also one from the host, is applied at once instead of being scheduled
    // by the plug-in core for smoothed application.
    Immediate = 1u << 0,
    PanelPresetOnly = 1u << 1, // set up as a panel's preset list without a switch
    Public = 1u << 2,          // listed among the host-visible rows
    Hosted = 1u << 3,          // the plug-in core indexed it in its host list
    MarksOwner = 1u << 4,      // a change marks the owner as changed
    Enabled = 1u << 5,         // copied to the linked control
    Stored = 1u << 6,          // its Store writes and reads its value
    KeptInPartialTrees = 1u << 7, // also stored in trees that carry part of a state
    PanelSwitchable = 1u << 8, // cleared by the set-up of panel switches
    Automatable = 1u << 9,     // re-sent to the host by the plug-in core
    Modulatable = 1u << 10,    // has modulation settings
    AlternativeShortName = 1u << 11, // the short display name is the alternative one
    KeyKeepsLast = 1u << 12,   // store-key trimming keeps the key's last character
    KeyKeepsSecondLast = 1u << 13, // ... and its second-to-last character
    Visible = 1u << 14,        // copied to the linked control
    KeyTrimming = 1u << 15,    // a forced store key is trimmed of blanks and digits
    Registered = 1u << 16,     // offered to the plug-in's host parameter table
    Excluded = 1u << 17,       // registered, yet left out of the host parameter table
    FineStep = 1u << 18,       // a scheduled change cuts the block into fine slices
    AlwaysStored = 1u << 19,   // its owner's section store writes it even at its default
    SectionStart = 1u << 20    // a preset switch with it ends the section before it
};

// The base of every parameter: the object through which the host, the editor, the
// modulators and the multiparameters read and change one setting. Values cross it in
// normalised form (0 to 1), and it reports changes through six events:
//  - ValueChangedAsync: posted to the GUI thread's dispatcher, one pending at a time;
//  - ValueChanged: run at once by NotifyChanged, after the processing side took the value;
//  - ValueEdited: run at once for changes the user made (host automation follows);
//  - ApplyRequested: run instead of NotifyChanged for a hosted parameter without
//    immediate application (the plug-in core applies the value later);
//  - ResendRequested: run by the plug-in core when it re-sends every value;
//  - Touched: run by the linked controls with their mouse events.
// SetNormalized runs on the host's audio thread and on the GUI thread at once; values,
// flags and the owner mark are therefore atomics.
class YParameterBase : public YEventSubscriber
{
public:
    enum Type : int32_t
    {
        Numeric = 1,
        Integer = 2,
        List = 3,
        Switch = 4,
        PresetSwitch = 7
    };

    YParameterBase();
    ~YParameterBase() override;

    YEvent<YParameterEventArgs> ValueChangedAsync;
    YEvent<YParameterEventArgs> ValueChanged;
    YEvent<YParameterEventArgs> ValueEdited;
    YEvent<YParameterEventArgs> ApplyRequested;
    YEvent<YParameterEventArgs> ResendRequested;
    YEvent<YParameterTouchArgs> Touched;

    virtual int32_t GetType() const { return Numeric; }
    virtual YValueObject* GetValueObject() { return nullptr; }
    virtual YString GetHelp() const { return help; }
    // Hands a normalised value to the processing side, marks the owner and runs
    // ValueChanged.
    virtual void NotifyChanged(double normalized);
    virtual bool SetNormalized(double normalized);
    // The normalised value the processing currently uses.
    virtual double GetNormalizedProcessing() const { return GetNormalized(); }
    virtual double GetNormalized() const { return 0; }
    // Hands the edited value to the processing side.
    virtual void ApplyValue() {}
    // Records the current value as the last applied one.
    virtual void RememberValue() {}
    virtual double GetDefaultNormalized() const { return 0.5; }
    virtual int32_t GetStepCount() const { return 0; }
    virtual void Clamp() {}
    virtual void RandomizePreset() {}
    virtual void Randomize() {}
    // Scales a gain setting by a factor; false when the kind has no gain.
    virtual bool AdjustByRatio(double /*ratio*/) { return false; }
    virtual YModulatedValue* GetModulation() const { return nullptr; }
    virtual YMultiParameter* GetMultiParameter() const { return nullptr; }
    virtual YString GetDisplayName(bool /*shortForm*/) const { return YString(); }
    virtual bool HasHostName() const { return false; }
    virtual YString GetHostName(bool /*signatureForm*/) const { return YString(); }
    virtual YString GetValueText() const { return NormalizedToText(GetNormalized()); }
    virtual YString NormalizedToText(double /*normalized*/) const { return YString(); }
    virtual double TextToNormalized(const YString& text) const;
    // Saves or loads the value under the parameter's store key; forced writes a value
    // equal to its default too.
    virtual void Store(YStoreContext& /*context*/, bool /*forced*/) {}
    // Seconds over which the processing follows a change (1.7e308: none).
    virtual double GetSmoothingTime() const { return 1.7e308; }

    // Asks the global dispatcher's thread to post ValueChangedAsync (when it has a
    // subscriber and no delivery is pending), so that repeated changes before the GUI
    // timer runs cause one delivery. Lock-free and allocation-free: the audio thread
    // calls it.
    void PostValueChanged();

    bool HasFlag(uint32_t flag) const { return (flags.load(std::memory_order_relaxed) & flag) != 0; }
    void SetFlag(uint32_t flag, bool on);

    int32_t GetHostIdentifier() const { return hostIdentifier; }
    void SetHostIdentifier(int32_t identifier) { hostIdentifier = identifier; }
    int32_t GetHostIndex() const { return hostIndex; }
    void SetHostIndex(int32_t index) { hostIndex = index; }
    YParameterOwner* GetOwner() const { return owner; }
    void SetOwner(YParameterOwner* newOwner) { owner = newOwner; }
    const YString24& GetIdentifier() const { return identifier; }
    void SetIdentifier(const YString& text) { identifier = text; }
    void SetHelp(const YString& text) { help = text; }

protected:
    // Marks the owner (when the flag asks for it) and runs ValueChanged.
    void RunValueChanged();

private:
    // On the dispatcher's thread: posts ValueChangedAsync as PostValueChanged describes.
    static void DeliverValueChanged(void* parameter);

    std::atomic<uint32_t> flags;
    int32_t hostIdentifier = 0;
    int32_t hostIndex = 0;
    YParameterOwner* owner = nullptr;
    YString24 identifier; // a short key: room for the common ones
    YString4 help; // mostly empty or a long text: no inline room worth its size
    // Destroyed before the events: a delivery in progress is waited for while they live.
    YDeferredPost valueChangedPost{&DeliverValueChanged, this};
};

// A parameter with display names, visibility and a store key.
class YParameter : public YParameterBase
{
public:
    YParameter() = default;

    // Names the parameter and hands it to its owner. The short name "~" hides it: only
    // the display name is set and the parameter stops storing itself (its owner stores it
    // under a key of its own). Otherwise a non-empty display name is set and the
    // identifier becomes the short name, or the display name when there is none. The help
    // text is always set; an owner given takes the parameter into its list.
    void SetNames(YParameterOwner* owner, const YString& display, const YString& shortName, const YString& helpText);

    YString GetDisplayName(bool shortForm) const override;
    const YString24& GetName() const { return displayName; }
    void SetDisplayName(const YString& name) { displayName = name; }
    void SetAlternativeDisplayName(const YString& name) { alternativeName = name; }
    // The framework version that introduced the parameter (0: present from the start).
    int32_t GetVersionTag() const { return versionTag; }
    void SetVersionTag(int32_t tag) { versionTag = tag; }

    // Reports a change made to the value directly: a hosted parameter without immediate
    // application runs ApplyRequested (unless forced), every other NotifyChanged; an edit
    // also runs ValueEdited; post also posts ValueChangedAsync.
    void SetChanged(bool edited, bool force, bool post);

    // The attribute key: "#" + identifier in compact trees, else "parameter" +
    // identifier. A forced key with KeyTrimming loses leading and trailing blanks and
    // digits, then gets back the characters that KeyKeepsSecondLast and KeyKeepsLast ask
    // to keep.
    YString GetStoreName(bool compact, bool forced) const;

    // Links a control that shows the parameter: each change the control announces is the
    // user's edit (applied, ValueEdited, posted), its left presses and releases touch the
    // parameter (the host's gesture), and the control repaints on every posted change.
    // The control's side is YControlInterface::AttachParameter. Throws YException when
    // the control has no free attachment entry.
    void AttachControl(YControlInterface& control);
    void OnControlChanged(YControlEventArgs& args);
    // A press or release of an attached control: run as Touched.
    void OnControlEvent(YParameterTouchArgs& args);

    // The control that currently shows the parameter (null when none).
    YControlInterface* GetLinkedControl() const { return linkedControl; }
    void LinkControl(YControlInterface* control) { linkedControl = control; }
    virtual void DetachControl() { linkedControl = nullptr; }
    // Copies the enabled and visible flags into the linked control.
    virtual void UpdateControl();
    virtual void RefreshControl() { UpdateControl(); }

protected:
    // Whether Store may touch the tree: the parameter is stored, and the tree is whole
    // or the parameter is kept in partial trees.
    bool TakesPartIn(const YStoreContext& context) const;
    // The key of a Store call: compact when saving, as the context says when loading.
    YString StoreKey(const YStoreContext& context, bool forced) const;

private:
    YString24 displayName; // room for the common names
    YString4 alternativeName; // mostly empty
    YControlInterface* linkedControl = nullptr;
    int32_t versionTag = 0;
};
