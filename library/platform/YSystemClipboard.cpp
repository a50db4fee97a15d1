#include "platform/YSystemClipboard.h"

#include "platform/YNativeLayer.h"

namespace
{
// More than any text a person copies; a larger offer from another program is cut here.
constexpr size_t MaxTextUnits = size_t(16) << 20;
}

void YSystemClipboard::SetText(std::u16string_view text)
{
    YNativeLayer::Get().SetClipboardText(text);
}

std::u16string YSystemClipboard::GetText()
{
    return YNativeLayer::Get().GetClipboardText(MaxTextUnits);
}
