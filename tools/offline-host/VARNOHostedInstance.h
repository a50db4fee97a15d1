#pragma once

#include "YSilentHost.h"

#include <cstdint>
#include <memory>

class CustomPlugin;

// VARNO attached to a silent host at the rate, stereo, with the oversampling exponent
// (0 for 1x to 3 for 8x) and the mode, set up for blocks up to maxBlock samples.
std::unique_ptr<YSilentHost> MakeHostedVARNO(double rate, int32_t exponent, bool mixing, int32_t maxBlock);

CustomPlugin& VARNOOf(YSilentHost& host);
