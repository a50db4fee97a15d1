#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"

#include <cstdint>

class YDataNode;
class YException;

// The GUI description as the editor reads it: a "<plugin>" root with window attributes,
// optional GUI variants ("GUI0", "GUI1" ...) and one "<control>" per element. The element
// classes read their own attributes; this holds what the editor's loader reads.

// The element kind a "<control>"'s "type" names (without regard to case).
enum class YElementType : int8_t
{
    None = -1, // an unknown type: the control is skipped without a message
    Knob,      // empty or absent
    Switch,
    Menu,
    Slider,
    XYPad,
    Order,
    Image,
    Needle,
    Meter,
    Units,
    Text,
    Set,
    Lock,
    Analyzer,
    Tuner
};
YElementType FindElementType(const YString& type);
// Types whose target may be empty.
bool TakesEmptyTarget(YElementType type);

// The editor action an action target names (without regard to case).
enum class YEditorAction : int8_t
{
    Inert = -1, // any other name: a switch without a handler
    Presets,
    A,
    B,
    CopyAB,
    Undo,
    Redo,
    WWW,
    Help,
    Email,
    Random,
    PresetPrev,
    PresetNext,
    Panic,
    Menu,
    Bypass,
    Oversampling,
    GUI
};
YEditorAction FindEditorAction(const YString& name);

// A "target": empty, a multiparameter number (every character a digit or '-'; counted
// from 1) or an action name.
struct YElementTarget
{
    enum Kind : uint8_t
    {
        Empty,
        MultiParameter,
        Action
    };
    Kind kind = Empty;
    int32_t number = 0;
    YEditorAction action = YEditorAction::Inert;

    static YElementTarget Parse(const YString& text);
    // Whether a multiparameter number lies in 1..count.
    bool IsInRange(int32_t count) const { return kind == MultiParameter && number >= 1 && number <= count; }
};

// The window attributes of the active variant (or of the root without one).
struct YGUIWindowAttributes
{
    YString background;
    int32_t bottomStretch = 0;
    int32_t height = 0;
    YColor bottomColor;
    bool allowEnlarging = true;
    bool allowCentering = false;

    YGUIWindowAttributes();
    void Load(const YDataNode& description);
};

// "GUICount" of the root, at least 1 (0 or below would leave no variant to choose).
int32_t ReadGUICount(const YDataNode& root);
// The variant index for a stored index: its remainder by the count, never negative.
int32_t ChooseGUIIndex(int32_t storedIndex, int32_t count);
// The root's child "GUI"+index, or null.
YDataNode* FindGUIVariant(YDataNode& root, int32_t index);
// "ResizingBorderSize" of the root as a signed byte; false when the root has none.
bool ReadResizingBorderSize(const YDataNode& root, int8_t& size);

// What the loader reads of every "<control>" for its placement.
struct YControlAttributes
{
    YString type;
    YString target;
    YPoint position;
    YPoint size;
    bool hasSize = false;
    bool isStatic = false;
    int8_t sortIndex = 0;

    void Load(const YDataNode& control);
};

// The loader's messages.
namespace YGUIMessages
{
YException MainImageMissing();
YException NoTarget(YPoint position);
YException InvalidAnalyzerSource();
YException InvalidTunerSource();
// {0} the number minus 1, {1} the count, {2} the target text.
YException MultiParameterOutOfRange(int32_t number, int32_t count, const YString& target);
YException XYPadOutOfRange(int32_t number, int32_t count, const YString& target);
YException EnableParamsCount();
YException EnableParamOutOfRange(int32_t number, int32_t count);
YException LockWithoutTargets();
YException InvalidLockNumber(int32_t number);
YException UnknownPresetID();
// The wrapper around every message raised while one control is handled.
YException ControlError(const YString& target, const YString& type, const YString& message);
} // namespace YGUIMessages
