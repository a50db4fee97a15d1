/*
 * Halves, tints and bleeds pixel arrays and finds minima and maxima per column, all in plain loops
 * over memory the caller owns. Colours are split and rebuilt with integer shifts. Tinting sends
 * each pixel through ToHSV and FromHSV, while bleeding seeds a queue from visible neighbours and
 * then works it off. Nothing is kept between calls.
 */
#include "YImageBench/ImageLoops.h"

#include <algorithm>
#include <vector>

namespace
{
inline uint32_t Channel(uint32_t p, int shift)
{
    return p >> shift & 0xFF;
}

// Hue runs from 0 to 255 with red at 0, green at 85 and blue at 170. Red 32, green 160, blue 224
// gives v = 224, s = 192 * 255 / 224 = 218 and h = 170 - 28 = 142. Greys leave early, which also
// avoids a division by zero.
inline void ToHSV(uint32_t p, int32_t& h, int32_t& s, int32_t& v)
{
    const int32_t r = int32_t(Channel(p, 16)), g = int32_t(Channel(p, 8)), b = int32_t(Channel(p, 0));
    const int32_t high = std::max({r, g, b}), low = std::min({r, g, b});
    v = high;
    if (high == low)
    {
        h = s = 0;
        return;
    }
    const int32_t d = high - low;
    s = (d * 255) / high;
    h = r == high ? ((g - b) * 255) / (6 * d) : g == high ? 85 + ((b - r) * 255) / (6 * d) : 170 + ((r - g) * 255) / (6 * d);
    // More blue than green under a dominant red gives a negative hue, which wraps: (255, 0, 128)
    // gives -21, so 235.
    h &= 0xFF;
}

inline uint32_t FromHSV(uint32_t hue, uint32_t s, uint32_t v)
{
    if (s == 0)
        return v << 16 | v << 8 | v;
    // Hue 142 gives t = 852, so sector 3 and f = 84. With s = 218 and v = 224 the row {p, q, v} is
    // 32, 161, 224.
    const uint32_t t = hue * 6, sector = t >> 8, f = t & 0xFF;
    const uint32_t p = ((255 - s) * (v + 1)) >> 8;
    const uint32_t q = ((255 - (((s + 1) * f) >> 8)) * (v + 1)) >> 8;
    const uint32_t u = ((255 - (((s + 1) * (255 - f)) >> 8)) * (v + 1)) >> 8;
    const uint32_t rgb[6][3] = {{v, u, p}, {q, v, p}, {p, v, u}, {p, q, v}, {u, p, v}, {v, p, q}};
    const uint32_t* c = rgb[std::min(sector, 5u)];
    return c[0] << 16 | c[1] << 8 | c[2];
}
} // namespace

void HalveLoop(const uint32_t* source, int32_t width, int32_t height, uint32_t* target)
{
    const int32_t w = width / 2, h = height / 2;
    for (int32_t y = 0; y < h; ++y)
    {
        const uint32_t* upper = source + size_t(2 * y) * size_t(width);
        const uint32_t* lower = upper + width;
        for (int32_t x = 0; x < w; ++x)
        {
            const uint32_t q[4] = {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
            const uint32_t alphaSum = (q[0] >> 24) + (q[1] >> 24) + (q[2] >> 24) + (q[3] >> 24);
            uint32_t out;
            if (alphaSum == 4 * 255)
            {
                out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8)
                    out |= ((Channel(q[0], shift) + Channel(q[1], shift) + Channel(q[2], shift) + Channel(q[3], shift)) >> 2)
                           << shift;
            }
            else if (alphaSum == 0)
                out = q[0] & 0x00FFFFFFu;
            else
            {
                // Weighting by alpha keeps hidden colours out: one opaque 200 beside three
                // transparent zeros stays 200, where a plain average gives 50. The branch above
                // has taken the sum 0, so the division is defined.
                out = (alphaSum >> 2) << 24;
                for (int shift = 0; shift < 24; shift += 8)
                {
                    uint32_t sum = 0;
                    for (uint32_t p : q)
                        sum += Channel(p, shift) * (p >> 24);
                    out |= (sum / alphaSum) << shift;
                }
            }
            target[size_t(y) * size_t(w) + size_t(x)] = out;
        }
    }
}

void ColorizeLoop(uint32_t* pixels, size_t count, uint32_t colour)
{
    int32_t hc, sc, vc;
    ToHSV(colour, hc, sc, vc);
    const uint32_t alpha = colour >> 24;
    for (size_t i = 0; i < count; ++i)
    {
        int32_t hp, sp, vp;
        ToHSV(pixels[i], hp, sp, vp);
        // Saturation and value stay the pixel's own, so a grey pixel computes to the same grey.
        const uint32_t computed = FromHSV(uint32_t(hc), uint32_t(sp), uint32_t(vp));
        uint32_t out = pixels[i] & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((Channel(pixels[i], shift) * (255 - alpha) + Channel(computed, shift) * alpha) >> 8) << shift;
        // The weights add up to 255 but the shift divides by 256, so at alpha 255 a channel of 255
        // would come out as 254; the computed colour is taken directly instead.
        pixels[i] = alpha == 255 ? (pixels[i] & 0xFF000000u) | computed : out;
    }
}

void BleedLoop(uint32_t* pixels, int32_t width, int32_t height)
{
    constexpr uint32_t Marker = 0x00FF0000u;
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) == 0)
            pixels[i] = Marker;
    std::vector<int32_t> reached;
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
        {
            uint32_t& pixel = pixels[size_t(y) * size_t(width) + size_t(x)];
            if ((pixel >> 24) != 0)
                continue;
            uint32_t best = 0;
            for (int32_t dx = -1; dx <= 1; ++dx)
                for (int32_t dy = -1; dy <= 1; ++dy)
                    if ((dx || dy) && x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                    {
                        const uint32_t c = pixels[size_t(y + dy) * size_t(width) + size_t(x + dx)];
                        // Pixels coloured in this pass keep alpha 0, so they never win here and
                        // colour does not spread yet. On equal alpha the first neighbour met
                        // stays.
                        if ((c >> 24) > (best >> 24))
                            best = c;
                    }
            if ((best >> 24) == 0)
                continue;
            const uint32_t colour = best & 0x00FFFFFFu;
            // A pure red neighbour would look like the marker of a pixel not reached yet, so red
            // 254 replaces it.
            pixel = colour == Marker ? 0x00FE0000u : colour;
            reached.push_back(y * width + x);
        }
    // The list grows while it is read, so it is indexed: push_back may move its storage. A pixel
    // loses the marker when it is queued, so it enters once and the loop ends.
    for (size_t taken = 0; taken < reached.size(); ++taken)
    {
        const int32_t x = reached[taken] % width, y = reached[taken] / width;
        const uint32_t colour = pixels[reached[taken]];
        for (int32_t dy : {-1, 1})
            for (int32_t dx : {-1, 1})
                if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height &&
                    pixels[size_t(y + dy) * size_t(width) + size_t(x + dx)] == Marker)
                {
                    pixels[size_t(y + dy) * size_t(width) + size_t(x + dx)] = colour;
                    reached.push_back((y + dy) * width + x + dx);
                }
    }
}

void MinMaxColumns(const float* samples, int64_t count, int32_t columns, float* minima, float* maxima)
{
    int64_t start = 0;
    for (int32_t t = 0; t < columns; ++t)
    {
        // Ends come from the whole range, so columns leave no gap: 10 frames in 4 columns end at
        // 2, 5, 7 and 10. There must be at least one frame; with fewer frames than columns, an
        // empty column takes the sample at its start.
        const int64_t end = (int64_t(t) + 1) * count / columns;
        float mn = samples[start], mx = samples[start];
        for (int64_t i = start + 1; i < end; ++i)
        {
            mn = std::min(mn, samples[i]);
            mx = std::max(mx, samples[i]);
        }
        minima[t] = mn;
        maxima[t] = mx;
        start = end;
    }
}
