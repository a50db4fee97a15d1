#include "controls/YEditKeyboard.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YKeyboardWindow.h"
#include "controls/YOnScreenKeyboard.h"
#include "core/YEventDispatcher.h"

#include <utility>

YEditKeyboard::YEditKeyboard(YEdit& edit_) : edit(edit_)
{
    edit.OnDestroy.Subscribe(this, &YEditKeyboard::OnEditDestroyed);
    if (YButton* button = edit.GetKeyboardButton())
        button->OnClick.Subscribe(this, &YEditKeyboard::OnKeyButtonClick);
}

YEditKeyboard::~YEditKeyboard()
{
    DeleteWindow();
}

YEditKeyboard& YEditKeyboard::Attach(YEdit& edit)
{
    if (YEditKeyboard* present = Find(edit))
        return *present;
    auto* made = new YEditKeyboard(edit);
    edit.GetAttachments().Set(AttachmentKey, YAttachedValue::Owning(made));
    return *made;
}

YEditKeyboard* YEditKeyboard::Find(const YEdit& edit)
{
    const YAttachedValue* value = edit.GetAttachments().Get(AttachmentKey);
    return value && value->Kind == YAttachedValue::Owned ? dynamic_cast<YEditKeyboard*>(value->Object) : nullptr;
}

YEdit* YEditKeyboard::GetKeyboardEdit() const
{
    return window ? &window->GetCopy() : nullptr;
}

void YEditKeyboard::DeleteWindow()
{
    delete std::exchange(window, nullptr);
}

void YEditKeyboard::OpenKeyboardWindow()
{
    auto* opened = new YKeyboardWindow(edit);
    DeleteWindow();
    window = opened;
    window->OnClose.Subscribe(this, &YEditKeyboard::OnKeyboardClosed);
    window->OnDestroy.Subscribe(this, &YEditKeyboard::OnWindowDestroyed);
    window->GetCopy().SetFocus();
    window->ShowModeless();
}

void YEditKeyboard::OnKeyButtonClick(YControlPointArgs& /*args*/)
{
    OpenKeyboardWindow();
}

void YEditKeyboard::OnKeyboardClosed(YControlEventArgs& args)
{
    if (!window || args.Control != window || window->WasCancelled())
        return;
    CopySettingsTo(window->GetCopy(), edit);
    YControlEventArgs changed;
    changed.Control = &edit;
    edit.OnChange.Post(&GlobalEventDispatcher(), changed);
    YControlEventArgs entered;
    entered.Control = &edit;
    edit.OnEnter.Post(&GlobalEventDispatcher(), entered);
}

void YEditKeyboard::OnWindowDestroyed(YControlEventArgs& args)
{
    // The module deletes its windows itself when it closes.
    if (args.Control == window)
        window = nullptr;
}

void YEditKeyboard::OnEditDestroyed(YControlEventArgs& /*args*/)
{
    DeleteWindow();
}

YOnScreenKeyboard* YEditKeyboard::CreateKeyboard(YEdit& edit, YControl& parent)
{
    auto* keyboard = new YOnScreenKeyboard(&parent, YString("Keyboard"), edit.GetFilter(), edit.IsMultiLine());
    keyboard->SetTargetEdit(&edit);
    return keyboard;
}

void YEditKeyboard::CopySettingsTo(const YEdit& source, YEdit& target)
{
    target.SetText(source.GetText());
    target.SetFont(source.GetFontIndex());
    target.SetCaretPos(source.GetCaretPos());
    target.SetSelection(source.GetSelectionAnchor(), source.GetSelectionEnd());
    target.SetMaxLength(source.GetMaxLength());
    target.SetFilter(source.GetFilter());
    target.SetMaskCharacter(source.GetMaskCharacter());
    target.SetHintText(source.GetHintText());
    target.SetRows(source.GetRows());
    target.SetMultiLine(source.IsMultiLine());
    target.SetWrapLines(source.WrapsLines());
    target.SetCentered(source.IsCentered());
    target.SetMinClientSize(source.GetMinClientWidth(), source.GetMinClientHeight());
}
