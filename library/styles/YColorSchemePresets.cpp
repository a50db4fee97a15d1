#include "styles/YColorSchemePresets.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YColorText.h"
#include "graphics/YContentBitmap.h"
#include "styles/YStyle.h"

namespace
{
using Keys = YStyleSettingsKeys;

bool ReadSwitch(const YDataNode& node, const YHashedString& key, bool fallback)
{
    const YDataNode::Attribute* entry = node.GetAttributes().Find(key);
    return entry ? entry->Value.ToInt() != 0 : fallback;
}
} // namespace

YColorSchemePresets::YColorSchemePresets()
{
    SetTarget(this, YString::Literal("StyleSettings"), nullptr, YString());
}

YString YColorSchemePresets::MakePresetType(const YString& styleName)
{
    YString type("StyleSettings_");
    for (int32_t i = 0; i < styleName.GetLength(); ++i)
    {
        const char16_t c = styleName[i];
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            type += YString(&c, 1);
    }
    return type;
}

void YColorSchemePresets::SetStyleName(const YString& name)
{
    SetTarget(this, MakePresetType(name), nullptr, YString());
}

bool YColorSchemePresets::GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* parent)
{
    YPresetable::GetPresetName(preset, content, parent);
    YColor colours[YStyle::MainColorCount];
    YStyle::ReadMainColors(preset, colours);
    YBitmap& preview = YContentBitmap::Show(content, YStyle::MainColorCount * SwatchSize, SwatchSize);
    YColor* pixels = preview.GetPixels();
    for (int32_t y = 0; y < SwatchSize; ++y)
        for (int32_t x = 0; x < preview.GetWidth(); ++x)
        {
            YColor colour = colours[x / SwatchSize];
            colour.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * 255) >> 8));
            pixels[y * preview.GetWidth() + x] = colour;
        }
    return true;
}

bool YColorSchemePresets::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                       const YString& proposedName)
{
    if (!style || !YPresetable::SaveAsPreset(preset, index, parent, quiet, proposedName))
        return false;
    for (int32_t i = 0; i < YStyle::MainColorCount; ++i)
        preset.SetAttribute(Keys::MainColor[i], YVariant(ColorToHexText(style->GetUserMainColor(i))));
    preset.SetAttribute(Keys::InvertColors, YVariant(style->IsInvertColors()));
    preset.SetAttribute(Keys::EnableUpperCase, YVariant(style->IsUpperCaseEnabled()));
    return true;
}

bool YColorSchemePresets::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    if (!style)
        return false;
    YColor colours[YStyle::MainColorCount];
    YStyle::ReadMainColors(settings, colours);
    for (int32_t i = 0; i < YStyle::MainColorCount; ++i)
        style->SetMainColor(i, colours[i]);
    style->SetSwitches(ReadSwitch(settings, Keys::InvertColors, false),
                       ReadSwitch(settings, Keys::EnableUpperCase, true));
    return true;
}
