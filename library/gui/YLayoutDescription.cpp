#include "gui/YLayoutDescription.h"

#include "data/YDataNode.h"
#include "gui/YBorderLayout.h"
#include "gui/YControl.h"
#include "gui/YCornerLayout.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YOverlayLayout.h"

namespace
{
template <typename L, auto... Arguments>
YLayout* Make(YControl& owner)
{
    return &YLayout::Create<L>(owner, Arguments...);
}

struct LayoutElement
{
    const char* name;
    YLayout* (*make)(YControl& owner);
};

constexpr LayoutElement LayoutElements[] = {
    {"left", Make<YSideLayout, int32_t(YSideLayout::Left)>},
    {"right", Make<YSideLayout, int32_t(YSideLayout::Right)>},
    {"top", Make<YSideLayout, int32_t(YSideLayout::Top)>},
    {"bottom", Make<YSideLayout, int32_t(YSideLayout::Bottom)>},
    {"vertical", Make<YStackLayout, int32_t(YStackLayout::Vertical)>},
    {"horizontal", Make<YStackLayout, int32_t(YStackLayout::Horizontal)>},
    {"corner", Make<YCornerLayout>},
    {"overlay", Make<YOverlayLayout>},
    {"occupyborder", Make<YBorderLayout>},
    {"grid", Make<YGridLayout, int32_t(1)>}};
} // namespace

YLayout* CreateDescribedLayout(YControl& owner, const YDataNode& element)
{
    for (const LayoutElement& kind : LayoutElements)
        if (element.GetName() == kind.name)
        {
            YLayout* layout = kind.make(owner);
            layout->Load(element);
            return layout;
        }
    return nullptr;
}

void PlaceDescribedControl(YControl& control, const YDataNode& element)
{
    YControl* parent = control.GetParent();
    if (!parent || parent->GetClientLayoutControl() == &control || parent->GetLayouts().IsEmpty())
        return;
    YLayout* last = parent->GetLayouts()[parent->GetLayouts().GetCount() - 1];
    last->Append(control);
    last->LoadChildProperties(control, element);
}
