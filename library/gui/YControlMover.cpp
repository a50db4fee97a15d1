#include "gui/YControlMover.h"

#include "core/YException.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"

namespace
{
// The index of the control in the layout's children; -1 when it is not there.
int32_t IndexIn(const YLayout& layout, const YControl& control)
{
    const YArray<YControl*>& children = layout.GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i)
        if (children[i] == &control)
            return i;
    return -1;
}

// Whether the parent still has the layout (it may have rebuilt its layouts meanwhile).
bool HasLayout(const YControl& parent, const YLayout* layout)
{
    for (const YLayout* owned : parent.GetLayouts())
        if (owned == layout)
            return true;
    return false;
}
} // namespace

YControlMover::YControlMover(YControl& control, YControl* owner, const YString& title)
{
    TakeOut(control, owner, title);
}

YControlMover::~YControlMover()
{
    PutBack();
}

void YControlMover::TakeOut(YControl& taken, YControl* owner, const YString& title)
{
    PutBack();
    control = &taken;
    formerParent = taken.GetParent();
    captionType = taken.GetCaptionType();
    controlType = taken.GetControlType();
    formerLayout = taken.GetOwnerLayout();
    layoutIndex = formerLayout ? IndexIn(*formerLayout, taken) : -1;
    wasVisible = taken.IsVisible();
    wasClientLayout = formerParent && formerParent->GetClientLayoutControl() == &taken;
    if (wasClientLayout)
        formerParent->SetClientLayoutControl(nullptr);
    try
    {
        taken.SetParent(nullptr);
        taken.SetFlag(YControl::Flag::Visible, true);
        taken.CreateWindow(owner, title.IsEmpty() ? taken.GetCaption() : title, true, YPoint{}, 1, 1, false);
        // Neither window keeps a pointer, hover or focus record of the other's tree.
        for (YControl* window : {formerParent ? formerParent->GetWindowControl() : nullptr, &taken})
            if (window)
            {
                window->EndHover();
                window->focusedControl = nullptr;
                window->focusChild = nullptr;
            }
        if (hasSavedRect)
        {
            taken.SetPosition(savedRect.left, savedRect.top);
            taken.Resize(savedRect.GetWidth(), savedRect.GetHeight());
            taken.UpdateNativeWindowRect();
        }
        taken.UpdateLayout();
        taken.SetFlag(YControl::Flag::HelpRoot, true);
        taken.SetFlag(YControl::Flag::SaveSubControlState, false);
        taken.ShowWindow();
    }
    catch (const YException&)
    {
        // The control stays where the failing step left it; the mover holds it.
    }
    if (formerParent)
        formerParent->GetWindowControl()->UpdateLayout();
}

void YControlMover::PutBack()
{
    YControl* const held = control;
    if (!held)
        return;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    held->GetCollapseAwareSize(shownWidth, shownHeight);
    savedRect = YRect{held->GetX(), held->GetY(), held->GetX() + shownWidth - 1, held->GetY() + shownHeight - 1};
    hasSavedRect = true;
    try
    {
        held->CloseWindowTree();
        held->DestroyWindow();
        if (formerParent)
            formerParent->GetWindowControl()->EndHover();
        held->EndHover();
        held->SetParent(formerParent);
        held->SetCaptionType(captionType);
        held->SetControlType(controlType);
        held->UpdateLayout();
        if (formerLayout && formerParent && HasLayout(*formerParent, formerLayout))
        {
            formerLayout->Append(*held);
            const int32_t last = formerLayout->GetChildren().GetCount() - 1;
            if (layoutIndex >= 0 && layoutIndex < last)
                formerLayout->MoveChild(last, layoutIndex);
        }
        else if (wasClientLayout && formerParent)
        {
            formerParent->SetClientLayoutControl(held);
        }
        held->SetFlag(YControl::Flag::Visible, wasVisible);
        held->GetWindowControl()->UpdateLayout();
    }
    catch (const YException&)
    {
        // What the failing step left stays; the control is no longer held.
    }
    control = nullptr;
}
