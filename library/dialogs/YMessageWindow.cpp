#include "dialogs/YMessageWindow.h"

#include "controls/YButton.h"
#include "controls/YStatic.h"
#include "graphics/YControlDrawer.h"
#include "graphics/YStyleInterface.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "styles/YStyleMetrics.h"

#include <algorithm>

namespace
{
constexpr int32_t ButtonMinHeight = 24;
constexpr int32_t MessageBorder = 10;
constexpr int32_t ShowHelpBit = 0x08;
// Lines that wrap, vertically centred, in place of the one centred line of most captions.
constexpr YTextFlags WrappingLines = YTextFlags(8);

YControl* DesktopOf(const YControl* caller)
{
    return caller && caller->GetModule() ? caller->GetModule()->GetDesktopControl() : nullptr;
}

// A private copy of the message, laid out for wrapping inside the window.
YItemContentRef PrepareForWrapping(YItemContentRef message)
{
    YItemContent* record = message.GetForWriting();
    record->alignment = YItemContent().alignment;
    if (record->textFlags == YItemContent::CenteredItem)
        record->textFlags = WrappingLines;
    return message;
}
} // namespace

YMessageWindow::YMessageWindow(YControl* caller, const YString& caption, YItemContentRef message,
                               int32_t buttonCount_, int32_t defaultIndex_)
    : YControl(DesktopOf(caller), YString()), buttonCount(std::clamp(buttonCount_, 0, MaxButtons)),
      defaultIndex(defaultIndex_ >= 0 && defaultIndex_ < buttonCount ? defaultIndex_ : -1)
{
    CreateWindow(caller, caption, true, YPoint{0, 0}, 1, 1, false);
    // A caller's window with a style of its own has the box drawn alike (the box lives
    // within the call, the style longer).
    if (caller && caller->GetStyle())
        SetStyle(caller->GetStyle());

    YStyleInterface& look = GetLook();
    YControlDrawer drawer(nullptr, 0, 0, 0, 0, this, &look);
    int32_t preferredWidth = 0;
    int32_t preferredHeight = 0;
    message.GetSize(drawer, preferredWidth, preferredHeight);
    SetSize(std::min(preferredWidth, YStyleMetrics::Scale(MaxMessageWidth, look.GetZoom())), GetHeight());

    SetFlag(Flag::ResizableX, false);
    SetFlag(Flag::ResizableY, false);
    SetFlag(Flag::PlasticAxesDecideResizing, false);
    SetFlag(Flag::AutoSaveState, false);

    info = new YStatic(this, YString("Info"), PrepareForWrapping(std::move(message)), true);
    info->SetFlag(Flag::PlasticAdaptSize, true);
    info->SetLayoutRatio(100, 100);
    info->SetLayoutBorder(MessageBorder, MessageBorder);
    info->SetMinClientSize(MinMessageWidth, info->GetMinClientHeight());
    SetClientLayoutControl(info);

    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    for (int32_t i = 0; i < buttonCount; ++i)
    {
        YString identifier("Button");
        identifier.Append(YString::FromInt(i).View());
        auto* button = new YButton(this, identifier, YItemContentRef::MakeText(YString(), YItemContent::CenteredItem));
        button->SetModalValue(1);
        button->SetMinClientSize(button->GetMinClientWidth(), ButtonMinHeight);
        buttons[size_t(i)] = button;
        row.Append(*button);
    }
    if (YButton* button = GetDefaultButton())
        button->SetDefault();

    spareRow = &YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    SetDisplayFlags(uint8_t(GetDisplayFlags() & ~ShowHelpBit));
}

YButton* YMessageWindow::GetButton(int32_t index) const
{
    return index >= 0 && index < buttonCount ? buttons[size_t(index)] : nullptr;
}

void YMessageWindow::ShowStyleImage(int32_t number)
{
    YItemContentRef image = YItemContentRef::MakeNew();
    image.GetForWriting()->SetStyleBitmap(number);
    if (icon)
    {
        icon->SetContent(image);
        return;
    }
    icon = new YStatic(this, YString("Icon"), image, false);
    icon->SetLayoutBorder(MessageBorder, MessageBorder);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Left)).Append(*icon);
}

bool YMessageWindow::QueryClose()
{
    const YButton* button = GetButton(escapeIndex);
    if (!button)
        return true;
    EndModal(button->GetModalValue());
    return false;
}

int32_t YMessageWindow::RunModal()
{
    ShowWindow();
    if (YButton* button = GetDefaultButton())
        button->SetFocus();
    return ExecuteModal();
}
