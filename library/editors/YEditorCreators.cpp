#include "editors/YEditorCreators.h"

#include "dialogs/YDialogCreators.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YSignalGeneratorControl.h"
#include "gui/YControlFactory.h"
#include "gui/YLayoutDescription.h"

#include <memory>

namespace
{
class EditorCreator : public YElementCreator
{
public:
    using Make = YControl* (*)(YControl& parent);

    EditorCreator(const char* name, Make make_) : YElementCreator(YString::Literal(name)), make(make_) {}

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

YControl* MakeEnvelopeEditor(YControl& parent) { return YEnvelopeEditorPanel::CreateDescribed(parent, YString()); }
YControl* MakeSignalGeneratorEditor(YControl& parent) { return new YSignalGeneratorControl(&parent, YString()); }
} // namespace

void RegisterEditorCreators(YControlFactory& registry)
{
    RegisterDialogCreators(registry);
    registry.RegisterElement(std::make_unique<EditorCreator>("grapheditor", &MakeEnvelopeEditor));
    registry.RegisterElement(std::make_unique<EditorCreator>("signalgeneratoreditor", &MakeSignalGeneratorEditor));
}
