#include "editor/YGUIDescription.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YKeywordSet.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"

namespace
{
// In the order of YElementType from Switch (an empty type is a knob).
constexpr const char* TypeNames[14] = {"switch", "menu",  "slider", "xypad", "order", "image",    "needle",
                                       "meter",  "units", "text",   "set",   "lock",  "analyzer", "tuner"};
const YKeywordSet14 typeNames(TypeNames);

constexpr const char* ActionNames[17] = {"presets",    "a",          "b",     "copyab", "undo",   "redo",
                                         "www",        "help",       "email", "random", "presetprev",
                                         "presetnext", "panic",      "menu",  "bypass", "oversampling",
                                         "gui"};
const YKeywordSet<17> actionNames(ActionNames);

bool IsNumberText(const YString& text)
{
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (!(text[i] >= u'0' && text[i] <= u'9') && text[i] != u'-')
            return false;
    return !text.IsEmpty();
}

YException Plain(const char* message)
{
    return YException(YString(), YString(message), 0);
}

YException Formatted(YFormat& format)
{
    return YException(YString(), format, 0);
}
} // namespace

YElementType FindElementType(const YString& type)
{
    if (type.IsEmpty())
        return YElementType::Knob;
    const int32_t index = typeNames.IndexOf(type);
    return index < 0 ? YElementType::None : YElementType(index + 1);
}

bool TakesEmptyTarget(YElementType type)
{
    return type == YElementType::Text || type == YElementType::Analyzer || type == YElementType::Tuner;
}

YEditorAction FindEditorAction(const YString& name)
{
    const int32_t index = actionNames.IndexOf(name);
    return index < 0 ? YEditorAction::Inert : YEditorAction(index);
}

YElementTarget YElementTarget::Parse(const YString& text)
{
    YElementTarget target;
    if (text.IsEmpty())
        return target;
    if (IsNumberText(text))
    {
        target.kind = MultiParameter;
        target.number = YVariant(text).ToInt();
    }
    else
    {
        target.kind = Action;
        target.action = FindEditorAction(text);
    }
    return target;
}

YGUIWindowAttributes::YGUIWindowAttributes() : background(YString::Literal("plugin")) {}

void YGUIWindowAttributes::Load(const YDataNode& description)
{
    background = description.GetAttributeText("Background", YString::Literal("plugin"));
    bottomStretch = ReadIntAttribute(description, "BottomStretch", 0);
    height = ReadIntAttribute(description, "Height", 0);
    bottomColor = GetColorAttribute(description, "BottomColor", YColor());
    allowEnlarging = ReadFlagAttribute(description, "AllowEnlarging", true);
    allowCentering = ReadFlagAttribute(description, "AllowCentering", false);
}

int32_t ReadGUICount(const YDataNode& root)
{
    const int32_t count = ReadIntAttribute(root, "GUICount", 1);
    return count < 1 ? 1 : count;
}

int32_t ChooseGUIIndex(int32_t storedIndex, int32_t count)
{
    if (count < 1)
        return 0;
    const int32_t index = storedIndex % count;
    return index < 0 ? index + count : index;
}

YDataNode* FindGUIVariant(YDataNode& root, int32_t index)
{
    return root.FindSubItem(YString::Literal("GUI") + YString::FromInt(index));
}

bool ReadResizingBorderSize(const YDataNode& root, int8_t& size)
{
    const YDataNode::Attribute* attribute = root.GetAttributes().Find("ResizingBorderSize");
    if (!attribute)
        return false;
    size = ReadSignedByte(attribute->Value);
    return true;
}

void YControlAttributes::Load(const YDataNode& control)
{
    type = control.GetAttributeText("type", YString());
    target = control.GetAttributeText("target", YString());
    position = GetPointAttribute(control, "pos", YPoint{});
    hasSize = control.GetAttributes().Find("size") != nullptr;
    size = GetPointAttribute(control, "size", YPoint{});
    isStatic = ReadFlagAttribute(control, "static", false);
    sortIndex = ReadSignedByteAttribute(control, "sortindex", 0);
}

namespace YGUIMessages
{
YException MainImageMissing()
{
    return Plain("Main image is not available.");
}

YException NoTarget(YPoint position)
{
    YFormat format(YTextView("Control at position {0} has no target."));
    return Formatted(ArgPoint(format, position));
}

YException InvalidAnalyzerSource()
{
    return Plain("Analyzer has invalid source.");
}

YException InvalidTunerSource()
{
    return Plain("Tuner has invalid source.");
}

YException MultiParameterOutOfRange(int32_t number, int32_t count, const YString& target)
{
    YFormat format(YTextView("Control attached to multiparameter {0} by specifying '{2}' (mp count is {1})."));
    return Formatted(format.ArgInt(int64_t(number) - 1).ArgInt(count).InsertArg(target.View()));
}

YException XYPadOutOfRange(int32_t number, int32_t count, const YString& target)
{
    YFormat format(YTextView("XY pad attached to multiparameter {0} by specifying '{2}' (mp count is {1})."));
    return Formatted(format.ArgInt(int64_t(number) - 1).ArgInt(count).InsertArg(target.View()));
}

YException EnableParamsCount()
{
    return Plain("Order has incorrect number of enableparams.");
}

YException EnableParamOutOfRange(int32_t number, int32_t count)
{
    YFormat format(YTextView("Control attached to multiparameter {0} (mp count is {1})."));
    return Formatted(format.ArgInt(int64_t(number) - 1).ArgInt(count));
}

YException LockWithoutTargets()
{
    return Plain("Lock doesn't have any targets.");
}

YException InvalidLockNumber(int32_t number)
{
    YFormat format(YTextView("Invalid lock multiparameter number {0}."));
    return Formatted(format.ArgInt(number));
}

YException UnknownPresetID()
{
    return Plain("Unknown preset ID.");
}

YException ControlError(const YString& target, const YString& type, const YString& message)
{
    YFormat format(YTextView("Error loading control {0} of type {1}.\n\nError: {2}"));
    return Formatted(format.InsertArg(target.View()).InsertArg(type.View()).InsertArg(message.View()));
}
} // namespace YGUIMessages
