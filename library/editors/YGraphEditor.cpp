#include "editors/YGraphEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Tolerance = 1e-10;
}

void YGraphEditor::AddGraph(YGraphLayer* layer)
{
    if (layer)
        layers.push_back(layer);
}

YGraphView YGraphEditor::GetGraphView() const
{
    return YGraphView{plot, view->MinX, view->MaxX, view->MinY, view->MaxY};
}

void YGraphEditor::SetGridX(std::vector<double> lines)
{
    gridX = std::move(lines);
    gridXComplete = false;
}

void YGraphEditor::SetGridY(std::vector<double> lines)
{
    gridY = std::move(lines);
    gridYComplete = false;
}

double YGraphEditor::Snap(std::vector<double>& grid, bool& complete, double value)
{
    if (grid.empty())
        return value;
    if (!complete)
    {
        // Both axis ends join the lines; values within the tolerance count as one.
        grid.push_back(0.0);
        grid.push_back(1.0);
        std::erase_if(grid, [](double line) { return !std::isfinite(line); });
        std::stable_sort(grid.begin(), grid.end());
        grid.erase(std::unique(grid.begin(), grid.end(),
                               [](double a, double b) { return std::fabs(a - b) < Tolerance; }),
                   grid.end());
        complete = true;
    }
    // The interval holding the value (the first before the lines, the last after them).
    const auto above = std::upper_bound(grid.begin() + 1, grid.end() - 1, value + Tolerance);
    const double upper = *above, lower = *(above - 1);
    return value - lower < upper - value ? lower : upper;
}
