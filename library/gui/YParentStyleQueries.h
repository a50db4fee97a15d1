#pragma once

#include "graphics/YDrawer.h"

// The style queries of a native window's drawers (standard and style bitmaps, fonts,
// colours, colour adjustment, metrics, scaling, state flags): they go to the parent drawer
// that the control base's painting sets. Without a parent they get neutral answers (no
// bitmap or font, colour 0, colours unchanged, metric 0, values unscaled) and the state
// flags stay on the drawer.
template <typename Base>
class YParentStyleQueries : public Base
{
public:
    using Base::Base;

    void SetParentDrawer(YDrawer* drawer) { this->parent = drawer; }

    YAlphaMask* GetStdBitmap(int32_t index) override { return Parent() ? Parent()->GetStdBitmap(index) : nullptr; }
    YBitmap* GetStyleBitmap(int32_t index) override { return Parent() ? Parent()->GetStyleBitmap(index) : nullptr; }
    YFont* GetStdFont(int32_t index) override { return Parent() ? Parent()->GetStdFont(index) : nullptr; }
    YColor GetStdColor(int32_t index) override { return Parent() ? Parent()->GetStdColor(index) : YColor(); }
    YColor AdjustColor(YColor colour) override { return Parent() ? Parent()->AdjustColor(colour) : colour; }
    int32_t GetMetric(int32_t index) override { return Parent() ? Parent()->GetMetric(index) : 0; }
    int32_t ScaleX(int32_t value) override { return Parent() ? Parent()->ScaleX(value) : value; }
    int32_t ScaleY(int32_t value) override { return Parent() ? Parent()->ScaleY(value) : value; }
    uint8_t GetStateFlags() override { return Parent() ? Parent()->GetStateFlags() : ownStateFlags; }
    void SetStateFlags(uint8_t state) override
    {
        if (Parent())
            Parent()->SetStateFlags(state);
        else
            ownStateFlags = state;
    }

private:
    YDrawer* Parent() const { return this->parent; }

    uint8_t ownStateFlags = 0;
};
