#pragma once

#include "graphics/YBlendMode.h"

#include <type_traits>
#include <utility>

// The one switch on the blend mode of a drawing call: the routine is called with the mode
// as a compile-time constant (std::integral_constant<YBlendMode, M>), so that each pixel
// loop is built for one mode and tests no mode inside. None and values outside
// AlphaBlend..DarkenByContrast call nothing. Returns whether the routine ran.
template <YBlendMode M>
using YBlendModeConstant = std::integral_constant<YBlendMode, M>;

namespace YBlendModeSwitchDetail
{
template <typename Routine, int32_t... Offsets>
bool Dispatch(int32_t mode, Routine& routine, std::integer_sequence<int32_t, Offsets...>)
{
    using Entry = void (*)(Routine&);
    static constexpr Entry table[] = {
        [](Routine& r) { r(YBlendModeConstant<YBlendMode(YBlendModeFirst + Offsets)>{}); }...};
    if (mode < YBlendModeFirst || mode > YBlendModeLast)
        return false;
    table[mode - YBlendModeFirst](routine);
    return true;
}
} // namespace YBlendModeSwitchDetail

template <typename Routine>
bool SwitchBlendMode(YBlendMode mode, Routine&& routine)
{
    return YBlendModeSwitchDetail::Dispatch(int32_t(mode), routine,
                                            std::make_integer_sequence<int32_t, YBlendModeLast - YBlendModeFirst + 1>{});
}
