/*
 * Swaps in the special text for exactly one integer; other values keep the base class's text.
 */
#include "params/YSpecialTextIntValue.h"

YString YSpecialTextIntValue::ValueText(int32_t x) const
{
    return x == specialValue ? specialText : YValueParameterEx::ValueText(x);
}
