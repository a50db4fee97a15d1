#include "editors/YEditorCreators.h"

#include "dialogs/YDialogCreators.h"
#include "editors/YGraphEditor.h"
#include "editors/YSignalGeneratorControl.h"
#include "gui/YControlFactory.h"
#include "gui/YLayoutDescription.h"

#include <memory>

namespace
{
template <typename Control>
class EditorCreator : public YElementCreator
{
public:
    explicit EditorCreator(const char* name) : YElementCreator(YString::Literal(name)) {}

    void Create(YControl& parent, const YDataNode& element, bool inLayout) override
    {
        auto* control = new Control(&parent, YString());
        control->LoadProperties(element);
        if (inLayout && !control->HasFlag(YControl::Flag::ClientLayout))
            PlaceDescribedControl(*control, element);
    }
};
} // namespace

void RegisterEditorCreators(YControlFactory& registry)
{
    RegisterDialogCreators(registry);
    registry.RegisterElement(std::make_unique<EditorCreator<YGraphEditor>>("grapheditor"));
    registry.RegisterElement(std::make_unique<EditorCreator<YSignalGeneratorControl>>("signalgeneratoreditor"));
}
