#include "dsp/YGraphMarkerLayer.h"

#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"

#include <algorithm>
#include <cmath>
#include <utility>

YGraphMarkerLayer::YGraphMarkerLayer() { SetEditable(false); }

void YGraphMarkerLayer::SetValues(std::vector<double> values) { own = std::move(values); }

void YGraphMarkerLayer::SetSource(const double* values, int32_t count)
{
    source = values;
    sourceCount = values ? std::max(count, 0) : 0;
}

int32_t YGraphMarkerLayer::GetCount() const { return source ? sourceCount : int32_t(own.size()); }

double YGraphMarkerLayer::GetValue(int32_t index) const { return source ? source[index] : own[size_t(index)]; }

void YGraphMarkerLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    UpdateMapping(view);
    if (!mappingX.IsUsable())
        return;
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    const YLinePaint line{GetColor(drawer), 1, int32_t(YBlendMode::AlphaBlend)};
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        const double value = GetValue(i);
        if (!std::isfinite(value))
            continue;
        const double x = std::rint(mappingX.ToPixel(value));
        if (x < view.Plot.left || x > view.Plot.right)
            continue;
        drawer.Line(YPoint{int32_t(x), view.Plot.top}, YPoint{int32_t(x), view.Plot.bottom}, line);
    }
    clip.Restore();
}
