#pragma once

// The labels of a logarithmic frequency axis from a fixed table between two frequencies
// in Hz. Label layout comes with the graph editor.
class YTableScale
{
public:
    YTableScale(double lowest, double highest) : Lowest(lowest), Highest(highest) {}

    double Lowest;
    double Highest;
};
