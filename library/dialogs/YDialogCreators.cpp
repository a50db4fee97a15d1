#include "dialogs/YDialogCreators.h"

#include "controls/YControlCreators.h"
#include "dialogs/YColorBox.h"
#include "dialogs/YColorEditor.h"
#include "dialogs/YDirectoryTree.h"
#include "dialogs/YFileList.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YVectorEditor.h"
#include "gui/YControlFactory.h"
#include "gui/YDescribedControlCreator.h"
#include "guidesc/YValueTypes.h"

#include <memory>

namespace
{
std::unique_ptr<YElementCreator> MakeCreator(const char* name, YDescribedControlCreator::Make make)
{
    return std::make_unique<YDescribedControlCreator>(name, make);
}
} // namespace

void RegisterDialogCreators(YControlFactory& registry)
{
    RegisterControlCreators(registry);
    YValueTypes::Register(registry);
    // "vector2deditor": a vector editor with its own, unset vector.
    registry.RegisterElement(MakeCreator("vector2deditor", [](YControl& parent) -> YControl* {
        return new YVectorEditor(&parent, YString(), YValueBinding<YPointF>());
    }));
    // "coloreditor": an editor on its own colour, opaque white until "color" says otherwise.
    registry.RegisterElement(MakeCreator("coloreditor", [](YControl& parent) -> YControl* {
        return new YColorEditor(&parent, YString(), YValueBinding<YColor>(YColorBox::OwnStart));
    }));
    // "colorselectbutton": a colour box that opens the editor.
    registry.RegisterElement(MakeCreator("colorselectbutton", [](YControl& parent) -> YControl* {
        return new YColorBox(&parent, YString(), YValueBinding<YColor>(), true);
    }));
    // "directorytree": a tree over the top level of the computer with icons, folders only.
    registry.RegisterElement(MakeCreator("directorytree", [](YControl& parent) -> YControl* {
        return new YDirectoryTree(&parent, YString(), YString(), false, true);
    }));
    // "filelistbox": a file list with icons, without folders.
    registry.RegisterElement(MakeCreator("filelistbox", [](YControl& parent) -> YControl* {
        return new YFileList(&parent, YString(), false, true);
    }));
    // "fileselector": a selector without root or filter, with the dialogs' usual options.
    registry.RegisterElement(MakeCreator("fileselector", [](YControl& parent) -> YControl* {
        return new YFileSelector(&parent, YString(), YString(), nullptr, YFileSelector::DefaultOptions);
    }));
}
