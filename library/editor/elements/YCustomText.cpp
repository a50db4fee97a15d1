#include "editor/elements/YCustomText.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editor/elements/YElementAttributes.h"

YCustomText::YCustomText(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetNoBackground(true);
    SetFlag(Flag::MouseTransparent, true);
}

void YCustomText::Load(YDataNode& element, YImageLibrary* /*library*/)
{
    font.Load(element);
    text = font.FormatText(element.GetAttributeText("text", YString()));
    const YPoint size = NonNegativeSize(ReadPair(element.GetRequiredAttribute("size").ToText()));
    SetSize(size.x, size.y);
}

bool YCustomText::Paint(YDrawer& drawer)
{
    if (!text.IsEmpty())
        font.DrawText(drawer, *this, text, zoom);
    return false;
}
