#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YResourceLibrary.h"
#include "graphics/YColorText.h"
#include "styles/YColorSchemePresets.h"
#include "styles/YStyle.h"

#include "core/YSaturate.h"

#include <algorithm>
#include <cmath>

// The style's settings: what a settings node copies onto the style document, what the
// style writes back, and the colour schemes.

namespace
{
using Keys = YStyleSettingsKeys;

const YDataNode::Attribute* FindSetting(const YDataNode& node, const YHashedString& key)
{
    return node.GetAttributes().Find(key);
}

int32_t ReadSettingsInteger(const YDataNode& node, const YHashedString& key)
{
    const YDataNode::Attribute* entry = FindSetting(node, key);
    return entry ? entry->Value.ToInt() : 0;
}
} // namespace

int32_t YStyle::ParseSettingsInteger(const YString& text)
{
    int32_t position = 0;
    const bool negative = text.GetLength() > 0 && text[0] == u'-';
    if (negative)
        ++position;
    int64_t value = 0;
    for (; position < text.GetLength() && text[position] >= u'0' && text[position] <= u'9'; ++position)
        value = std::min<int64_t>(value * 10 + (text[position] - u'0'), int64_t(INT32_MAX) + 1);
    return SaturateInt32(negative ? -value : value);
}

void YStyle::ReadMainColors(const YDataNode& node, YColor (&colours)[MainColorCount])
{
    for (int32_t i = 0; i < MainColorCount; ++i)
    {
        if (const YDataNode::Attribute* entry = FindSetting(node, Keys::MainColor[i]))
        {
            colours[i] = ParseColorHex(entry->Value.ToText());
        }
        else if (i < MainColorCount - 1)
        {
            colours[i] = DefaultMainColor;
        }
        else
        {
            colours[i] = colours[i - 1];
            colours[i].SetAlpha(0);
        }
    }
}

void YStyle::SetDefaultColors(YDataNode& settings)
{
    if (ReadSettingsInteger(settings, Keys::SetDefaultColors) == 0 || !FindSetting(settings, Keys::ColorScheme))
        return;
    const int32_t scheme = ParseSettingsInteger(settings.GetAttributeText(Keys::ColorScheme, YString()));
    YString styleName = settings.GetAttributeText(Keys::Style, YString());
    if (styleName.IsEmpty())
        styleName = YString::Literal(DefaultStyleName);
    YColorSchemePresets schemes;
    schemes.SetStyleName(styleName);
    schemes.LoadXML();
    try
    {
        YDataNode preset;
        schemes.LoadPresetByIndex(scheme, preset);
        settings.Merge(preset);
    }
    catch (const YException&)
    {
        // No such scheme: the style document's own colours apply.
        settings.RemoveAttribute(Keys::InvertColors);
        for (const YHashedString& key : Keys::MainColor)
            settings.RemoveAttribute(key);
    }
}

void YStyle::ApplySettings(const YDataNode& settings)
{
    YResourceLibrary& root = CheckResourcesLoaded();
    if (const YDataNode::Attribute* resizeEntry = FindSetting(settings, Keys::Resize))
        root.SetAttribute(Keys::Resize, resizeEntry->Value);
    else
        root.SetAttribute(Keys::Resize, YVariant(YString::Literal("1")));
    colorScheme = ParseSettingsInteger(settings.GetAttributeText(Keys::ColorScheme, YString()));

    YDataNode expanded;
    expanded.Assign(settings);
    SetDefaultColors(expanded);
    root.SetAttribute(Keys::InvertColors, YVariant(ReadSettingsInteger(expanded, Keys::InvertColors)));
    root.SetAttribute(Keys::EnableUpperCase, YVariant(ReadSettingsInteger(expanded, Keys::EnableUpperCase)));
    for (const YHashedString& key : Keys::MainColor)
        if (const YDataNode::Attribute* colour = FindSetting(expanded, key))
            root.SetAttribute(key, colour->Value);
}

void YStyle::StoreSettings(YDataNode& settings)
{
    CheckResourcesLoaded();
    for (int32_t i = 0; i < MainColorCount; ++i)
        settings.SetAttribute(Keys::MainColor[i], YVariant(ColorToHexText(userMainColors[i])));
    settings.SetAttribute(Keys::InvertColors, YVariant(invertColors != 0));
    settings.SetAttribute(Keys::EnableUpperCase, YVariant(enableUpperCase != 0));
    settings.SetAttribute(Keys::Resize, YVariant(resize));
    if (colorScheme >= 0)
        settings.SetAttribute(Keys::ColorScheme, YVariant(colorScheme));
}

bool YStyle::SettingsMatch(const YDataNode& settings)
{
    const YDataNode::Attribute* resizeEntry = FindSetting(settings, Keys::Resize);
    const double asked = resizeEntry ? resizeEntry->Value.ToDouble() : 1.0;
    if (!(std::fabs(asked - resize) < 1e-10))
        return false;
    YDataNode expanded;
    expanded.Assign(settings);
    SetDefaultColors(expanded);
    if ((ReadSettingsInteger(expanded, Keys::InvertColors) != 0) != (invertColors != 0) ||
        (ReadSettingsInteger(expanded, Keys::EnableUpperCase) != 0) != (enableUpperCase != 0))
        return false;
    for (int32_t i = 0; i < MainColorCount; ++i)
        if (const YDataNode::Attribute* colour = FindSetting(expanded, Keys::MainColor[i]))
            if (ParseColorHex(colour->Value.ToText()) != userMainColors[i])
                return false;
    return true;
}
