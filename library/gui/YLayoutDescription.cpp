/*
 * Turns the layout elements of a GUI description into layouts of the parent control. One table
 * ties each element name to a function that makes the layout; direct calls and the registered
 * creators both go through it. A creator first makes the layout and then the element's subitems in
 * the same parent, and a control joins whichever layout is last in its parent at that moment, so
 * the order of processing decides where it lands.
 */
#include "gui/YLayoutDescription.h"

#include "data/YDataNode.h"
#include "gui/YBorderLayout.h"
#include "gui/YControl.h"
#include "gui/YControlFactory.h"
#include "gui/YCornerLayout.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YOverlayLayout.h"

namespace
{
// Carries the constructor arguments as template parameters, so that every instantiation has the
// same plain signature and fits the table's function pointer.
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
    {"grid", Make<YGridLayout, int32_t(1)>},
    {"top", Make<YSideLayout, int32_t(YSideLayout::Top)>},
    {"left", Make<YSideLayout, int32_t(YSideLayout::Left)>},
    {"right", Make<YSideLayout, int32_t(YSideLayout::Right)>},
    {"bottom", Make<YSideLayout, int32_t(YSideLayout::Bottom)>},
    {"corner", Make<YCornerLayout>},
    {"vertical", Make<YStackLayout, int32_t(YStackLayout::Vertical)>},
    {"horizontal", Make<YStackLayout, int32_t(YStackLayout::Horizontal)>},
    {"overlay", Make<YOverlayLayout>},
    {"occupyborder", Make<YBorderLayout>}};

// The creator of one layout element.
class LayoutCreator : public YElementCreator
{
public:
    explicit LayoutCreator(const LayoutElement& kind) : YElementCreator(YString::Literal(kind.name)) {}

    void Create(YControl& parent, const YDataNode& element, bool /*inLayout*/) override
    {
        // The layout has to exist before the subitems are made, since PlaceDescribedControl looks
        // for the parent's last one. With a button, a "left" element and a second button inside
        // "top", the second button goes into the "left" layout.
        CreateDescribedLayout(parent, element);
        const YControlFactory& registry = YControlFactory::Get();
        for (const YDataNode* item = element.GetFirstSubItem(); item; item = item->GetNext())
            if (YElementCreator* creator = registry.FindCreator(item->GetName()))
                creator->Create(parent, *item, true);
    }
};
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

void RegisterLayoutCreators(YControlFactory& registry)
{
    for (const LayoutElement& kind : LayoutElements)
        registry.RegisterElement(std::make_unique<LayoutCreator>(kind));
}

void PlaceDescribedControl(YControl& control, const YDataNode& element)
{
    YControl* parent = control.GetParent();
    if (!parent || parent->GetClientLayoutControl() == &control || parent->GetLayouts().IsEmpty())
        return;
    // The index is valid only because an empty list has returned above.
    YLayout* last = parent->GetLayouts()[parent->GetLayouts().GetCount() - 1];
    last->Append(control);
    last->LoadChildProperties(control, element);
}
