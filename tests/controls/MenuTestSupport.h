#pragma once

#include "controls/YContextMenu.h"
#include "controls/YMenu.h"
#include "controls/YMenuBar.h"
#include "graphics/YAlphaMask.h"

#include "ListBoxTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// The style of the menu tests: the list style, a submenu arrow (standard bitmap 1, a
// right-pointing triangle of 7 x 9), the check-box icons 92 and 93 (an empty and a
// crossed square of 11 x 11; icons are painted white), menus dark with light text and a
// highlighted current row, and menu bar captions that are filled while hot; every
// caption background it paints is written down (its left edge, "hot", "disabled", in
// painting order).
class MenuTestStyle : public ListBoxTestStyle
{
public:
    static constexpr YColor MenuColour{0xFF283040};
    static constexpr YColor MenuText{0xFFE8E8E8};
    static constexpr YColor HotRow{0xFF3070C0};
    static constexpr YColor Arrow{0xFFFFC040};
    static constexpr YColor HotCaption{0xFF3070C0};
    static constexpr int32_t ArrowBitmap = 1;
    static constexpr int32_t CheckBoxOffIcon = 92;
    static constexpr int32_t CheckBoxOnIcon = 93;

    MenuTestStyle()
    {
        arrow.SetSize(7, 9);
        arrow.Fill(0);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x <= 4 - std::abs(y - 4); ++x)
                arrow.GetCoverage()[y * 7 + x] = 255;
        for (YAlphaMask* box : {&boxOff, &boxOn})
        {
            box->SetSize(11, 11);
            box->Fill(0);
            for (int32_t i = 0; i < 11; ++i)
                for (int32_t edge : {0, 10})
                    box->GetCoverage()[edge * 11 + i] = box->GetCoverage()[i * 11 + edge] = 255;
        }
        for (int32_t i = 2; i <= 8; ++i)
            boxOn.GetCoverage()[i * 11 + i] = boxOn.GetCoverage()[i * 11 + 10 - i] = 255;
    }

    // Menus and their buttons paint their text light, the arrow (colour 1) in its own colour.
    YColor GetStdColor(int32_t index, YControl* context, uint8_t state) override
    {
        const YControl* window = context ? context->GetWindowControl() : nullptr;
        if (window && window->GetControlType() == YMenu::ControlTypeMenu && (index == TextColour || index == 1))
            return index == TextColour ? MenuText : Arrow;
        return ListBoxTestStyle::GetStdColor(index, context, state);
    }

    YAlphaMask* GetStdBitmap(int32_t index, YControl* /*context*/, uint8_t /*state*/) override
    {
        if (index == ArrowBitmap && withArrow)
            return &arrow;
        return index == CheckBoxOffIcon ? &boxOff : index == CheckBoxOnIcon ? &boxOn : nullptr;
    }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        if (control.GetControlType() != YMenu::ControlTypeMenu)
            return ListBoxTestStyle::PaintControl(control, drawer);
        drawer.FillRectangle(YRect{0, 0, control.GetWidth() - 1, control.GetHeight() - 1}, MenuColour,
                             YBlendMode::Copy);
        drawer.Rectangle(YRect{0, 0, control.GetWidth() - 1, control.GetHeight() - 1}, colours[FrameColour],
                         YBlendMode::Copy);
        return true;
    }
    void PaintListItemBackground(YControl& list, YDrawer& drawer, const YRect& row, uint8_t itemState,
                                 bool current) override
    {
        if (list.GetControlType() != YMenu::ControlTypeMenu)
            return ListBoxTestStyle::PaintListItemBackground(list, drawer, row, itemState, current);
        if (recordRows)
            rows.push_back(PaintedRow{row, drawer.GetClipRect(), itemState, current});
        if (current)
            drawer.FillRectangle(row, HotRow, YBlendMode::Copy);
    }
    void PaintMenuBarItem(YControl& /*bar*/, YDrawer& drawer, const YRect& rect, bool hot, bool enabled) override
    {
        captions.push_back(std::to_string(rect.left) + (hot ? " hot" : "") + (enabled ? "" : " disabled"));
        if (hot)
            drawer.FillRectangle(rect, HotCaption, YBlendMode::Copy);
    }

    bool withArrow = true;
    std::vector<std::string> captions;

private:
    YAlphaMask arrow;
    YAlphaMask boxOff;
    YAlphaMask boxOn;
};

// A recording mark-up maker for content records: it keeps every mark-up text it is asked
// for and makes nothing, so that the records keep no text of their own.
class MarkupLog
{
public:
    MarkupLog()
    {
        texts().clear();
        YItemContent::SetMarkupMaker(&Make);
    }
    ~MarkupLog() { YItemContent::SetMarkupMaker(nullptr); }
    MarkupLog(const MarkupLog&) = delete;
    MarkupLog& operator=(const MarkupLog&) = delete;

    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> made;
        return made;
    }

private:
    static std::unique_ptr<YItemMarkup> Make(const YString& text, bool /*singleLine*/)
    {
        texts().push_back(text.ToUtf8());
        return nullptr;
    }
};

// A menu item of a plain text caption (what the mark-up cannot show yet).
inline YMenuItem* TextItem(const char* text, int64_t value)
{
    return new YMenuItem(YItemContentRef::MakeText(YString(text)), value);
}
