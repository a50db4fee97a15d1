#include "gui/YCaptionButton.h"

#include <algorithm>

YCaptionButton::YCaptionButton(const YString& identifier, const YItemContentRef& caption, bool toggle,
                               const YValueBinding<uint8_t>& switchedState)
    : Identifier(identifier), Caption(caption), SwitchedState(switchedState),
      Flags1(uint8_t(DefaultFlags | (toggle ? Switchable : 0)))
{
}

void YCaptionButton::SortByOrder(std::vector<YCaptionButton*>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const YCaptionButton* a, const YCaptionButton* b) { return a->Order < b->Order; });
}
