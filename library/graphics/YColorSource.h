#pragma once

#include "graphics/YColor.h"

// The colours of a graph fill, as the drawer's graph painters receive them: a two-colour
// pair or a colour map by position.
class YColorSource
{
public:
    virtual ~YColorSource() = default;
    // True when every column of the fill has the same colour.
    virtual bool IsColumnUniform() const = 0;
    // The colour at a position 0..1 along the fill.
    virtual YColor GetColorAt(double position) const = 0;
    // Writes the fill's base colour into colour and answers it; the position is ignored
    // by the fills so far (the software drawer passes 0).
    virtual YColor GetBaseColor(YColor& colour, double position) const = 0;
    // Every alpha becomes trunc(clamp(alpha x factor, 0, 255)).
    virtual void ScaleAlpha(double factor) = 0;
};

// The graph editors' name of the fill interface.
using YGraphFill = YColorSource;
