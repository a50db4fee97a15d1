#pragma once

#include "core/YEntryGuard.h"
#include "raster/YBlendModeSwitch.h"

// The frame of a drawing operation of the software drawer: inside the entry guard named
// by guardText, the routine of the blend mode runs once (SwitchBlendMode). Pixels
// already written when a failure stops the routine stay written.
template <typename Routine>
void DrawGuarded(const char* guardText, YBlendMode mode, Routine&& routine) noexcept
{
    RunGuarded(guardText, [&] { SwitchBlendMode(mode, routine); });
}
