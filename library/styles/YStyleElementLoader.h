#pragma once

#include "styles/YStyleElementContext.h"

#include <cstdint>
#include <utility>

class YDataNode;
class YStyle;
class YStyleElement;

// Loads style elements from their description nodes for a style (its zoom, main colours,
// inversion and resources).
class YStyleElementLoader
{
public:
    explicit YStyleElementLoader(YStyle& style) : context(YStyleElementContext::For(style)) {}
    explicit YStyleElementLoader(YStyleElementContext context) : context(std::move(context)) {}

    // Loads the whole element: defaults from the node's own attributes, the "normal"
    // child (added empty when missing) and the other six states when present, the
    // alphas, borders, content offsets and layout borders (zoomed; the borders and
    // offsets divided by the Oversampling the normal state was resampled by) and
    // "invertclicked". mode is a YStyleElementState::LoadMode.
    void Load(YStyleElement& element, YDataNode& node, int32_t mode) const;

    const YStyleElementContext& GetContext() const { return context; }

private:
    YStyleElementContext context;
};
