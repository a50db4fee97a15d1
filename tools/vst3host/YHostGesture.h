#pragma once

#include "vst3host/YHostPicture.h"
#include "vst3host/YVST3HostWindow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vst3host
{
// Whether a drag up on a parameter's control reached the host as it should: the calls for
// the parameter, as letters (B begin, P perform, E end), are one whole gesture, B, at least
// one P, then E; and the value went the drag's way. A continuous parameter (a knob) must
// have risen. A stepped one (a switch, which takes a drag as a click) must have changed:
// a click may as well turn it down.
bool HostHeardTheDrag(const std::string& calls, double before, double after, bool stepped);

// Drags with button 1 from the point 40 pixels up through XTest, in eight steps of 5
// pixels, the host's loop pumped for 20 ms after each.
void DragUp(HostWindow& window, int32_t x, int32_t y, const HostWindow::Pump& pump);

// Pumps the host's loop (at most the milliseconds) until the calls the host heard for the
// parameter, as the letters heard answers, end a gesture (E); answers the last letters.
std::string CallsUntilGestureEnd(const HostWindow::Pump& pump, const std::function<std::string()>& heard,
                                 int milliseconds);

// Pumps the host's loop (at most the milliseconds) until the window shows the editor's
// picture and it has stopped changing (shown: the editor has done its paint), or shows
// none (not shown). The last capture goes to pixels; false when it did not in time.
bool WaitForPicture(HostWindow& window, const HostWindow::Pump& pump, bool shown, std::vector<uint32_t>& pixels,
                    int milliseconds);

// The picture after a drag: pumps the host's loop (at most the milliseconds) until the
// window's picture differs from shown inside the control's area, which goes to second,
// and says on stdout how many pixels changed inside and outside the area. True when only
// pixels inside changed.
bool OnlyTheControlChanged(HostWindow& window, const std::vector<uint32_t>& shown, const PixelArea& area,
                           const HostWindow::Pump& pump, int milliseconds, std::vector<uint32_t>& second);
} // namespace vst3host
