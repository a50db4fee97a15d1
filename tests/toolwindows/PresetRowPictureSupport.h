#pragma once

// The preset window opened from a preset bar, and the rows of its list as its screenshot
// shows them: where each row is, and which of its pixels stand out from the row's
// background (a name's text, a preset's curve).
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "graphics/YRect.h"
#include "gui/YCaptionButton.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetListBox.h"
#include "toolwindows/YPresetWindowView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Clicks the control's caption button of the identifier as its panel button does; false
// when the control has none of that identifier.
inline bool ClickCaptionButton(YControl& control, const std::string& identifier)
{
    if (const YCaptionItems* items = YCaptionItems::Find(control))
        for (YCaptionButton* item : items->GetItems())
            if (item->Identifier.ToUtf8() == identifier)
            {
                YControlEventArgs args;
                args.Control = &control;
                item->OnClick.ExecuteImmediately(args);
                return true;
            }
    return false;
}

struct DrawnPresetRow
{
    std::string name; // the preset's "name"
    YRect rect;       // in the window's pixels
};

// The listed rows, in list order.
inline std::vector<DrawnPresetRow> DrawnPresetRows(const YPresetWindowView& window)
{
    std::vector<DrawnPresetRow> rows;
    const YPresetListBox& list = window.GetList();
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
    {
        const YRect cell = YRectOffset(list.GetItemRect(i), list.GetWindowX(), list.GetWindowY());
        const YDataNode* preset = list.GetRowPreset(i);
        rows.push_back({preset ? preset->GetAttributeText(YHashedString("name"), YString()).ToUtf8() : "", cell});
    }
    return rows;
}

// The manager's preset window as it showed: its picture and its rows.
struct ShownPresetWindow
{
    YBitmap picture;
    std::vector<DrawnPresetRow> rows;

    // The row of the preset of that name; none when it is not listed.
    const DrawnPresetRow* FindRow(const std::string& name) const
    {
        for (const DrawnPresetRow& row : rows)
            if (row.name == name)
                return &row;
        return nullptr;
    }
};

// Runs the modal window; once it waits, the captioned control's "Presets" button opens the
// manager's preset window, and once the GUI waits again the window's picture and rows are
// taken and the run ends. The preset window is deleted before the answer.
inline ShownPresetWindow ShowPresetWindowFromCaption(std::function<void()>& whenIdle, YControl& modal,
                                                     YControl& captioned, YPresetManager& manager)
{
    YPresetManager::SetWindowOpener(&YPresetWindowView::Open);
    ShownPresetWindow shown;
    whenIdle = [&] {
        EXPECT_TRUE(ClickCaptionButton(captioned, "Presets"));
        whenIdle = [&] {
            if (auto* window = dynamic_cast<YPresetWindowView*>(manager.GetPresetWindow()))
            {
                EXPECT_TRUE(window->TakeScreenshot(shown.picture));
                shown.rows = DrawnPresetRows(*window);
            }
            modal.EndModal(1);
        };
    };
    EXPECT_EQ(modal.ExecuteModal(), 1);
    manager.DeletePresetWindow();
    return shown;
}

// The row's background: the colour of its last column's middle, where no content reaches.
inline YColor RowBackground(const YBitmap& picture, const YRect& row)
{
    return picture.GetPixel(row.right - 1, (row.top + row.bottom) / 2);
}

// Whether the pixel stands out from the background: its channels differ by more than 120
// in all (a glyph's or a curve's core, never a faint frame or a soft edge).
inline bool StandsOut(YColor pixel, YColor background)
{
    const auto apart = [](uint8_t a, uint8_t b) { return std::abs(int32_t(a) - int32_t(b)); };
    return apart(pixel.GetRed(), background.GetRed()) + apart(pixel.GetGreen(), background.GetGreen()) +
               apart(pixel.GetBlue(), background.GetBlue()) >
           120;
}

// The pixels of the rectangle (inclusive) that stand out from the background.
inline int32_t CountStandingOut(const YBitmap& picture, const YRect& rect, YColor background)
{
    int32_t count = 0;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x)
            count += StandsOut(picture.GetPixel(x, y), background);
    return count;
}
