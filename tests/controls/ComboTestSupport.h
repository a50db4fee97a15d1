#pragma once

#include "controls/YComboEdit.h"
#include "graphics/YAlphaMask.h"

#include "MenuTestSupport.h"

// The menu test style with the combo edit button's icon 11: a downward triangle of 9 x 5.
class ComboTestStyle : public MenuTestStyle
{
public:
    ComboTestStyle()
    {
        arrowDown.SetSize(9, 5);
        arrowDown.Fill(0);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = y; x < 9 - y; ++x)
                arrowDown.GetCoverage()[y * 9 + x] = 255;
    }
    YAlphaMask* GetStdBitmap(int32_t index, YControl* context, uint8_t state) override
    {
        return index == YComboEdit::MenuIcon ? &arrowDown : MenuTestStyle::GetStdBitmap(index, context, state);
    }

private:
    YAlphaMask arrowDown;
};
