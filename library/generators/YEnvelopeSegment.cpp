/*
 * Gives a segment's slope on either side of x, exactly where the shape has a Slope and otherwise
 * as a difference quotient reaching to the side asked for.
 */
#include "generators/YEnvelopeSegment.h"

namespace
{
template <typename S>
concept HasSlope = requires(const S& s, double x) { s.Slope(x); };

// The factor 1e10 in both methods is its reciprocal, so they must change together.
constexpr double SlopeDelta = 1e-10;
}

double YEnvelopeSegment::SlopeLeft(double x) const
{
    return std::visit(
        [x](const auto& s) {
            if constexpr (HasSlope<std::decay_t<decltype(s)>>)
                return s.Slope(x);
            else
                return (s.ValueAt(x) - s.ValueAt(x - SlopeDelta)) * 1e10;
        },
        m_Shape);
}

double YEnvelopeSegment::SlopeRight(double x) const
{
    return std::visit(
        [x](const auto& s) {
            if constexpr (HasSlope<std::decay_t<decltype(s)>>)
                return s.Slope(x);
            else
                return (s.ValueAt(x + SlopeDelta) - s.ValueAt(x)) * 1e10;
        },
        m_Shape);
}
