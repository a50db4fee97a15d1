/*
 * Supplies the default caption of a preset and the dialog that names a new one, both working on
 * the "name" and "info" attributes of the preset element.
 */
#include "params/YPresetable.h"

#include "core/YDialogHook.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YItemContent.h"

namespace
{
constexpr YHashedString NameKey = YHashedString::Constant("name");
constexpr YHashedString InfoKey = YHashedString::Constant("info");
}

bool YPresetable::GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* /*parent*/)
{
    if (!preset.HasAttribute(NameKey))
        return false;
    // GetAttribute takes no key, so it relies on the HasAttribute call just before it; keep the
    // two together.
    const YString name = preset.GetAttribute().ToText();
    content = YItemContentRef::MakeText(name.IsEmpty() ? YString::Literal("Unnamed preset") : name,
                                        YItemContent::CenteredItem);
    return true;
}

bool YPresetable::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                               const YString& proposedName)
{
    if (quiet)
        return true;
    // The index is widened before adding 1, so the largest int32 cannot overflow.
    YString name = proposedName.IsEmpty() ? YString::Literal("Preset ") + YString::FromInt(int64_t(index) + 1)
                                          : proposedName;
    YString info = preset.GetAttributeText(InfoKey, YString());
    do
    {
        // The dialog edits name and info in place and repeats while the name is empty; cancelling
        // returns before either attribute is written.
        if (!YDialogHook::EditDialogWithInfo(parent, YString::Literal("Enter the name of the new preset"), name,
                                             YString::Literal("Information"), info))
            return false;
    } while (name.IsEmpty());
    preset.SetAttribute(NameKey, YVariant(name));
    preset.SetAttribute(InfoKey, YVariant(info));
    return true;
}
