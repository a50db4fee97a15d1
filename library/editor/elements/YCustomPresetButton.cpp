#include "editor/elements/YCustomPresetButton.h"

#include "data/YDataNode.h"

namespace
{
constexpr YHashedString PresetIdKey = YHashedString::Constant("presetid");
} // namespace

YCustomPresetButton::YCustomPresetButton(YControl* parent, const YString& identifier, YAudioPlugin* plugin_)
    : YCustomButton(parent, identifier), plugin(plugin_)
{
    SetSquareFrames(false);
}

void YCustomPresetButton::Load(YDataNode& element, YImageLibrary* library)
{
    YCustomButton::Load(element, library);
    presetId = element.GetAttributeText(PresetIdKey, YString());
}
