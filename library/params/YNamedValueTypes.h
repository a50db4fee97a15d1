#pragma once

#include "core/YKeywordSets.h"
#include "params/YNamedValue.h"

// The enumerated value types of GUI descriptions: each owns its index (0 at creation) and
// names it from one shared keyword set; D is both its default item and the item that an
// empty or unknown name selects.
template <int32_t N, const YKeywordSet<N>& (*Names)(), int32_t D>
class YNamedValueType : public YNamedValue<N>
{
public:
    static_assert(D >= 0 && D < N);
    YNamedValueType() : YNamedValue<N>(Names(), D, D) {}
};

using YStdIconValue = YNamedValueType<138, &YKeywordSets::StandardIcon, 0>; // "stdicon", "left"
using YStdBitmapValue = YNamedValueType<5, &YKeywordSets::StandardBitmap, 0>; // "stdbitmap", "yes"
using YStdCursorValue = YNamedValueType<16, &YKeywordSets::CursorShape, 0>; // "stdcursor", "arrow"
using YStdFontValue = YNamedValueType<8, &YKeywordSets::FontStyle, 0>; // "stdfont", "normal"
using YStdColorValue = YNamedValueType<5, &YKeywordSets::MarkupColor, 1>; // "stdcolor", "shape"
using YHorizontalObjectLayoutValue = YNamedValueType<3, &YKeywordSets::HorizontalAlign, 1>; // "Center"
using YVerticalObjectLayoutValue = YNamedValueType<3, &YKeywordSets::VerticalAlign, 1>; // "Center"
using YLanguageValue = YNamedValueType<142, &YKeywordSets::Language, 31>; // "language", "English"
using YCountryValue = YNamedValueType<241, &YKeywordSets::Country, 0>; // "country", "Default"
using YControlTypeValue = YNamedValueType<25, &YKeywordSets::ControlLook, 2>; // "controltype", "window"
using YCaptionTypeValue = YNamedValueType<4, &YKeywordSets::CaptionType, 0>; // "captiontype", "none"
using YModalValue = YNamedValueType<5, &YKeywordSets::ModalValue, 0>; // "modalvalue", "none"
using YCheckBoxStateValue = YNamedValueType<3, &YKeywordSets::CheckState, 0>; // "checkboxstate", "off"
// "threadpriority" is YThreadPriorityValue (YNamedValue.h), "Normal".
