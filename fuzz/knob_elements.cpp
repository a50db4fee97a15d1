// Reads arbitrary bytes as a "<plugin>" GUI description and loads each "<control>" as the
// editor element its "type" names (knob, switch, button, presetbutton, needle, set), with
// a small image library of strips, bands and single pixels; then zooms, paints and presses
// each element. A description may only end in YException, never in a crash, a hang or
// an allocation the size of a huge element: a loaded knob keeps at least one frame and a
// frame count within its limit.
//
// The root's "zoom" (a percentage, 10 to 400) scales every element; "value" (0 to 1000)
// is the bound values' position in thousandths.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "FuzzWindowDescription.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "editor/elements/YCustomButton.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomNeedle.h"
#include "editor/elements/YCustomPresetButton.h"
#include "editor/elements/YCustomSetButton.h"
#include "editor/elements/YCustomSwitch.h"
#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "gui/YControl.h"
#include "params/YNumericParameter.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int32_t MaxNodes = 500;

void AddPicture(YImageLibrary& library, const char* name, int32_t width, int32_t height)
{
    auto* image = new YImage();
    YBitmap& bitmap = image->GetStoredBitmap();
    bitmap.SetSize(width, height);
    for (int32_t i = 0; i < width * height; ++i)
        bitmap.GetPixels()[i] = YColor(uint32_t(i) * 2654435761u);
    image->SetLoaded();
    library.Add(YString(name), image);
}

YImageLibrary& Pictures()
{
    static YImageLibrary* library = [] {
        auto* made = new YImageLibrary();
        AddPicture(*made, "strip", 16, 64);
        AddPicture(*made, "strip2", 8, 32);
        AddPicture(*made, "band", 64, 8);
        AddPicture(*made, "tall", 8, 200);
        AddPicture(*made, "dot", 1, 1);
        return made;
    }();
    return *library;
}

// The element of the type under the window, or none for another type.
YControl* MakeElement(YControl& window, const YString& type, YValueObject* value, YParameter& parameter)
{
    if (type == YString("knob"))
        return new YCustomKnob(&window, YString("knob"), value);
    if (type == YString("switch"))
        return new YCustomSwitch(&window, YString("switch"), value);
    if (type == YString("button"))
        return new YCustomButton(&window, YString("button"), value);
    if (type == YString("presetbutton"))
        return new YCustomPresetButton(&window, YString("presets"), nullptr);
    if (type == YString("needle"))
        return new YCustomNeedle(&window, YString("needle"), value);
    if (type == YString("set"))
        return new YCustomSetButton(&window, YString("set"), &parameter);
    return nullptr;
}

void Send(YControl& element, int32_t type, int32_t x, int32_t y, uint8_t modifiers)
{
    YControlEvent event;
    event.Control = element.GetWindowControl();
    event.Type = type;
    event.X = x;
    event.Y = y;
    event.Modifiers = modifiers;
    element.ProcessEvent(event);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root) || CountNodes(root, MaxNodes) > MaxNodes)
        return 0;
    const double zoom = std::clamp(IntAttribute(root, "zoom", 100), 10, 400) / 100.0;
    const double position = std::clamp(IntAttribute(root, "value", 500), 0, 1000) / 1000.0;
    YControl window(nullptr, YString("editor"));
    window.SetSize(FuzzPaintLimit, FuzzPaintLimit);
    YValueParameter value(YValueRef<double>(0.0), -12.0, 12.0);
    value.SetReference(0.5);
    value.SetNormalized(position);
    YDecibelParameter gain(0, -60, 12);
    const YString controlName("control");
    const YHashedString typeKey = YHashedString::Constant("type");
    for (YDataNode* node = root.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != controlName)
            continue;
        std::unique_ptr<YControl> element(
            MakeElement(window, node->GetAttributeText(typeKey, YString("knob")), &value, gain));
        if (!element)
            continue;
        auto& loaded = dynamic_cast<YEditorElement&>(*element);
        try
        {
            loaded.Load(*node, &Pictures());
        }
        catch (const YException&)
        {
            continue;
        }
        if (auto* knob = dynamic_cast<YCustomKnob*>(element.get()))
            Check(knob->GetFrameCount() >= 1 && knob->GetFrameCount() <= YCustomKnob::MaxFrameCount);
        loaded.GetZoom() = YZoomPair{zoom, zoom};
        YBitmap target;
        target.SetSize(std::clamp(element->GetWidth(), 1, FuzzPaintLimit),
                       std::clamp(element->GetHeight(), 1, FuzzPaintLimit));
        YDrawerToYBitmap drawer(&target, element.get(), nullptr);
        element->Paint(drawer);
        const int32_t right = int32_t(std::clamp<int64_t>(int64_t(element->GetWidth()) - 1, 0, FuzzPaintLimit));
        const int32_t bottom = int32_t(std::clamp<int64_t>(int64_t(element->GetHeight()) - 1, 0, FuzzPaintLimit));
        for (const YPoint point : {YPoint{0, 0}, YPoint{right / 2, bottom / 2}, YPoint{right, bottom}})
        {
            Send(*element, YControlEventType::LeftButtonDown, point.x, point.y, 0);
            Send(*element, YControlEventType::LeftButtonUp, point.x, point.y, 0);
            Send(*element, YControlEventType::RightButtonDown, point.x, point.y, YControl::ModifierCtrl);
            Send(*element, YControlEventType::RightButtonUp, point.x, point.y, YControl::ModifierCtrl);
            const void* cursor = nullptr;
            element->GetCursorShape(point.x, point.y, cursor);
        }
        element->SetEnabled(false);
        element->Paint(drawer);
    }
    return 0;
}
