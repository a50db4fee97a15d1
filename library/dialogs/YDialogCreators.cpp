#include "dialogs/YDialogCreators.h"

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
} // namespace

void RegisterDialogCreators(YControlFactory& registry)
{
    registry.RegisterElement(std::make_unique<VectorEditorCreator>());
}
