#pragma once

#include <cstdint>

// The reference points of an XY pad and the weight each gets at a pad position; the pad
// shows these weights and a multiparameter XY pair mixes its banks with them.
//  - 4 points: the corners (0, 0), (1, 0), (0, 1), (1, 1) with bilinear weights;
//  - otherwise n points on the pad's circle (3 points: the first at the top, clockwise
//    the other way round), weighted by the inverse distance raised to the exponent,
//    each distance at least 1e-10, normalised by their sum.
// Positions are pad coordinates with y downwards. The weights are non-negative and sum
// to 1.

// The position of point i of n.
void GetXYPadPointPosition(int32_t n, int32_t i, double& x, double& y);
// Fills weights[0..n) for the position (x, y); n is at least 1.
void ComputeXYPadPointWeights(int32_t n, double x, double y, double exponent, double* weights);
