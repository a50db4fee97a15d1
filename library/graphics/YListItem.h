#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YItemContent.h"
#include "graphics/YRect.h"

#include <cstdint>

class YControl;
class YDrawer;

// The interface of the rows of list boxes and menus: a few state flags and the
// operations through which a list control measures, paints, finds and uses its items.
class YListItem
{
public:
    YListItem() = default;
    YListItem(const YListItem&) = delete;
    YListItem& operator=(const YListItem&) = delete;
    virtual ~YListItem() = default;

    // Bits 0 and 1 the check state, bit 2 enabled, bit 3 selected, bit 4 the fourth
    // flag, bit 5 check box shown.
    virtual uint8_t GetState() const
    {
        return uint8_t((check & 3) | (enabled ? 4 : 0) | (selected ? 8 : 0) | (fourthFlag ? 16 : 0) |
                       (showCheckBox ? 32 : 0));
    }
    virtual bool GetShowCheckBox() const { return showCheckBox; }
    virtual void SetShowCheckBox(bool on) { showCheckBox = on; }
    virtual uint8_t GetCheck() const { return check; }
    // Stores the byte; answers whether it checks the item (not 0).
    virtual bool SetCheck(uint8_t value)
    {
        check = value;
        return value != 0;
    }
    virtual bool IsEnabled() const { return enabled; }
    virtual void SetEnabled(bool on) { enabled = on; }
    virtual bool IsSelected() const { return selected; }
    virtual void SetSelected(bool on) { selected = on; }
    // The content shown in the row; state carries the list's draw state in and the
    // item's shown state out.
    virtual YItemContentRef GetContent(YControl* /*list*/, int32_t& /*state*/) { return YItemContentRef(); }
    // The height the item's row needs at the width, measured with the list's measuring
    // drawer: the content's minimum height (0 without content).
    virtual int32_t GetHeight(YControl* list, YDrawer& measure, int32_t /*width*/, bool /*isCurrent*/)
    {
        int32_t state = GetState();
        const YItemContentRef content = GetContent(list, state);
        return content.IsEmpty() ? 0 : content.GetMinimumHeight(measure);
    }
    // Colours of the item's own for its row: a fill and a frame (each painted when its
    // alpha is not 0); true when they replace the style's row background.
    virtual bool GetColors(YControl* /*list*/, uint8_t /*state*/, const YRect& /*row*/, YColor& /*fill*/,
                           YColor& /*frame*/)
    {
        return false;
    }
    // Paints the whole row itself; true when it did.
    virtual bool PaintCustom(YControl* /*list*/, YDrawer& /*drawer*/, const YRect& /*row*/, uint8_t /*drawState*/,
                             int32_t /*index*/)
    {
        return false;
    }
    virtual bool IsIdentifiedByText() const { return false; }
    virtual YString GetText() const { return YString(); }
    virtual bool OnLeftButtonDown(YControl* /*list*/) { return false; }
    virtual bool OnDoubleClick(YControl* /*list*/) { return false; }
    virtual bool OnRightButtonDown(YControl* /*list*/) { return false; }
    virtual int32_t Compare(const YListItem& /*other*/) const { return 0; }
    virtual int32_t CompareText(const YString& /*text*/) const { return 0; }

private:
    uint8_t check = 0;
    bool enabled = true;
    bool selected = false;
    bool fourthFlag = false;
    bool showCheckBox = true;
};
