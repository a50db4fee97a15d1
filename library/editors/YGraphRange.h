#pragma once

#include "core/YString.h"
#include "data/YStoreContext.h"

// The view of a graph as its owner keeps it: the visible part of each axis as fractions
// 0..1, and the zoom locks of the two axes. A graph editor bound to it reads and writes
// these fields, so the view and the owner's stored settings are one record.
struct YGraphRange
{
    double MinX = 0.0, MaxX = 1.0, MinY = 0.0, MaxY = 1.0;
    bool LX = false, LY = false;

    // Saves or loads the record in the subitem of that name under the context's node
    // ("MinX", "MaxX", "MinY", "MaxY", "LX", "LY"; only values off their defaults are
    // written, and a default range leaves no subitem). Loading repairs the view: each
    // minimum stays below 1 and each maximum lies above its minimum and at most 1.
    void Store(YStoreContext& context, const YString& name);

    bool operator==(const YGraphRange&) const = default;
};
