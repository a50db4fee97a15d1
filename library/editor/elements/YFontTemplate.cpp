#include "editor/elements/YFontTemplate.h"

#include "core/YException.h"
#include "core/YKeywordSet.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"
#include "graphics/YColorText.h"
#include "graphics/YDrawer.h"
#include "graphics/YItemContent.h"
#include "gui/YControl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr const char* LayoutNames[3] = {"Left", "Center", "Right"};
const YKeywordSet3 layoutNames(LayoutNames);

constexpr double ZoomTolerance = 1e-10;

// The element's scopes for templates and the disabled alpha, innermost first: the
// element's parent (a GUI variant or the root) and, for a variant, the root above it.
int32_t Scopes(const YDataNode& element, const YDataNode* scopes[2])
{
    int32_t count = 0;
    const YDataNode* parent = element.GetParent();
    if (parent)
    {
        scopes[count++] = parent;
        if (parent->GetParent())
            scopes[count++] = parent->GetParent();
    }
    return count;
}

const YVariant* Find(const YDataNode* node, const char* key)
{
    if (!node)
        return nullptr;
    const YDataNode::Attribute* attribute = node->GetAttributes().Find(YHashedString(key));
    return attribute ? &attribute->Value : nullptr;
}

bool LowByteSet(const YVariant& value)
{
    return (value.ToInt() & 0xFF) != 0;
}

// A font size in pixels held to the largest one, its sign kept (negative sizes are
// pixel sizes to the font); not a number gives 0.
double HoldFontSize(double size)
{
    return std::isnan(size) ? 0.0 : std::clamp(size, -YFontTemplate::MaxFontSize, YFontTemplate::MaxFontSize);
}

int32_t HoldOffset(int32_t pixels)
{
    return std::clamp(pixels, -YFontTemplate::MaxTextOffset, YFontTemplate::MaxTextOffset);
}
} // namespace

YFontTemplate::YFontTemplate()
    : spaceChars(YString::Literal(" ")), faceName(YString::Literal(DefaultFace)), color(YColor::FromRGBA(0, 0, 0))
{
}

YFontTemplate::~YFontTemplate()
{
    font.Clear();
}

const YDataNode* YFontTemplate::FindTemplate(const YDataNode& element)
{
    const YVariant* name = Find(&element, "fonttemplate");
    if (!name)
        return nullptr;
    const YString wanted = YString::Literal("font") + name->ToText();
    const YDataNode* scopes[2] = {};
    const int32_t count = Scopes(element, scopes);
    for (int32_t i = 0; i < count; ++i)
        if (const YDataNode* found = scopes[i]->FindSubItem(wanted))
            return found;
    return nullptr;
}

int32_t YFontTemplate::ReadDisabledAlpha(const YDataNode& element)
{
    int32_t alpha = DefaultDisabledAlpha;
    const YDataNode* scopes[2] = {};
    for (int32_t i = Scopes(element, scopes) - 1; i >= 0; --i)
        if (const YVariant* value = Find(scopes[i], "disabledalpha"))
            alpha = value->ToInt();
    if (const YVariant* value = Find(&element, "disabledalpha"))
        alpha = value->ToInt();
    return alpha;
}

void YFontTemplate::Load(const YDataNode& element)
{
    const YDataNode* templateElement = FindTemplate(element);
    const auto lookup = [&](const char* key) -> const YVariant* {
        const YVariant* own = Find(&element, key);
        return own ? own : Find(templateElement, key);
    };
    if (const YVariant* v = lookup("font"))
        faceName = v->ToText();
    if (const YVariant* v = lookup("fontheight"))
        height = v->ToDouble();
    if (const YVariant* v = lookup("fontwidth"))
        width = v->ToDouble();
    if (const YVariant* v = lookup("fontbold"))
        bold = LowByteSet(*v);
    if (const YVariant* v = lookup("fontitalic"))
        italic = LowByteSet(*v);
    if (const YVariant* v = lookup("fontspacebetweenchars"))
        letterSpacing = v->ToDouble();
    if (const YVariant* v = lookup("fontverticalshift"))
        verticalShift = v->ToInt();
    if (const YVariant* v = lookup("fontverticalspace"))
        verticalSpace = v->ToInt();
    if (const YVariant* v = lookup("fontshift"))
        shift = ReadPair(v->ToText());
    if (const YVariant* v = lookup("uppercase"))
        upperCase = LowByteSet(*v);
    if (const YVariant* v = lookup("removeunits"))
        removeUnits = LowByteSet(*v);
    if (const YVariant* v = lookup("removedecimals"))
        removeDecimals = LowByteSet(*v);
    if (const YVariant* v = lookup("spaceisnewline"))
        spaceIsNewLine = LowByteSet(*v);
    if (const YVariant* v = lookup("spacechars"))
        spaceChars = v->ToText();
    if (const YVariant* v = lookup("fontlayout"))
    {
        const int32_t index = layoutNames.IndexOf(v->ToText());
        layout = index < 0 ? LayoutCenter : uint8_t(LayoutLeft + index);
    }
    if (const YVariant* v = lookup("color"))
        color = ParseColorHex(v->ToText().View());
    disabledAlpha = uint8_t(ReadDisabledAlpha(templateElement ? *templateElement : element));
}

int32_t YFontTemplate::UpdateFont(const YZoomPair& zoom)
{
    if (!font.HasFace() || std::fabs(zoom.x - lastZoom.x) >= ZoomTolerance ||
        std::fabs(zoom.y - lastZoom.y) >= ZoomTolerance)
    {
        lastZoom = zoom;
        YFontDescription description;
        description.faceName = faceName;
        description.bold = bold;
        description.italic = italic;
        description.anyStyle = true;
        description.height = HoldFontSize(height * zoom.y);
        description.width = HoldFontSize(width * zoom.x);
        // A face that is not installed gives way to one that is; without any, the text
        // is left out and the control paints the rest.
        font.SetFontOrFallback(description);
    }
    font.letterSpacing = std::clamp(ScaleLength(double(float(zoom.x * letterSpacing)), 64.0), -MaxTextOffset * 64,
                                    MaxTextOffset * 64);
    font.verticalShift = HoldOffset(ScaleLength(verticalShift, zoom.y));
    font.verticalSpace = HoldOffset(ScaleLength(verticalSpace, zoom.y));
    return font.verticalSpace;
}

YString YFontTemplate::FormatText(const YString& text) const
{
    YString result = ReplaceHashSeparators(text);
    const YString lineBreak = YString::Literal("\n");
    result.ReplaceCharacter(u'^', lineBreak);
    if (upperCase)
    {
        std::u16string units(size_t(result.GetLength()), u' ');
        for (int32_t i = 0; i < result.GetLength(); ++i)
        {
            const char16_t c = result[i];
            units[size_t(i)] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        }
        result = YString(units.data(), int32_t(units.size()));
    }
    if (spaceIsNewLine)
        for (int32_t i = 0; i < spaceChars.GetLength(); ++i)
            result.ReplaceCharacter(spaceChars[i], lineBreak);
    const auto find = [&](char16_t c, int32_t start) {
        for (int32_t i = start; i < result.GetLength(); ++i)
            if (result[i] == c)
                return i;
        return -1;
    };
    if (removeUnits)
        if (const int32_t space = find(u' ', 0); space >= 0)
            result = result.Mid(0, space);
    if (removeDecimals)
        if (const int32_t point = find(u'.', 0); point >= 0)
        {
            const int32_t space = find(u' ', point);
            result.Delete(point, (space < 0 ? result.GetLength() : space) - point);
        }
    return result;
}

YColor YFontTemplate::GetColorFor(const YControl& control) const
{
    return control.IsEnabledInTree() ? color : FadeColor(color, disabledAlpha);
}

void YFontTemplate::DrawText(YDrawer& drawer, const YControl& control, const YString& text, const YZoomPair& zoom)
{
    UpdateFont(zoom);
    int32_t w = 0;
    int32_t h = 0;
    control.GetCollapseAwareSize(w, h);
    const int32_t left = ScaleLength(shift.x, zoom.x);
    const int32_t top = ScaleLength(shift.y, zoom.y);
    YRect rect{left, top, ClampToInt32(int64_t(left) + w - 1), ClampToInt32(int64_t(top) + h - 1)};
    drawer.AlignedTextOut(font, rect, text, layout, GetColorFor(control), YBlendMode::AlphaBlend);
}
