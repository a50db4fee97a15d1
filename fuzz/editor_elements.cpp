// Reads arbitrary bytes as a plug-in editor's GUI description and does with it what the
// editor's loader does before it places elements: the GUI count and variant, the window
// attributes, each "<control>"'s placement attributes and target, and for every element
// type built so far the element itself, loaded from its node and painted at two zooms.
// Loading may end only normally or in YException, never in a crash or a hang; a loaded
// text, image or units element's size is never negative.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "FuzzWindowSystem.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "editor/YGUIDescription.h"
#include "editor/elements/YCustomImage.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomNeedle.h"
#include "editor/elements/YCustomSetButton.h"
#include "editor/elements/YCustomSlider.h"
#include "editor/elements/YCustomSwitch.h"
#include "editor/elements/YCustomText.h"
#include "editor/elements/YCustomUnits.h"
#include "editor/elements/YCustomXYPad.h"
#include "editor/elements/YElementAttributes.h"
#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "gui/YControl.h"
#include "params/YNumericParameter.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
constexpr int32_t MaxNodes = 300;
constexpr int32_t MaxControls = 40;
constexpr int32_t PaintSize = 64;

void AddPicture(YImageLibrary& library, const char* name, int32_t width, int32_t height)
{
    auto* image = new YImage();
    image->GetStoredBitmap().SetSize(width, height);
    image->GetStoredBitmap().Fill(YColor::FromRGBA(200, 100, 50, 180));
    image->SetLoaded();
    library.Add(YString(name), image);
}

YImageLibrary& Pictures()
{
    static YImageLibrary library;
    static const bool filled = [] {
        AddPicture(library, "knob", 40, 400);
        AddPicture(library, "knob2", 20, 200);
        AddPicture(library, "plate", 100, 30);
        AddPicture(library, "small", 3, 2);
        return true;
    }();
    (void)filled;
    return library;
}

void SetUpOnce()
{
    static const bool done = [] {
        StartFuzzWindowSystem("editor-elements");
        return true;
    }();
    (void)done;
}

// The values the elements are bound to.
struct Values
{
    YDoubleParameter<> parameter{-6.0, -12.0, 12.0};
    YValueParameter x{YValueRef<double>(0.25), 0.0, 1.0};
    YValueParameter y{YValueRef<double>(0.75), 0.0, 1.0};
};

// The element a type makes, or null for the types not built here.
YEditorElement* MakeElement(YElementType type, YControl& editor, Values& values)
{
    YValueObject* value = values.parameter.GetValueObject();
    switch (type)
    {
    case YElementType::Knob: return new YCustomKnob(&editor, YString("knob"), value);
    case YElementType::Switch:
    case YElementType::Lock: return new YCustomSwitch(&editor, YString("switch"), &values.x);
    case YElementType::Slider: return new YCustomSlider(&editor, YString("slider"), value, false);
    case YElementType::XYPad: return new YCustomXYPad(&editor, YString("xypad"), &values.x, &values.y);
    case YElementType::Needle: return new YCustomNeedle(&editor, YString("needle"), value);
    case YElementType::Set: return new YCustomSetButton(&editor, YString("set"), &values.parameter);
    case YElementType::Text: return new YCustomText(&editor, YString("text"));
    case YElementType::Image: return new YCustomImage(&editor, YString("image"));
    case YElementType::Units: return new YCustomUnits(&editor, YString("units"), values.parameter);
    default: return nullptr;
    }
}

void Paint(YControl& control, YEditorElement& element)
{
    for (const double zoom : {1.0, 2.0})
    {
        element.GetZoom() = YZoomPair{zoom, zoom};
        YBitmap pixels(PaintSize, PaintSize);
        YDrawerToYBitmap drawer(&pixels, &control, &control.GetLook());
        control.SetEnabled(zoom == 1.0);
        try
        {
            control.UpdateGeometry();
            if (control.Paint(drawer))
                control.PaintContents(drawer);
        }
        catch (const YException&)
        {
            // No font for the template's face: the element paints nothing.
        }
    }
}

void LoadControl(YDataNode& node, YControl& editor, Values& values)
{
    YControlAttributes attributes;
    attributes.Load(node);
    YElementTarget::Parse(attributes.target);
    ReadNumberList(node.GetAttributeText("enableparams", YString()), true);
    YEditorElement* element = MakeElement(FindElementType(attributes.type), editor, values);
    if (!element)
        return;
    auto& control = dynamic_cast<YControl&>(*element);
    try
    {
        element->Load(node, &Pictures());
    }
    catch (const YException&)
    {
        delete &control;
        return;
    }
    const YElementType type = FindElementType(attributes.type);
    if (type == YElementType::Text || type == YElementType::Image || type == YElementType::Units)
        Check(control.GetWidth() >= 0 && control.GetHeight() >= 0);
    Paint(control, *element);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    SetUpOnce();
    const int32_t count = ReadGUICount(root);
    Check(count >= 1);
    const int32_t index = ChooseGUIIndex(ReadIntAttribute(root, "GUI", 0), count);
    Check(index >= 0 && index < count);
    YDataNode* variant = FindGUIVariant(root, index);
    YDataNode& description = variant ? *variant : root;
    YGUIWindowAttributes window;
    window.Load(description);
    int8_t border = 0;
    ReadResizingBorderSize(root, border);

    Values values;
    values.parameter.GetValue().SetReference(0.5);
    auto editor = std::make_unique<YControl>(nullptr, YString("editor"));
    editor->SetSize(300, 200);
    int32_t controls = 0;
    YDataNode::NamedIterator each;
    each.Begin(&description, YString("control"));
    while (each.Next() && controls++ < MaxControls)
        LoadControl(*each.GetCurrent(), *editor, values);
    editor.reset();
    GlobalEventDispatcher().ExecutePendingEvents();
    return 0;
}
