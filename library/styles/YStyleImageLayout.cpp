#include "styles/YStyleImageLayout.h"

#include "data/YDataNode.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

void YStyleImageLayout::Load(YDataNode& node, const YStyleImageLayout& defaults)
{
    minw = ReadStyleInt(node, "minw", defaults.minw);
    minh = ReadStyleInt(node, "minh", defaults.minh);
    hcorner = ReadStyleInt(node, "hcorner", defaults.hcorner);
    vcorner = ReadStyleInt(node, "vcorner", defaults.vcorner);
    // A divisor of every size it is used with: 0 or a negative factor would break them.
    oversampling = std::max(ReadStyleInt(node, "Oversampling", 1), 1);
    vfill = ReadStyleFillMode(node, "vfill", defaults.vfill);
    hfill = ReadStyleFillMode(node, "hfill", defaults.hfill);
    fill = ReadStyleFillMode(node, "fill", defaults.fill);
    colorization.Load(node, defaults.colorization, YString());
}
