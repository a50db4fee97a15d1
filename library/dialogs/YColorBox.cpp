#include "dialogs/YColorBox.h"

#include "controls/YDialogButtons.h"
#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dialogs/YColorEditor.h"
#include "graphics/YColorText.h"
#include "graphics/YDrawer.h"
#include "graphics/YStyleInterface.h"
#include "gui/YWindowsModule.h"
#include "styles/YStyleLook.h"

namespace
{
constexpr int32_t ExtentWidth = 32;
constexpr int32_t ExtentHeight = 16;
constexpr int32_t NormalCaption = 2;
constexpr int32_t OkResult = 1;

const YHashedString ColorKey = YHashedString::Constant("color");

YString AttributeText(const YDataNode& node, const YString& fallback)
{
    const YDataNode::Attribute* entry = node.GetAttributes().Find(ColorKey);
    return entry ? entry->Value.ToText() : fallback;
}
} // namespace

YColorBox::YColorBox(YControl* parent, const YString& identifier, const YValueBinding<YColor>& given,
                     bool opensEditor_)
    : YButton(parent, identifier, YItemContentRef::MakeText(YString())), colour(OwnStart), opensEditor(opensEditor_)
{
    if (given.IsBound() || given.HasValue())
        colour.Assign(given);
}

void YColorBox::SetColor(YColor newColour)
{
    const YColor old = colour.Get();
    colour.Set(newColour);
    if (!(old == newColour))
        Invalidate();
}

void YColorBox::PostChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

void YColorBox::Click(int32_t pointX, int32_t pointY)
{
    YButton::Click(pointX, pointY);
    if (opensEditor)
        OpenEditor();
}

void YColorBox::OpenEditor()
{
    // The editor needs a window of its own: nothing opens without a window system.
    YWindowsModule* module = GetModule();
    YControl* desktop = module ? module->GetDesktopControl() : nullptr;
    if (!desktop || !GetWindowSystem())
        return;
    const YColor remembered = colour.Get();
    YColorEditor editor(desktop, YString("ColorEditor"), YValueBinding<YColor>(remembered));
    AddOkCancelButtons(editor, YDefaultChoice::Ok);
    editor.CreateWindow(GetWindowControl(), YString("Select a color"), false, YPoint{0, 0}, 0, 0, false);
    editor.SetControlType(YStyleLook::Window);
    editor.SetCaptionType(NormalCaption);
    editor.Layout();
    editor.SetColor(remembered, true, true);
    editor.OnChange.Subscribe(this, &YColorBox::OnEditorChange);
    const int32_t result = editor.ExecuteModal();
    SetColor(result == OkResult ? editor.GetValuesColor() : remembered);
    PostChange();
}

void YColorBox::OnEditorChange(YControlEventArgs& args)
{
    auto* editor = dynamic_cast<YColorEditor*>(args.Control);
    if (!editor)
        return;
    SetColor(editor->GetValuesColor());
    PostChange();
}

void YColorBox::LoadProperties(const YDataNode& element)
{
    YButton::LoadProperties(element);
    if (element.GetAttributes().Find(ColorKey))
        SetColor(ParseColorHex(AttributeText(element, YString())));
}

void YColorBox::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    YStyleInterface& look = GetLook();
    contentWidth = look.ScaleX(ExtentWidth);
    contentHeight = look.ScaleY(ExtentHeight);
}

void YColorBox::PaintContents(YDrawer& drawer)
{
    const YColor outline = drawer.GetStdColor(1);
    const int32_t right = GetWidth() - 1;
    const int32_t bottom = GetHeight() - 1;
    drawer.Rectangle(YRect{OutlineInset, OutlineInset, right - OutlineInset, bottom - OutlineInset}, outline,
                     YBlendMode::AlphaBlend);
    YColor fill = colour.Get();
    fill.SetAlpha(outline.GetAlpha());
    drawer.FillRectangle(YRect{FillInset, FillInset, right - FillInset, bottom - FillInset}, fill,
                         YBlendMode::AlphaBlend);
}

bool YColorBox::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    node.SetAttribute(ColorKey, YVariant(ColorToHexText(colour.Get())));
    return true;
}

void YColorBox::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    SetColor(ParseColorHex(AttributeText(node, ColorToHexText(colour.Get()))));
}
