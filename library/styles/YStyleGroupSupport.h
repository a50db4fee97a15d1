#pragma once

#include "core/YHashedString.h"

#include <cstdint>

class YDataNode;
class YStyleElement;
class YStyleElementLoader;

// What the element groups of trackers, buttons, checks, scroll bars and item bars share:
// clearing and loading a sub-element, reading their flags, the sizes of an element's
// normal state and the choice by check state.
class YStyleGroupSupport
{
public:
    // The image mode the groups paint in: the images fill the rectangle.
    static constexpr uint8_t FillMode = 1;

    // Empties the element before a new load: every state's images deleted and its
    // defined flag cleared, the borders, offsets and invertclicked zeroed; the alphas stay.
    static void ClearElement(YStyleElement& element);
    // Loads the element from the child of that name (added empty when missing) in the
    // loading mode (a YStyleElementState::LoadMode).
    static void LoadChild(YStyleElement& element, YDataNode& node, const char* name,
                          const YStyleElementLoader& loader, int32_t mode);
    // A flag: the low 8 bits of the integer, so 256 is off.
    static bool ReadFlag(YDataNode& node, const YHashedString& key, bool defaultValue);
    // The normal state's width and height; its height is its width for a film strip.
    static void GetNormalSize(const YStyleElement& element, int32_t& width, int32_t& height);
    // The first normal image's bitmap size (the same rule); (0, 0) without images.
    static void GetNormalNaturalSize(const YStyleElement& element, int32_t& width, int32_t& height);
    // The one of three for a check state: the two low bits, 0 off, 2 grayed, 1 and 3 on.
    template <typename T>
    static T& ChooseByCheckState(T& on, T& off, T& grayed, int32_t checkState)
    {
        const int32_t check = checkState & 3;
        return check == 0 ? off : check == 2 ? grayed : on;
    }
};
