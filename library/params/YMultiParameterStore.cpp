// The settings of a multiparameter in its element of the plug-in's "MultiParameters"
// section. Saving reads the multiparameter only: settings that belong to another mode
// are left out of the tree but kept in memory, so that an undo snapshot or a preset
// saved while the user tries another mode loses nothing.
#include "params/YMultiParameter.h"

#include "core/YHashedString.h"
#include "core/YKeywordSet.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "graphics/YColorText.h"
#include "params/YMultiParameterOwner.h"

#include <algorithm>
#include <cmath>

namespace
{
// A name's place in its table is the value kept in memory, while the tree holds the text. A
// reordered table no longer fits the values the code compares with, and a reworded name makes
// trees that hold the former text load as value 0.
const char* const ModeNames[] = {"Normal", "Switch", "Trigger", "Banks", "Meter"};
const char* const ValueModeNames[] = {"Percents",
                                      "Percents (-100% to 100%)",
                                      "By first parameter",
                                      "By bank name",
                                      "By bank names with percents",
                                      "By bank name interpolated",
                                      "By bank name interpolated log",
                                      "By bank number",
                                      "By bank number and name",
                                      "Expression"};
const char* const EditorModeNames[] = {"Normal",
                                       "Big",
                                       "Button",
                                       "Button (label next to it)",
                                       "Button (label aligned)",
                                       "Slider",
                                       "Slider (label next to it)",
                                       "Slider (label aligned)",
                                       "Check-box",
                                       "Check-boxes",
                                       "Check-boxes horiz",
                                       "Check-boxes horiz below",
                                       "Switcher",
                                       "Switcher (no arrows)",
                                       "Selector",
                                       "Selector (big)",
                                       "Title button",
                                       "Title enable button",
                                       "XY-pad 1",
                                       "XY-pad 2",
                                       "XY-pad 3",
                                       "XY-pad 4",
                                       "Spacer",
                                       "Delimiter",
                                       "Meter up horizontal",
                                       "Meter down horizontal",
                                       "Meter up",
                                       "Meter down",
                                       "Bars start",
                                       "Bars start horizontal",
                                       "Bars end",
                                       "Order",
                                       "Order big"};
const char* const PanelTypeNames[] = {"Panel 1",   "Panel 2",   "Panel 3",   "Panel no title", "Control 1",
                                      "Control 2", "Control 3", "Control no title", "Display 1", "Display 2",
                                      "Display 3", "Display no title", "Edit 1", "Edit 2",   "Edit 3",
                                      "Edit no title", "Color",  "Rectangle", "None"};

// The size given here is also the upper bound in Name: a Mode of 5 would not be written.
const YKeywordSet<5> Modes(ModeNames);
const YKeywordSet<10> ValueModes(ValueModeNames);
const YKeywordSet<33> EditorModes(EditorModeNames);
const YKeywordSet<19> PanelTypes(PanelTypeNames);

// The attribute patterns of the settings: each writes when saving and reads when loading.
class YSettingsStore
{
public:
    // Keeps a reference to the context, so a store must not outlive it; the methods below make one
    // on the stack for their own call.
    explicit YSettingsStore(YStoreContext& storeContext) : context(storeContext) {}

    bool IsSaving() const { return context.IsSaving(); }

    // The attribute of the key, or null.
    const YVariant* Find(const char* key)
    {
        // GetAttribute takes no key: it hands out what the HasAttribute before it found. Use the
        // returned pointer before the next lookup on the node.
        YDataNode& node = *context.Node;
        return node.HasAttribute(YHashedString(YString::Literal(key))) ? &node.GetAttribute() : nullptr;
    }
    void Write(const YString& key, const YVariant& value) { context.Node->SetAttribute(YHashedString(key), value); }

    // An empty text is not written and a missing attribute loads as empty, so loading over a
    // filled multiparameter clears its former text.
    void Text(const YString& key, YString& field)
    {
        if (IsSaving())
        {
            if (!field.IsEmpty())
                Write(key, YVariant(field));
            return;
        }
        YDataNode& node = *context.Node;
        field = node.HasAttribute(YHashedString(key)) ? node.GetAttribute().ToText() : YString();
    }
    // A text whose surrounding blanks are trimmed when it is loaded.
    void TrimmedText(const char* key, YString& field)
    {
        // The trimming waits for loading, because saving must leave the field as it is.
        Text(YString::Literal(key), field);
        if (!IsSaving())
        {
            field.TrimLeft();
            field.TrimRight();
        }
    }
    // A value equal to the default is left out, so changing a default here changes what stored
    // trees mean. With always set the value is written regardless, which suits a default that can
    // differ between saving and loading.
    void Bool(const char* key, bool& field, bool defaultValue, bool always = false)
    {
        if (IsSaving())
        {
            if (always || field != defaultValue)
                Write(YString::Literal(key), YVariant(field));
            return;
        }
        const YVariant* attribute = Find(key);
        field = attribute ? attribute->ToBool() : defaultValue;
    }
    void Int(const char* key, int32_t& field, int32_t defaultValue)
    {
        if (IsSaving())
        {
            if (field != defaultValue)
                Write(YString::Literal(key), YVariant(field));
            return;
        }
        const YVariant* attribute = Find(key);
        field = attribute ? attribute->ToInt() : defaultValue;
    }
    // The value to save and the place to load into are separate, and saving leaves the latter
    // alone. A difference below 1e-10 counts as none: 0.50000000001 with a default of 0.5 is not
    // written and comes back as 0.5.
    void Double(const char* key, double current, double defaultValue, double& loaded)
    {
        if (IsSaving())
        {
            if (std::fabs(current - defaultValue) >= 1e-10)
                Write(YString::Literal(key), YVariant(current));
            return;
        }
        const YVariant* attribute = Find(key);
        loaded = attribute ? attribute->ToDouble() : defaultValue;
    }
    void Double(const char* key, double& field, double defaultValue) { Double(key, field, defaultValue, field); }
    // An enumerated setting stored by name; a name outside the table is not written
    // and one not found loads as value 0.
    template <int32_t N>
    void Name(const char* key, int32_t& field, const YKeywordSet<N>& names, bool write = true)
    {
        if (IsSaving())
        {
            if (write && field >= 0 && field < N)
                Write(YString::Literal(key), YVariant(YString(names.GetName(field))));
            return;
        }
        const YVariant* attribute = Find(key);
        // The former value does not survive a load: without the attribute the field becomes 0, the
        // first name of its table.
        field = attribute ? Lookup(attribute->ToText(), names) : 0;
    }
    template <int32_t N>
    static int32_t Lookup(const YString& text, const YKeywordSet<N>& names)
    {
        if (text.IsEmpty())
            return 0;
        const int32_t found = names.IndexOf(text);
        return found < 1 ? 0 : found;
    }
    void Color(const char* key, YColor& field)
    {
        if (IsSaving())
        {
            // A colour with alpha 0 counts as no colour, whatever its other channels hold: it is
            // not written, and the missing attribute loads as NoColor.
            const YColor color = field.GetAlpha() == 0 ? YMultiParameter::NoColor : field;
            if (color != YMultiParameter::NoColor)
                Write(YString::Literal(key), YVariant(ColorToHexText(color)));
            return;
        }
        const YVariant* attribute = Find(key);
        field = attribute ? ParseColorHex(attribute->ToText()) : YMultiParameter::NoColor;
    }

private:
    YStoreContext& context;
};

// Gives the index of the first '#', or -1 without one. "Tab#Main" gives 3 and "#Main" gives 0, so
// a result above 0 means there is text before the mark.
int32_t FirstHash(const YString& text)
{
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (text[i] == u'#')
            return i;
    return -1;
}

// The editor mode of trees written before "GUIEditorMode2".
int32_t LoadOlderEditorMode(YSettingsStore& store, bool compact)
{
    // A stored name decides alone; the two switches further down are read only without it.
    if (const YVariant* older = store.Find("GUIEditorMode"))
    {
        const YString text = older->ToText();
        if (text.IsEmpty())
            return 0;
        if (text.GetLength() >= 2 && text[0] == u'X' && text[1] == u'Y')
        {
            // Compares at most the ten characters of "XY-pad big", so a longer text that begins
            // with them still counts as big.
            const int32_t n = std::min(text.GetLength(), 10);
            const bool big = text.CompareNoCase(0, YTextView("XY-pad big"), 0, n) == 0;
            return EditorModes.IndexOf(YString(big ? "XY-pad 3" : "XY-pad 1"));
        }
        return YSettingsStore::Lookup(text, EditorModes);
    }
    // With neither attribute in the tree the compact setting decides: compact gives 0, otherwise
    // "Big". Check boxes win over the size.
    bool size = !compact, checkBoxes = false;
    store.Bool("GUISize", size, !compact);
    store.Bool("GUICheckBoxes", checkBoxes, false);
    if (checkBoxes)
        return EditorModes.IndexOf(YString("Check-boxes"));
    return size ? EditorModes.IndexOf(YString("Big")) : 0;
}
}

// The order matters when loading: Group is read before the selected tab that depends on it, Mode
// before the banks, and the default value before the value. StoreTargets relies on the Mode and
// bank count set here, so targets have to be loaded after the settings.
void YMultiParameter::StoreSettings(YStoreContext& context)
{
    YSettingsStore store(context);
    store.TrimmedText("Name", Name);
    enabled.StoreBool(context, YString::Literal("GUIEnabled"), true);
    store.TrimmedText("Group", Group);
    store.TrimmedText("Info", Info);
    StoreModeSettings(context);
    StoreValueMode(context);
    StoreValueSettings(context);
    StoreEditorSettings(context);
    StoreBanks(context);
    store.Bool("ParameterRangesEnabled", ParameterRangesEnabled, true);
    // A tree without a "Parameter" item brings no targets whose ranges could be used, so the flag,
    // true by default, is taken back.
    if (!store.IsSaving() && ParameterRangesEnabled && !context.Node->HasSubItem(YString::Literal("Parameter")))
        ParameterRangesEnabled = false;
}

// Handles Mode first, since it selects which of the settings below are in the tree. Loading resets
// the fields of the other modes; saving skips them and leaves them in memory.
void YMultiParameter::StoreModeSettings(YStoreContext& context)
{
    YSettingsStore store(context);
    const bool loading = !store.IsSaving();
    store.Name("Mode", Mode, Modes);
    if (loading && Mode != Trigger)
        Randomizer = ActLikeRandomizer = false;
    // These are the same defaults as in the Banks part below. Keep the two in step, or a missing
    // attribute and another mode would leave different values.
    if (loading && Mode != Banks)
    {
        XYPad4Banks = false;
        XYRatioPower = 3.0;
        BankValuePower = 1.0;
    }
    if (Mode == Trigger)
    {
        store.Bool("Randomizer", Randomizer, false);
        store.Bool("ActLikeRandomizer", ActLikeRandomizer, false);
    }
    if (Mode == Banks)
    {
        store.Bool("XYPad4Banks", XYPad4Banks, false);
        store.Double("BankValuePower", BankValuePower, 1.0);
        store.Double("XYRatioPower", XYRatioPower, 3.0);
    }
}

void YMultiParameter::StoreValueMode(YStoreContext& context)
{
    YSettingsStore store(context);
    store.Name("ValueMode", ValueMode, ValueModes);
    store.Bool("MinIsOff", MinIsOff, false);
    store.Bool("MaxIsOff", MaxIsOff, false);
    store.Bool("OriginIsOff", OriginIsOff, false);
    // The two texts are stored for Expression alone. Loading another value mode empties them, so
    // nothing of the former settings remains.
    if (ValueMode == Expression)
    {
        store.Text(YString::Literal("VMExpression"), VMExpression);
        store.Text(YString::Literal("VMExpressionToValue"), VMExpressionToValue);
    }
    else if (!store.IsSaving())
    {
        VMExpression.Clear();
        VMExpressionToValue.Clear();
    }
}

void YMultiParameter::StoreValueSettings(YStoreContext& context)
{
    YSettingsStore store(context);
    switchTime.StoreDouble(context, YString::Literal("SwitchTime"), 0.0);
    stepCount.StoreInt(context, YString::Literal("StepCount"), 1);
    speed.StoreDouble(context, YString::Literal("Speed"), 0.2);
    // Goes through a local copy because the field is reached by getter and setter. Saving leaves
    // the copy unchanged and sets the same value again; loading fills it with the attribute or
    // 0.5.
    double defaultValue = GetDefaultValue();
    store.Double("DefaultValue", defaultValue, 0.5, defaultValue);
    SetDefaultValue(defaultValue);
    double origin = GetOrigin();
    store.Double("Origin", origin, 0.0, origin);
    SetOrigin(origin);
    // Comes after the default value, which it takes as its own default: with a DefaultValue of 0.3
    // in the tree, 0.3 is passed here and not 0.5.
    value.StoreDouble(context, YString::Literal("Value"), defaultValue);
}

void YMultiParameter::StoreEditorSettings(YStoreContext& context)
{
    YSettingsStore store(context);
    YMultiParameterOwner* owner = GetOwner();
    const bool compact = owner && owner->IsCompactMultiParameters();
    // Saving does not take the first branch, so it uses the newer key alone. Loading takes it when
    // that key is missing.
    if (!store.IsSaving() && !store.Find("GUIEditorMode2"))
        GUIEditorMode = LoadOlderEditorMode(store, compact);
    else
        store.Name("GUIEditorMode2", GUIEditorMode, EditorModes);
    // Written even when equal to the default, because the default is the owner's compact setting
    // and may be another one where the tree is loaded.
    store.Bool("GUISameRow", GUISameRow, compact, true);
    store.Bool("GUISeparateCollapse", GUISeparateCollapse, false);
    visible.StoreBool(context, YString::Literal("GUIVisible"), true);
    store.Bool("GUICollapsed", GUICollapsed, false);
    store.Bool("GUIResizable", GUIResizable, true);
    store.Bool("GUIResizableY", GUIResizableY, false);
    store.Bool("GUIShowName", GUIShowName, true);
    store.Bool("GUIAllowSteppedContinous", GUIAllowSteppedContinous, false);
    store.Bool("GUIFineControl", GUIFineControl, false);
    store.Bool("GUIAdvanced", GUIAdvanced, false);
    // Placed after the step count and the stepped-control flag, so that the steps are worked out
    // from the loaded settings and not from the former ones.
    UpdateValueSteps();
    store.Bool("GUIRandomizable", GUIRandomizable, true);
    store.Bool("GUIFuncDisabled", GUIFuncDisabled, false);
    store.Bool("MachineLearningEnable", MachineLearningEnable, true);
    store.Bool("Storable", Storable, true);
    store.Bool("StorableInPresets", StorableInPresets, true);
    store.Bool("ControlsMPs", ControlsMPs, false);
    store.Bool("GenerateDoc", GenerateDoc, true);
    store.Color("GUIColor", GUIColor);
    store.Color("GUIGroupColor", GUIGroupColor);
    // The selected tab belongs to a group text with a tab part before its first '#'.
    if (FirstHash(Group) > 0)
        store.Int("GUISelectedTab", GUISelectedTab, 0);
    // Panel type 0, "Panel 1", is left out when saving, and a missing attribute loads as 0, so the
    // two agree.
    store.Name("GUIPanelType", GUIPanelType, PanelTypes, GUIPanelType != 0);
}

void YMultiParameter::StoreBanks(YStoreContext& context)
{
    YSettingsStore store(context);
    // Meter shares the bank settings with Banks. In the other modes saving writes none of them and
    // loading resets them.
    if (Mode == Banks || Mode == Meter)
    {
        // A copy, so that a count from the tree passes through SetBankCount before it is used;
        // when saving, the same count is set again.
        int32_t count = bankCount;
        store.Int("BankCount", count, 4);
        // A count from the tree is held to the banks a target holds.
        SetBankCount(count);
        store.Bool("CyclicMode", CyclicMode, false);
        // Runs to the held bankCount, not to the count read from the tree. The keys count from 0:
        // the first bank has BankName0 and BankNameCheck0.
        for (int32_t i = 0; i < bankCount; ++i)
        {
            const YString number = YString::FromInt(i);
            store.Text(YString::Literal("BankName") + number, bankNames[i]);
            store.Text(YString::Literal("BankNameCheck") + number, bankCaptions[i]);
        }
    }
    else if (!store.IsSaving())
    {
        ResetBanks();
    }
}
