#include "dialogs/YDialogCreators.h"

#include "dialogs/YColorBox.h"
#include "dialogs/YColorEditor.h"
#include "dialogs/YVectorEditor.h"
#include "gui/YControlFactory.h"
#include "gui/YLayoutDescription.h"

#include <memory>

namespace
{
// The dialog layer's fillers run after the controls' and the value types'.
constexpr int32_t DialogsRank = 18;
const YElementRegistration dialogCreators(DialogsRank, &RegisterDialogCreators);

// "vector2deditor": a vector editor with its own, unset vector.
class VectorEditorCreator : public YElementCreator
{
public:
    VectorEditorCreator() : YElementCreator(YString::Literal("vector2deditor")) {}

    void Create(YControl& parent, const YDataNode& element, bool inLayout) override
    {
        auto* editor = new YVectorEditor(&parent, YString(), YValueBinding<YPointF>());
        editor->LoadProperties(element);
        if (inLayout && !editor->HasFlag(YControl::Flag::ClientLayout))
            PlaceDescribedControl(*editor, element);
    }
};

// A creator that makes its control as a child of the parent, lets it read the element and
// places it in the parent's layout.
template <typename Make>
class DescribedControlCreator : public YElementCreator
{
public:
    DescribedControlCreator(const char* name, Make make_) : YElementCreator(YString::Literal(name)), make(make_) {}

    void Create(YControl& parent, const YDataNode& element, bool inLayout) override
    {
        YControl* control = make(parent);
        control->LoadProperties(element);
        if (inLayout && !control->HasFlag(YControl::Flag::ClientLayout))
            PlaceDescribedControl(*control, element);
    }

private:
    Make make;
};

template <typename Make>
std::unique_ptr<YElementCreator> MakeCreator(const char* name, Make make)
{
    return std::make_unique<DescribedControlCreator<Make>>(name, make);
}
} // namespace

void RegisterDialogCreators(YControlFactory& registry)
{
    registry.RegisterElement(std::make_unique<VectorEditorCreator>());
    // "coloreditor": an editor on its own colour, opaque white until "color" says otherwise.
    registry.RegisterElement(MakeCreator("coloreditor", [](YControl& parent) -> YControl* {
        return new YColorEditor(&parent, YString(), YValueBinding<YColor>(YColorBox::OwnStart));
    }));
    // "colorselectbutton": a colour box that opens the editor.
    registry.RegisterElement(MakeCreator("colorselectbutton", [](YControl& parent) -> YControl* {
        return new YColorBox(&parent, YString(), YValueBinding<YColor>(), true);
    }));
}
