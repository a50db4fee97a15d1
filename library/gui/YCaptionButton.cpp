#include "gui/YCaptionButton.h"

YCaptionButton::YCaptionButton(const YString& identifier, const YItemContentRef& caption, bool toggle,
                               const YValueBinding<uint8_t>& switchedState)
    : Identifier(identifier), Caption(caption), SwitchedState(switchedState),
      Flags1(uint8_t(DefaultFlags | (toggle ? Switchable : 0)))
{
}
