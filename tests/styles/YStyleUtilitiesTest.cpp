/*
 * Exercises small helpers behind the styles: a list of owned records, a keyword lookup, caption
 * button ordering, event forwarding, attachment tables and the reset of icon masks. Ownership is
 * checked by counting: the helper records and objects raise a counter in their destructors, and a
 * test compares it before and after the step that should delete. Each test builds its own objects,
 * so the tests share no state and can run in any order.
 */
#include "core/YEvent.h"
#include "core/YEventDispatcher.h"
#include "gui/YCaptionButton.h"
#include "gui/YControl.h"
#include "raster/YBlendModeNames.h"
#include "styles/YKeywordSet27.h"
#include "styles/YOwnedObjectHolder.h"
#include "styles/YStyle.h"
#include "styles/YStyleCursor.h"
#include "styles/YStyleImageList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A record that counts its copies and deletions.
struct CountedRecord
{
    explicit CountedRecord(int value_, int* deleted_) : value(value_), deleted(deleted_) {}
    // The copy shares the original's counter, so deleting either one raises the same number; the
    // flag tells a copied record from a moved pointer.
    CountedRecord(const CountedRecord& other) : value(other.value), deleted(other.deleted), copy(true) {}
    ~CountedRecord() { ++*deleted; }
    int value;
    int* deleted;
    bool copy = false;
};

// An attached object that counts its deletions.
struct CountedObject : YAttachedObject
{
    // Holds a reference, so the counter must be declared before whatever owns the object and
    // outlive it.
    explicit CountedObject(int& deleted_) : deleted(deleted_) {}
    ~CountedObject() override { ++deleted; }
    int& deleted;
};

std::string Lowered(const char* name)
{
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    std::string text(name);
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

TEST(StyleImageList, AssignCopiesDeeplyWithTheCapacityOfTheCount)
{
    // The expected capacity is the smallest power of two that holds the count: 5 gives 8, 9 gives
    // 16, 4 stays 4, and 0 allocates nothing.
    const struct
    {
        int count;
        int capacity;
    } cases[] = {{5, 8}, {2, 2}, {0, 0}, {1, 1}, {3, 4}, {4, 4}, {9, 16}};
    for (const auto& c : cases)
    {
        // Declared ahead of both lists, since their destructors still write to it at the end of
        // each pass.
        int deleted = 0;
        YStyleImageList<CountedRecord> source;
        for (int i = 0; i < c.count; ++i)
            source.Add(std::make_unique<CountedRecord>(i * 10, &deleted));
        YStyleImageList<CountedRecord> target;
        target.Add(std::make_unique<CountedRecord>(-1, &deleted));
        // Only the target's record of value -1 may die here; the source keeps its own records, so
        // the counter stops at 1.
        target.Assign(source);
        EXPECT_EQ(deleted, 1) << c.count; // the target's old record
        EXPECT_EQ(target.GetCount(), c.count);
        EXPECT_EQ(target.GetCapacity(), c.capacity) << c.count;
        EXPECT_EQ(target.HasArray(), c.count > 0) << c.count;
        for (int i = 0; i < c.count; ++i)
        {
            EXPECT_EQ(target[i]->value, i * 10);
            EXPECT_TRUE(target[i]->copy);
            EXPECT_NE(target[i].get(), source[i].get());
        }
        // Copy construction has to follow the same capacity rule as Assign.
        const YStyleImageList<CountedRecord> copied(source);
        EXPECT_EQ(copied.GetCapacity(), c.capacity) << c.count;
    }
}

TEST(StyleKeywordSet27, FindsEveryBlendModeNameInAnyCase)
{
    const YKeywordSet27& names = GetBlendModeKeywords();
    // The bound is inclusive, and the index found must equal the mode's position in the name
    // table.
    for (int32_t mode = 0; mode <= YBlendModeLast; ++mode)
    {
        const char* name = YBlendModeNames[mode];
        std::string upper(name);
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& text : {std::string(name), Lowered(name), upper})
            EXPECT_EQ(names.IndexOf(YString::FromUtf8(text.c_str())), mode) << text;
    }
    // Only whole names match: a leading part, a trailing part, a name with an extra letter and the
    // empty text all give -1.
    const struct
    {
        const char* text;
        int32_t mode;
    } cases[] = {
        {"alphablend", 1}, {"aLpHaBlEnD", 1}, {"darkenbycontrast", 26}, {"", -1}, {"Alpha", -1},
        {"AlphaBlendX", -1}, {"Blend", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.IndexOf(YString(c.text)), c.mode) << c.text;
    // No prefix length leaves every bucket below three names: the search takes the
    // cheapest, the first eight characters.
    EXPECT_EQ(names.GetPrefixLength(), 8);
}

TEST(StyleCaptionButtons, SortByOrderIsStable)
{
    std::vector<std::unique_ptr<YCaptionButton>> owned;
    std::vector<YCaptionButton*> list;
    for (int8_t order : {3, -1, 3, 0})
    {
        // The owning vector keeps creation order while only the raw pointers are sorted, so
        // owned[0] and owned[2] still identify the two buttons of order 3 afterwards.
        owned.push_back(std::make_unique<YCaptionButton>(YString("b"), YItemContentRef::MakeNew(), false,
                                                         YValueBinding<uint8_t>(0)));
        owned.back()->Order = order;
        list.push_back(owned.back().get());
    }
    YCaptionButton::SortByOrder(list);
    // Asserted rather than expected because the lines below index up to 3.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->Order, -1);
    EXPECT_EQ(list[1]->Order, 0);
    EXPECT_EQ(list[2], owned[0].get()); // the two of order 3 in their former order
    EXPECT_EQ(list[3], owned[2].get());

    std::vector<YCaptionButton*> none;
    YCaptionButton::SortByOrder(none);
    EXPECT_TRUE(none.empty());
}

TEST(StyleCaptionButtons, ForwardEventArgumentPostsThroughTheDispatcherElseDeliversAtOnce)
{
    struct Receiver : YEventSubscriber
    {
        void OnClick(YControlEventArgs& argument) { clicked.push_back(argument.Control); }
        std::vector<YControl*> clicked;
    } receiver;
    YEvent<YControlEventArgs> target;
    target.Subscribe(&receiver, &Receiver::OnClick);
    YEvent<YControlEventArgs> buttonClick;
    // The second event is itself the subscriber, so a click on the first travels through it to the
    // receiver.
    buttonClick.Subscribe(&target, &YEvent<YControlEventArgs>::ForwardEventArgument);

    YControl first(nullptr, YString("first"));
    YControl second(nullptr, YString("second"));
    YControlEventArgs immediate;
    immediate.Control = &first;
    // With no dispatcher set in the argument, the receiver is called before this returns.
    buttonClick.ExecuteImmediately(immediate);
    EXPECT_EQ(receiver.clicked, (std::vector<YControl*>{&first}));

    YEventDispatcher dispatcher;
    YControlEventArgs posted;
    posted.Dispatcher = &dispatcher;
    posted.Control = &second;
    // The dispatcher in the argument makes the forwarding step queue the click, and the receiver
    // sees it only once the pending events are executed.
    buttonClick.ExecuteImmediately(posted);
    EXPECT_EQ(receiver.clicked, (std::vector<YControl*>{&first})); // not yet
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(receiver.clicked, (std::vector<YControl*>{&first, &second}));
}

TEST(StyleCursor, KeysProbeFromTheFourthSlotAndClearFreesEverything)
{
    int deleted = 0;
    YStyleCursor cursor;
    cursor.image = std::make_unique<YBitmap>();
    EXPECT_EQ(cursor.alphaThreshold, 50);
    YCursorImage::AttachmentTable& slots = cursor.GetAttachments();
    // Set returns the slot used. Probing starts at index 3 and takes the next free slot, so key 17
    // lands in 4, keys 100 to 102 in 5 to 7, and 103 to 105 wrap to 0 to 2.
    EXPECT_EQ(slots.Set(YAttachmentKey("W3CD"), YAttachedValue::Owning(new CountedObject(deleted))), 3);
    EXPECT_EQ(slots.Set(17, YAttachedValue::FromNumber(5)), 4);
    for (int32_t key = 100; key < 106; ++key)
        slots.Set(key, YAttachedValue::FromNumber(key));
    EXPECT_EQ(slots.Find(105), 2); // wrapped round to the front
    // All eight slots are taken by now, so a further new key throws.
    EXPECT_THROW(slots.Set(200, YAttachedValue::FromNumber(1)), YException);

    cursor.Clear();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(cursor.image, nullptr);
    for (int32_t index = 0; index < YCursorImage::AttachmentCount; ++index)
        EXPECT_EQ(slots.GetEntry(index).Key, -1);

    {
        // Destruction without a prior Clear must also delete the owned object, which brings the
        // counter to 2.
        YStyleCursor destroyed;
        destroyed.GetAttachments().Set(1, YAttachedValue::Owning(new CountedObject(deleted)));
    }
    EXPECT_EQ(deleted, 2);
}

TEST(StyleOwnedObjectHolder, DeletesItsObjectWithTheAttachment)
{
    int deleted = 0;
    {
        YAttachmentTable<8> table;
        // Ownership is nested: the table owns the holder and the holder owns the object, so the
        // end of the scope deletes both.
        table.Set(1, YAttachedValue::Owning(new YOwnedObjectHolder<CountedObject>(
                         std::make_unique<CountedObject>(deleted))));
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
    YOwnedObjectHolder<CountedObject> released(std::make_unique<CountedObject>(deleted));
    // Release hands the object over and leaves the holder empty, so the counter stays at 1 while
    // the returned pointer lives.
    const std::unique_ptr<CountedObject> kept = released.Release();
    EXPECT_EQ(released.Get(), nullptr);
    EXPECT_EQ(deleted, 1);
}

TEST(StyleStandardMasks, InitStandardMasksEmptiesEveryMask)
{
    struct Icons
    {
        // Wrapping the array in a struct keeps its length in the type, which the range loop over
        // the masks needs.
        YAlphaMask masks[YStyle::StandardIconCount];
    };
    const auto icons = std::make_unique<Icons>();
    auto& masks = icons->masks;
    int deleted = 0;
    struct CountedAttachment : YImageAttachment
    {
        explicit CountedAttachment(int& deleted_) : deleted(deleted_) {}
        ~CountedAttachment() override { ++deleted; }
        int& deleted;
    };
    masks[0].SetSize(13, 13);
    masks[137].SetSize(26, 26);
    // The mask owns this attachment, so emptying the mask has to delete it exactly once.
    masks[137].SetAttachment(5, 42, YBitmapBase::OwnedAttachment, new CountedAttachment(deleted));
    YStyle::InitStandardMasks(masks);
    EXPECT_EQ(deleted, 1);
    for (const YAlphaMask& mask : masks)
    {
        EXPECT_TRUE(mask.IsEmpty());
        // Edges are inclusive, so a right and bottom of -1 with left and top 0 mean zero width and
        // height.
        EXPECT_EQ(mask.GetClip(), (YRect{0, 0, -1, -1}));
        for (int32_t slot = 0; slot < YBitmapBase::AttachmentSlotCount; ++slot)
            EXPECT_EQ(mask.GetAttachment(slot)->key, -1);
    }
}
