#pragma once

#include <string>

namespace vst3host
{
// Whether a drag up on a parameter's control reached the host as it should: the calls for
// the parameter, as letters (B begin, P perform, E end), are one whole gesture, B, at least
// one P, then E; and the value went the drag's way. A continuous parameter (a knob) must
// have risen. A stepped one (a switch, which takes a drag as a click) must have changed:
// a click may as well turn it down.
bool HostHeardTheDrag(const std::string& calls, double before, double after, bool stepped);
} // namespace vst3host
