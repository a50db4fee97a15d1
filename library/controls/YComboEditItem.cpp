#include "controls/YComboEditItem.h"

YComboEditItem::YComboEditItem(const YString& text) : YMenuItem(YItemContentRef::MakeText(text), 0), itemText(text) {}
