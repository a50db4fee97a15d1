#pragma once

#include "styles/YStyleElementState.h"

#include <cstdint>

// The look of one control kind: seven states with their alphas, the borders and content
// offsets the kind's controls take, and whether clicking inverts their content.
class YStyleElement
{
public:
    enum StateIndex : int32_t
    {
        Normal = 0,
        Focused = 1,
        Highlighted = 2,
        FocusedHighlighted = 3,
        Clicked = 4,
        ClickedHighlighted = 5,
        Disabled = 6,
        StateCount = 7
    };
    // The child names of the states and the element attributes of their alphas.
    static const char* const StateNames[StateCount];
    static const char* const AlphaKeys[StateCount];

    YStyleElement() = default;
    YStyleElement(const YStyleElement&) = delete;
    YStyleElement& operator=(const YStyleElement&) = delete;

    // Copies every field, state by state; the images deeply.
    void Assign(const YStyleElement& source);
    // Deletes every state's images and zeroes the border fields, before a new load.
    void Clear();
    // Turns the element by 90 degrees (a vertical element from a horizontal one).
    void Rotate90();

    // The state painted for a draw state (bits 1 enabled, 2 focused, 4 highlighted,
    // 8 clicked) and the alpha the bits ask for.
    const YStyleElementState& ChooseState(uint8_t drawState, uint8_t& alpha) const;
    YStyleElementState& ChooseState(uint8_t drawState, uint8_t& alpha);

    YStyleElementState states[StateCount];
    uint8_t alphas[StateCount] = {255, 255, 255, 255, 255, 255, 255};
    int32_t borderx = 0;
    int32_t bordery = 0;
    int32_t contentoffsetx = 0;
    int32_t contentoffsety = 0;
    int32_t deflayoutborderx = 0;
    int32_t deflayoutbordery = 0;
    uint8_t invertclicked = 0;
};
