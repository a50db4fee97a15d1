// Loads a list box's description ("listbox", else the root; its "item" subelements are
// rows) and its stored state ("state", else the root) from arbitrary bytes into a list of
// text rows, then lays it
// out, hit-tests, presses, drags, types and paints it. Whatever they say, the current
// index must name an item, the columns must number at least one, check states must fit
// their two bits and the stored state must load back.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "controls/YTextListBox.h"
#include "data/YDataNode.h"
#include "graphics/YBitmap.h"
#include "graphics/YListItem.h"
#include "graphics/YListItemSource.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
class TextItem : public YListItem
{
public:
    explicit TextItem(int32_t number) : text(YString::FromUtf8(number % 3 ? "Row" : "row")) { text.MakePrivate(); }
    YItemContentRef GetContent(YControl* /*list*/, int32_t& /*state*/) override { return YItemContentRef::MakeText(text); }
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return text; }

private:
    YString text;
};

void CheckList(YListBox& list)
{
    Check(list.GetColumnCount() >= 1);
    Check(list.GetItemCount() == 0 || (list.GetSelection() >= 0 && list.GetSelection() < list.GetItemCount()));
    for (int32_t index = 0; index < list.GetItemCount(); ++index)
        Check(list.GetItem(index)->GetCheck() <= 3);
}

void Send(YListBox& list, int32_t type, int32_t x, int32_t y, uint32_t key = 0, uint8_t modifiers = 0)
{
    YControlEvent event;
    event.Type = type;
    event.X = x;
    event.Y = y;
    event.Key = key;
    event.Modifiers = modifiers;
    event.WheelDelta = -120;
    list.ProcessEvent(event);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* description = root.FindSubItem(YString("listbox"));
    YDataNode* state = root.FindSubItem(YString("state"));

    YControl window(nullptr, YString("Fuzz"));
    window.SetSize(240, 160);
    auto* list = new YTextListBox(&window, YString("List"));
    list->SetSize(220, 140);
    auto* source = dynamic_cast<YListItemSource*>(list->GetItemSource());
    Check(source != nullptr);
    for (int32_t index = 0; index < int32_t(size % 40); ++index)
        source->Add(new TextItem(index));
    try
    {
        list->LoadProperties(description ? *description : root);
    }
    catch (const YException&)
    {
    }
    list->UpdateGeometry();
    list->LoadState(state ? *state : root);
    list->Actualise();
    CheckList(*list);
    const int32_t count = list->GetItemCount();

    for (int32_t y = -10; y < 150; y += 17)
    {
        const int32_t hit = list->HitTestItem(y * 3 % 230, y);
        Check(hit >= -1 && hit < count);
        Send(*list, YControlEventType::LeftButtonDown, y * 3 % 230, y, 0, uint8_t(y & 0x50));
        Send(*list, YControlEventType::MouseMove, y % 200, y + 30);
        Send(*list, YControlEventType::LeftButtonUp, y % 200, y + 30);
    }
    for (uint32_t key : {VK_NEXT, VK_DOWN, VK_RIGHT, VK_END, VK_PRIOR, VK_RETURN, uint32_t('A'), VK_HOME})
        Send(*list, YControlEventType::KeyDown, 0, 0, key, YControl::ModifierCtrl);
    Send(*list, YControlEventType::MouseWheel, 20, 20);
    CheckList(*list);

    YBitmap picture(240, 160);
    YDrawerToYBitmap drawer(&picture, list, &list->GetLook());
    list->PaintContents(drawer);

    YDataNode stored(YString("List"));
    list->StoreState(stored);
    list->LoadState(stored);
    CheckList(*list);
    return 0;
}
