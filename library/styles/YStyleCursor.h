#pragma once

#include "gui/YCursorImage.h"

// One cursor image of a style, decoded on first use: the picture, its hot spot, the alpha
// threshold of the system cursor made from it, and the attachments the window system
// keeps with it (its system cursor). Clearing or destroying the record frees the owned
// attachments, then the picture.
class YStyleCursor : public YCursorImage
{
public:
    YStyleCursor() = default;
    ~YStyleCursor() override;

    void Clear();
};
