#include "controls/YContextMenu.h"
#include "controls/YMenuBarItem.h"
#include "core/YException.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t Slots = YControl::AttachmentCount;
const int32_t LinkHome = YControl::AttachmentTable::GetHomeIndex(YMenuBarItem::LinkKey);

// A menu whose attachment entries are taken by other keys at the given slots.
struct MenuWithTakenSlots
{
    explicit MenuWithTakenSlots(const std::vector<int32_t>& taken)
    {
        for (int32_t slot : taken)
            menu->GetAttachments().Set(slot + Slots, YAttachedValue::FromNumber(slot)); // home: the slot
    }
    int32_t LinkSlot() const
    {
        for (int32_t slot = 0; slot < Slots; ++slot)
            if (menu->GetAttachments().GetEntry(slot).Key == YMenuBarItem::LinkKey)
                return slot;
        return -1;
    }
    ~MenuWithTakenSlots() { delete menu; }
    static YItemContentRef Caption() { return YItemContentRef::MakeText(YString("Tools")); }

    YControl window{nullptr, YString("Dialog")};
    YContextMenu* menu = new YContextMenu(&window, YString("Menu")); // deleted here unless a test took it
};

std::vector<int32_t> SlotsFrom(int32_t first, int32_t last)
{
    std::vector<int32_t> slots;
    for (int32_t slot = first; slot <= last; ++slot)
        slots.push_back(slot);
    return slots;
}
} // namespace

// The link goes into the first free entry from the tag's start slot, wrapping from 15 to 0.
TEST(MenuBarItemLink, TakesTheFirstFreeSlotFromTheTagsStartSlot)
{
    const struct
    {
        std::vector<int32_t> taken;
        int32_t slot;
    } cases[] = {{{}, LinkHome},
                 {{LinkHome}, (LinkHome + 1) % Slots},
                 {SlotsFrom(LinkHome, Slots - 1), 0},
                 {[] {
                      std::vector<int32_t> all = SlotsFrom(LinkHome, Slots - 1);
                      all.push_back(0);
                      return all;
                  }(),
                  1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        MenuWithTakenSlots fixture(c.taken);
        YMenuBarItem item(MenuWithTakenSlots::Caption(), fixture.menu, false, true);
        EXPECT_EQ(fixture.LinkSlot(), c.slot);
        for (int32_t slot : c.taken)
            EXPECT_EQ(fixture.menu->GetAttachments().Get(slot + Slots)->Number, slot);
    }
}

// A full table refuses the item: the constructor throws, the menu's entries stay as they were.
TEST(MenuBarItemLink, AFullTableRefusesTheLink)
{
    MenuWithTakenSlots fixture(SlotsFrom(0, Slots - 1));
    try
    {
        YMenuBarItem item(MenuWithTakenSlots::Caption(), fixture.menu, true, true);
        ADD_FAILURE() << "a full table took the link";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage(), "The attachment table is full.");
    }
    EXPECT_EQ(fixture.LinkSlot(), -1);
    for (int32_t slot = 0; slot < Slots; ++slot)
        EXPECT_EQ(fixture.menu->GetAttachments().Get(slot + Slots)->Number, slot);
}

// Two items of one menu each link themselves; an unowning item takes only its own link
// along, and the menu's end clears the other item's menu.
TEST(MenuBarItemLink, EachItemKeepsItsOwnLinkAndAnUnowningOneRemovesOnlyItsOwn)
{
    MenuWithTakenSlots fixture({});
    auto first = std::make_unique<YMenuBarItem>(MenuWithTakenSlots::Caption(), fixture.menu, false, true);
    auto second = std::make_unique<YMenuBarItem>(MenuWithTakenSlots::Caption(), fixture.menu, false, true);
    EXPECT_EQ(fixture.menu->GetAttachments().GetEntry(LinkHome).Key, YMenuBarItem::LinkKey);
    EXPECT_EQ(fixture.menu->GetAttachments().GetEntry((LinkHome + 1) % Slots).Key, YMenuBarItem::LinkKey);
    EXPECT_EQ(first->GetMenu(), fixture.menu);
    EXPECT_EQ(second->GetMenu(), fixture.menu);

    first.reset();
    EXPECT_EQ(fixture.menu->GetAttachments().GetEntry(LinkHome).Key, YControl::AttachmentTable::FreeKey);
    EXPECT_EQ(fixture.menu->GetAttachments().GetEntry((LinkHome + 1) % Slots).Key, YMenuBarItem::LinkKey);
    EXPECT_EQ(second->GetMenu(), fixture.menu);

    delete std::exchange(fixture.menu, nullptr);
    EXPECT_EQ(second->GetMenu(), nullptr);
}

// An owning item deletes its menu (which deletes what hangs on it), and its link with it.
TEST(MenuBarItemLink, AnOwningItemDeletesItsMenu)
{
    struct Watched : YAttachedObject
    {
        explicit Watched(bool& gone_) : gone(gone_) {}
        ~Watched() override { gone = true; }
        bool& gone;
    };
    bool menuGone = false;
    MenuWithTakenSlots fixture({});
    fixture.menu->GetAttachments().Set(1, YAttachedValue::Owning(new Watched(menuGone)));
    {
        YMenuBarItem item(MenuWithTakenSlots::Caption(), std::exchange(fixture.menu, nullptr), true, true);
        EXPECT_TRUE(item.OwnsMenu());
    }
    EXPECT_TRUE(menuGone);
}
