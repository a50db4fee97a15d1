#pragma once

#include "graphics/YRect.h"

class YDrawer;

// Narrows a drawer's clip rectangle for its lifetime and puts the remembered one back
// when it ends or is restored earlier (when it changed the clip at all).
class YDrawerClipGuard
{
public:
    // With intersect the new clip is rect within the current clip, else rect itself. An
    // empty result leaves the clip alone and marks the guard empty.
    YDrawerClipGuard(YDrawer& drawer, const YRect& rect, bool intersect);
    ~YDrawerClipGuard();
    YDrawerClipGuard(const YDrawerClipGuard&) = delete;
    YDrawerClipGuard& operator=(const YDrawerClipGuard&) = delete;

    // Moves the clip again, intersected with the remembered clip when asked.
    void SetClip(const YRect& rect, bool intersect);
    // Puts the remembered clip back now, once: the guard is disarmed afterwards until
    // SetClip narrows the clip again. Drawers set clips without failing; a failure here
    // would end the program, as in the destructor.
    void Restore() noexcept;
    // Whether the last requested clip was empty: nothing is to be painted.
    bool IsEmpty() const { return empty; }

    static YRect Intersect(const YRect& a, const YRect& b);

private:
    YDrawer& drawer;
    YRect saved;
    bool armed = false;
    bool empty = false;
};
