// Reads arbitrary bytes as a window's GUI description and loads it into a window of the
// in-memory window layer as descriptions are loaded: the window reads the root's shared
// attributes (LoadProperties) and builds the nested elements through the element registry,
// each of which reads its own node in turn. Elements without a creator are skipped; where
// nothing registered "control" and "panel", plain controls stand in for them, and
// "fuzzcontrol" is always one. Loading may end only normally or in YException, never in a
// crash or a hang; afterwards every name read lies in its table (look, font, placement,
// caption type), each client-layout control is its parent's child and the only one with
// the switch, and the window lays itself out and paints.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "FuzzWindowSystem.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "gui/YControl.h"
#include "gui/YControlFactory.h"
#include "gui/YWin32WindowSystem.h"

namespace
{
// Nodes per input, so that a large tree stays quick.
constexpr int32_t MaxNodes = 300;
constexpr int32_t WindowLimit = 1024;

using Flag = YControl::Flag;

struct PlainControlCreator : YElementCreator
{
    using YElementCreator::YElementCreator;
    void Create(YControl& parent, const YDataNode& element, bool /*inLayout*/) override
    {
        auto* control = new YControl(&parent, YString());
        control->LoadProperties(element);
    }
};

// The window system, and plain controls for the element names "control", "panel" (where
// nothing else creates them) and "fuzzcontrol".
void SetUpOnce()
{
    static const bool done = [] {
        StartFuzzWindowSystem("gui-description");
        YControlFactory& registry = YControlFactory::Get();
        for (const char* name : {"control", "panel"})
            if (!registry.FindCreator(YString(name)))
                registry.RegisterElement(std::make_unique<PlainControlCreator>(YString(name)));
        registry.RegisterElement(std::make_unique<PlainControlCreator>(YString("fuzzcontrol")));
        return true;
    }();
    (void)done;
}

// The window's names come from the description alone (controls below may set their own).
void CheckNames(const YControl& window)
{
    Check(window.GetControlType() >= 0 && window.GetControlType() <= 24);
    Check(window.GetFontIndex() >= 0 && window.GetFontIndex() <= 7);
    Check(window.GetLayoutPlacement() <= 10);
    Check(window.GetCaptionType() >= 0 && window.GetCaptionType() <= 3);
}

void CheckClientLayouts(const YControl& control)
{
    const YControl* clientLayout = control.GetClientLayoutControl();
    for (const YControl* child : control.GetChildren())
    {
        Check(child->HasFlag(Flag::ClientLayout) == (child == clientLayout));
        CheckClientLayouts(*child);
    }
    Check(!clientLayout || clientLayout->GetParent() == &control);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    SetUpOnce();
    auto window = std::make_unique<YControl>(nullptr, YString("window"));
    window->SetFixedSize(300, 200);
    try
    {
        window->CreateWindow(nullptr, YString("Window"), true, YPoint{}, 0, 0, false);
        LayOutAndPaint(*window);
        window->LoadProperties(root);
        CheckNames(*window);
        CheckClientLayouts(*window);
        window->SetSize(std::clamp(window->GetWidth(), 0, WindowLimit), std::clamp(window->GetHeight(), 0, WindowLimit));
        LayOutAndPaint(*window);
    }
    catch (const YException&)
    {
        // A nested element refused its description: what was read stays, and goes.
    }
    window->DestroyWindow();
    window.reset();
    GlobalEventDispatcher().ExecutePendingEvents();
    return 0;
}
