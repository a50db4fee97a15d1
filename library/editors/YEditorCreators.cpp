/*
 * Fills a control registry with the dialog layer's elements and two editor elements. Each editor
 * element ties a name to a plain function that makes the control for a given parent.
 */
#include "editors/YEditorCreators.h"

#include "dialogs/YDialogCreators.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YSignalGeneratorControl.h"
#include "gui/YControlFactory.h"
#include "gui/YDescribedControlCreator.h"

#include <memory>

namespace
{
YControl* MakeEnvelopeEditor(YControl& parent) { return YEnvelopeEditorPanel::CreateDescribed(parent, YString()); }
YControl* MakeSignalGeneratorEditor(YControl& parent) { return new YSignalGeneratorControl(&parent, YString()); }
} // namespace

void RegisterEditorCreators(YControlFactory& registry)
{
    RegisterDialogCreators(registry);
    // The unique_ptr hands the creator over to the registry.
    registry.RegisterElement(std::make_unique<YDescribedControlCreator>("grapheditor", &MakeEnvelopeEditor));
    registry.RegisterElement(
        std::make_unique<YDescribedControlCreator>("signalgeneratoreditor", &MakeSignalGeneratorEditor));
}
