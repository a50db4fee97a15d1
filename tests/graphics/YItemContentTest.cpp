#include "graphics/YItemContent.h"

#include "data/YFileStream.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YContentBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"

#include "FontFixture.h"
#include "RecordingDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

TEST(YItemContentRef, SharesOneRecordAndReleasesItWithTheLastReference)
{
    YItemContentRef empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetReferenceCount(), 0);
    empty.Release(); // releasing nothing is harmless

    YItemContentRef first = YItemContentRef::MakeNew();
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_EQ(first.GetReferenceCount(), 1);
    {
        YItemContentRef second(first);
        YItemContentRef third;
        third = second;
        EXPECT_EQ(first.Get(), third.Get());
        EXPECT_EQ(first.GetReferenceCount(), 3);
        second.Release();
        EXPECT_TRUE(second.IsEmpty());
        EXPECT_EQ(first.GetReferenceCount(), 2);
        const YItemContentRef& same = third;
        third = same; // self-assignment keeps the reference
        EXPECT_EQ(first.GetReferenceCount(), 2);
    }
    EXPECT_EQ(first.GetReferenceCount(), 1);

    YItemContentRef moved(std::move(first));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(moved.GetReferenceCount(), 1);
    moved = YItemContentRef::MakeNew(); // the old record is freed (the leak checker watches)
    EXPECT_EQ(moved.GetReferenceCount(), 1);
}

TEST(YItemContentRef, DeletingThroughTheBaseReleases)
{
    YItemContentRef kept = YItemContentRef::MakeNew();
    auto* holder = new YItemContentRef(kept);
    EXPECT_EQ(kept.GetReferenceCount(), 2);
    delete holder;
    EXPECT_EQ(kept.GetReferenceCount(), 1);
}

namespace
{
std::atomic<int32_t> attachmentsDeleted{0};

struct CountedAttachment : YItemAttachment
{
    ~CountedAttachment() override { attachmentsDeleted.fetch_add(1); }
};

YString CallbackText(const YItemContentRef&)
{
    return YString("from the callback");
}
} // namespace

TEST(YItemContentRef, SettingTextThroughACopyLeavesTheOriginal)
{
    YItemContentRef original = YItemContentRef::MakeText(YString("first"));
    YItemContentRef copy(original);
    ASSERT_EQ(original.GetReferenceCount(), 2);
    copy.SetText(YString("second"));
    EXPECT_EQ(original.GetText().ToUtf8(), "first");
    EXPECT_EQ(copy.GetText().ToUtf8(), "second");
    EXPECT_EQ(original.GetReferenceCount(), 1);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_NE(original.Get(), copy.Get());

    // Writing through an empty reference makes a record.
    YItemContentRef empty;
    empty.SetText(YString("made"));
    EXPECT_EQ(empty.GetText().ToUtf8(), "made");
    EXPECT_TRUE(empty.Get()->contentFlags & YItemContent::HasText);
}

TEST(YItemContentRef, ATextCallbackWinsOverTheStoredTextUntilATextIsSet)
{
    YItemContentRef content = YItemContentRef::MakeText(YString("stored"));
    content.GetForWriting()->textCallback = CallbackText;
    EXPECT_EQ(content.GetText().ToUtf8(), "from the callback");
    content.SetText(YString("set"));
    EXPECT_EQ(content.GetText().ToUtf8(), "set");
    EXPECT_EQ(content.Get()->textCallback, nullptr);
}

TEST(YItemContentRef, ImagesAndBorders)
{
    YItemContentRef icon = YItemContentRef::MakeIcon(42, 3);
    EXPECT_EQ(icon.Get()->imageKind, YItemContent::ImageStdBitmap);
    EXPECT_EQ(icon.Get()->imageNumber, 42);
    EXPECT_EQ(icon.Get()->imageMode, 3);
    EXPECT_TRUE(icon.Get()->contentFlags & YItemContent::HasImage);
    YItemContentRef both = YItemContentRef::MakeTextWithIcon(YString("Save"), 36, YItemContent::ImageAbove);
    EXPECT_EQ(both.GetText().ToUtf8(), "Save");
    EXPECT_EQ(both.Get()->imagePosition, YItemContent::ImageAbove);

    RecordingDrawer drawer;
    drawer.metrics[2] = 7;
    drawer.metrics[3] = 9;
    YItemContent& content = *icon.GetForWriting();
    EXPECT_EQ(content.GetBorderX(drawer), 7);
    EXPECT_EQ(content.GetBorderY(drawer), 9);
    content.SetBorder(2, 3);
    EXPECT_EQ(content.GetBorderX(drawer), 2);
    EXPECT_EQ(content.GetBorderY(drawer), 3);
    EXPECT_EQ(icon.GetImage(drawer), nullptr); // the drawer has no standard bitmaps
    EXPECT_EQ(YItemContentRef::MakeText(YString("x")).GetImage(drawer), nullptr);
}

// An icon-text record shows the mask at the placement in the chosen standard colour, or
// in the record's own colour with -1; other mask images keep painting white.
TEST(YItemContentRef, IconTextContentPaintsItsMaskInTheChosenColour)
{
    YAlphaMask mask;
    mask.SetSize(4, 6);
    RecordingDrawer drawer(20, 20);
    drawer.colours[0] = YColor(0xFF102030u);
    drawer.colours[1] = YColor(0x80405060u);
    struct Case
    {
        int32_t colour;
        const char* painted;
    } cases[] = {{1, "AlphaMask 8,7,11,12 0,0 80405060 1"}, {-1, "AlphaMask 8,7,11,12 0,0 FF102030 1"}};
    for (const Case& c : cases)
    {
        YItemContentRef content;
        EXPECT_EQ(&MakeIconTextContent(content, YString("Mode 1"), mask, c.colour, YItemContent::ImageAbove),
                  &content);
        EXPECT_EQ(content.GetText().ToUtf8(), "Mode 1");
        EXPECT_EQ(content.Get()->imagePosition, YItemContent::ImageAbove);
        EXPECT_EQ(content.GetImage(drawer), &mask);
        drawer.Take();
        content.Paint(drawer, YRect{0, 0, 19, 19}, -1, 255);
        const std::vector<std::string> calls = drawer.Take();
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(c.painted)), calls.end()) << calls.size();
    }
    YItemContentRef plain = YItemContentRef::MakeBitmapCell(&mask, 1, 0);
    plain.Paint(drawer, YRect{0, 0, 19, 19}, -1, 255);
    const std::vector<std::string> calls = drawer.Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("AlphaMask 8,7,11,12 0,0 FFFFFFFF 1")), calls.end());
}

TEST(YItemContentRef, HashSeparatorsCollapse)
{
    EXPECT_EQ(ReplaceHashSeparators(YString(" # ")).ToUtf8(), " ");
    EXPECT_EQ(ReplaceHashSeparators(YString("one # two # three")).ToUtf8(), "one two three");
    EXPECT_EQ(ReplaceHashSeparators(YString("a#b # ")).ToUtf8(), "a#b ");
    for (const char* kept : {"", "#", " #", "# ", "a #b", "Take 12 of a long session, kept whole: more than sixty characters"})
        EXPECT_EQ(ReplaceHashSeparators(YString(kept)).ToUtf8(), kept);
}

// A list asks for the rows' heights alone: a one-line text gives the same height whether
// or not the width it uses is asked for too, beside an image, under one, or alone.
TEST(YItemContent, OneLineHeightIsTheSameWithoutTheUsedWidth)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
    StartFontLibrary();
    YFont font;
    {
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 13, 0);
    }
    RecordingDrawer drawer;
    drawer.font = &font;
    drawer.metrics[0] = 3;
    drawer.metrics[1] = 2;
    YAlphaMask tallMask, flatMask;
    tallMask.SetSize(6, 40);
    flatMask.SetSize(6, 4);
    struct Image
    {
        const YAlphaMask* mask;
        int32_t position;
    } images[] = {{nullptr, YItemContent::ImageLeft},
                  {&tallMask, YItemContent::ImageLeft},
                  {&flatMask, YItemContent::ImageRight},
                  {&tallMask, YItemContent::ImageAbove},
                  {&flatMask, YItemContent::ImageBelow}};
    for (const char* text : {"Take 12.wav", "x", "two\nlines", "\n", "ends in a space ", "a # b"})
        for (const Image& image : images)
            for (const int32_t width : {1, 30, 1000})
            {
                YItemContentRef content = YItemContentRef::MakeText(YString(text));
                if (image.mask)
                {
                    YItemContent& record = *content.GetForWriting();
                    record.contentFlags |= YItemContent::HasImage;
                    record.imageKind = YItemContent::ImageBitmap;
                    record.imageBitmap = image.mask;
                    record.imagePosition = image.position;
                }
                int32_t used = 0;
                const int32_t withWidth = content.GetHeight(drawer, width, &used);
                EXPECT_EQ(content.GetHeight(drawer, width, nullptr), withWidth) << text << " " << width;
                EXPECT_GE(withWidth, font.GetLineHeight());
            }
    font.Clear();
    StopFontLibrary();
}

TEST(YItemContent, ACopyNeverSharesAnOwnedAttachment)
{
    attachmentsDeleted = 0;
    CountedAttachment borrowed;
    {
        YItemContentRef owner = YItemContentRef::MakeText(YString("owner"));
        owner.GetForWriting()->SetAttachment(new CountedAttachment, true);
        YItemContent copy(*owner.Get());
        EXPECT_EQ(copy.GetAttachment(), nullptr);
        EXPECT_FALSE(copy.OwnsAttachment());
        EXPECT_TRUE(owner.Get()->OwnsAttachment());

        copy.SetAttachment(&borrowed, false);
        YItemContent second(copy);
        EXPECT_EQ(second.GetAttachment(), &borrowed); // a borrowed object is shared
        EXPECT_FALSE(second.OwnsAttachment());
        second.Reset();
        EXPECT_EQ(second.GetAttachment(), nullptr);
    }
    EXPECT_EQ(attachmentsDeleted.load(), 1); // the owned one, once; the borrowed one lives
}

namespace
{
constexpr int32_t CopyingThreads = 6;

// Runs the body on one thread per seed at once, each with its seed (a reference of its own
// to the shared record), while this thread lets the shared reference go; answers the sum of
// what the bodies found wrong.
int32_t RunOnSeedsWhileTheHolderLetsGo(YItemContentRef& shared, std::vector<YItemContentRef>& seeds,
                                       const std::function<int32_t(YItemContentRef& seed)>& body)
{
    std::atomic<bool> go{false};
    std::atomic<int32_t> wrong{0};
    std::vector<std::thread> threads;
    for (YItemContentRef& seed : seeds)
        threads.emplace_back([&] {
            while (!go.load())
                std::this_thread::yield();
            wrong.fetch_add(body(seed));
        });
    go = true;
    shared.Release();
    for (std::thread& thread : threads)
        thread.join();
    return wrong.load();
}
} // namespace

// Threads copy a shared record with an owned attachment and write through their copies,
// while the first holder lets its reference go: every copy is made from a live record,
// no copy carries the owned object, and it is deleted once (run under ThreadSanitizer too).
TEST(YItemContentRef, ThreadsCopyAndReleaseAShareWhileItsHolderLetsGo)
{
    attachmentsDeleted = 0;
    {
        YItemContentRef shared = YItemContentRef::MakeText(YString("shared"));
        shared.GetForWriting()->SetAttachment(new CountedAttachment, true);
        std::vector<YItemContentRef> seeds(CopyingThreads, shared);
        const int32_t wrongCopies = RunOnSeedsWhileTheHolderLetsGo(shared, seeds, [](YItemContentRef& seed) {
            int32_t wrong = 0;
            for (int32_t i = 0; i < 200; ++i)
            {
                YItemContentRef copy(seed);
                copy.SetText(YString("private"));
                wrong += copy.Get()->GetAttachment() != nullptr || copy.GetText().ToUtf8() != "private";
            }
            // Each seed becomes private, or keeps the record when it is the last holder.
            seed.SetText(YString("mine"));
            return wrong;
        });
        EXPECT_EQ(wrongCopies, 0);
        int32_t holders = 0;
        for (const YItemContentRef& seed : seeds)
        {
            EXPECT_EQ(seed.GetText().ToUtf8(), "mine");
            holders += seed.Get()->OwnsAttachment();
        }
        EXPECT_LE(holders, 1);
    }
    EXPECT_EQ(attachmentsDeleted.load(), 1);
}

// A list row makes a private copy of the caption it shows: a caption that owns a picture
// (a preset's curve or swatch) gives the copy a picture of its own with the same pixels,
// which stays when the first record goes.
TEST(YItemContent, ACopyOwnsACopyOfItsPicture)
{
    const YColor colour(0xFF2060A0u);
    YItemContentRef caption = YItemContentRef::MakeText(YString("Swatch"));
    YContentBitmap::Show(caption, 6, 4).Fill(colour);
    YItemContentRef row(caption);
    row.SetText(YString("Row"));
    ASSERT_NE(row.Get(), caption.Get()) << "the row's record is private";
    const YBitmap* picture = YContentBitmap::Find(row);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture, YContentBitmap::Find(caption));
    EXPECT_TRUE(row.Get()->OwnsAttachment());
    caption.Release();
    ASSERT_EQ(picture->GetWidth(), 6);
    ASSERT_EQ(picture->GetHeight(), 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(picture->GetPixel(x, y), colour) << x << "," << y;
    EXPECT_TRUE(row.Get()->contentFlags & YItemContent::HasImage);
}

// Threads copy a shared record that owns a picture while its first holder lets go: every
// copy owns a whole picture of its own, never the shared one (run under ThreadSanitizer too).
TEST(YItemContentRef, ThreadsCopyAPictureWhileItsHolderLetsGo)
{
    const YColor colour(0xFF10A050u);
    YItemContentRef shared = YItemContentRef::MakeText(YString("shared"));
    YContentBitmap::Show(shared, 8, 8).Fill(colour);
    const YBitmap* original = YContentBitmap::Find(shared);
    std::vector<YItemContentRef> seeds(CopyingThreads, shared);
    const int32_t wrongCopies = RunOnSeedsWhileTheHolderLetsGo(shared, seeds, [&](YItemContentRef& seed) {
        int32_t wrong = 0;
        for (int32_t i = 0; i < 200; ++i)
        {
            YItemContentRef copy(seed);
            copy.SetText(YString("private"));
            const YBitmap* picture = YContentBitmap::Find(copy);
            wrong += !picture || picture == original || picture->GetPixel(7, 7) != colour;
        }
        return wrong;
    });
    EXPECT_EQ(wrongCopies, 0);
}
