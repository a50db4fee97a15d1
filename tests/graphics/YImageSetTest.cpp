// Image objects, libraries and sets: lazy decoding, colourised variants, numbered size
// variants and choosing by size.
#include "core/YException.h"
#include "graphics/YColorize.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "graphics/YImageSet.h"
#include "support/FileTestSupport.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Opaque pixels that differ from each other, with one transparent pixel at the end.
std::vector<YColor> Pixels(int32_t width, int32_t height)
{
    std::vector<YColor> pixels;
    for (int32_t i = 0; i < width * height; ++i)
        pixels.push_back(YColor(0xFF000000u | uint32_t(i * 0x030507)));
    pixels.back() = YColor(0u);
    return pixels;
}

// YIMG pictures kept alive for the embedded images that point into them.
const std::string& Picture(int32_t width, int32_t height)
{
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.push_back(std::make_unique<std::string>(MakeYIMGPixels(width, height, Pixels(width, height))));
    return *kept.back();
}

YImage* Embedded(YImageLibrary& library, const std::string& name, int32_t width, int32_t height)
{
    const std::string& data = Picture(width, height);
    return library.AddEmbeddedImage(YString(name.c_str()), data.data(), int32_t(data.size()));
}

YColorizeSettings Tinted()
{
    YColorizeSettings settings;
    settings.enabled = true;
    settings.colour = YColor(0xFF20C040u);
    return settings;
}

std::string Message(const YException& e)
{
    return e.GetMessage().ToUtf8();
}
} // namespace

TEST(YImage, EmbeddedImagesKnowTheirSizeFirstAndDecodeOnce)
{
    YImageLibrary library;
    YImage* image = Embedded(library, "KNOB", 3, 2);
    EXPECT_EQ(library.Find(YTextView("knob")), image);
    EXPECT_EQ(image->GetStoredBitmap().GetWidth(), 3);
    EXPECT_EQ(image->GetStoredBitmap().GetPixels(), nullptr);
    YBitmap* bitmap = image->GetBitmap();
    ASSERT_NE(bitmap->GetPixels(), nullptr);
    EXPECT_EQ(bitmap->GetPixel(1, 0), Pixels(3, 2)[1]);
    EXPECT_EQ(image->GetBitmap(), bitmap);

    // Damaged data fails once, then gives the bitmap as the failure left it.
    const std::string damaged = Picture(4, 4).substr(0, 40);
    YImage* broken = library.AddEmbeddedImage(YString("BROKEN"), damaged.data(), int32_t(damaged.size()));
    try
    {
        broken->GetBitmap();
        ADD_FAILURE() << "damaged data decoded";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Message(e), "Error loading image from a data storage.");
    }
    EXPECT_NO_THROW(broken->GetBitmap());

    const std::string header = "YIMG";
    EXPECT_THROW(library.AddEmbeddedImage(YString("SHORT"), header.data(), 4), YException);
    EXPECT_EQ(library.Find(YTextView("SHORT")), nullptr);
}

TEST(YImage, CopiesBleedAndColourise)
{
    YImageLibrary library;
    YImage* source = Embedded(library, "base", 3, 3);
    YImage copy;
    copy.SetCopySource(source);
    copy.SetColorize(Tinted());
    copy.SetBleed(true);
    YBitmap expected(*source->GetBitmap());
    expected.BleedIntoTransparent();
    expected.Colorize(Tinted());
    const YBitmap* made = copy.GetBitmap();
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(made->GetPixels()[i], expected.GetPixels()[i]) << i;
    EXPECT_EQ(source->GetBitmap()->GetPixel(0, 0), Pixels(3, 3)[0]); // the source is untouched

    YImage broken, orphan;
    std::string damaged = Picture(2, 2).substr(0, 40);
    broken.SetData(damaged.data(), int32_t(damaged.size()));
    orphan.SetCopySource(&broken);
    try
    {
        orphan.GetBitmap();
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Message(e), "Error loading image from a copy.");
    }
}

TEST(YImage, FilesYIMGReadLazilyOthersAtOncePngInPlaceOfAMissingYIMG)
{
    TemporaryFolder folder;
    folder.WriteFile("wheel.yimg", Picture(5, 4));
    folder.WriteFile("badge.png", EncodePNGPixels(2, 3, Pixels(2, 3)));

    YImage wheel;
    wheel.SetFile(folder.Path("wheel.yimg"), YColorizeSettings(), false);
    EXPECT_FALSE(wheel.IsLoaded());
    EXPECT_EQ(wheel.GetStoredBitmap().GetWidth(), 5);
    EXPECT_EQ(wheel.GetBitmap()->GetPixel(4, 3), Pixels(5, 4)[19]);

    YImage lazy; // without extension: ".yimg" appended
    lazy.SetFile(folder.Path("wheel"), YColorizeSettings(), false);
    EXPECT_FALSE(lazy.IsLoaded());
    EXPECT_EQ(lazy.GetPath(), folder.Path("wheel.yimg"));
    std::filesystem::remove(folder.Native("wheel.yimg"));
    try
    {
        lazy.GetBitmap();
        ADD_FAILURE() << "a deleted file decoded";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Message(e), "Error loading image " + folder.Native("wheel.yimg") + ".");
    }
    EXPECT_NO_THROW(lazy.GetBitmap());

    YImage badge; // no badge.yimg: the png is loaded at once, colourised
    badge.SetFile(folder.Path("badge"), Tinted(), true);
    EXPECT_TRUE(badge.IsLoaded());
    YBitmap expected;
    expected.LoadImageFile(folder.Path("badge.png"));
    expected.Colorize(Tinted());
    EXPECT_EQ(badge.GetBitmap()->GetPixel(1, 2), expected.GetPixel(1, 2));

    YImage missing;
    EXPECT_THROW(missing.SetFile(folder.Path("nothing.png"), YColorizeSettings(), false), YException);
}

// Sets showing one embedded picture small share its half-size copy; the picture keeps
// only its size once halved and decodes the same pixels again when it is asked for; the
// sets take the shared copy out without deleting it.
TEST(YImageSet, HalfSizeCopiesAreSharedAndTheHalvedPictureDecodesAgain)
{
    YImageLibrary library;
    YImage* image = Embedded(library, "s16x8", 16, 8);
    YBitmap original(*image->GetBitmap());
    YImageSet first, second;
    first.Insert(0, image, false);
    second.Insert(0, image, false);
    YBitmap* half = first.GetBitmapForSize(8, true);
    EXPECT_EQ(second.GetBitmapForSize(8, true), half);
    ASSERT_EQ(half->GetWidth(), 8);
    YBitmap expectedHalf;
    expectedHalf.Halve(original);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(half->GetPixel(x, y), expectedHalf.GetPixel(x, y)) << x << "," << y;

    EXPECT_EQ(image->GetStoredBitmap().GetPixels(), nullptr);
    EXPECT_EQ(image->GetStoredBitmap().GetWidth(), 16);
    EXPECT_EQ(image->GetStoredBitmap().GetHeight(), 8);
    EXPECT_EQ(first.GetBitmapForSize(16, true), &image->GetStoredBitmap());
    const YBitmap* again = &image->GetStoredBitmap();
    ASSERT_NE(again->GetPixels(), nullptr);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(again->GetPixel(x, y), original.GetPixel(x, y)) << x << "," << y;

    first.DeleteOwned();
    EXPECT_EQ(first.GetCount(), 1);
    EXPECT_EQ(second.GetBitmapForSize(8, true), half);
}

// Pictures that no set shows any longer give up the pixels they can make again (embedded
// data, copies and half-size copies) and make the same pixels when asked again; a picture
// another set still shows, and one read from a file, keeps them.
TEST(YImageSet, ReleasedPicturesGiveUpWhatTheyCanMakeAgain)
{
    YImageLibrary library;
    YImage* embedded = Embedded(library, "s16x8", 16, 8);
    YImage* copy = new YImage;
    copy->SetCopySource(embedded);
    copy->SetColorize(Tinted());
    library.Add(YString("copy"), copy);
    TemporaryFolder folder;
    folder.WriteFile("badge.png", EncodePNGPixels(2, 3, Pixels(2, 3)));
    folder.WriteFile("wheel.yimg", Picture(5, 4));
    YImage* loadedAtOnce = new YImage;
    loadedAtOnce->SetFile(folder.Path("badge.png"), YColorizeSettings(), false);
    library.Add(YString("badge"), loadedAtOnce);
    YImage* fromFile = new YImage; // the file may be gone when the pixels are asked again
    fromFile->SetFile(folder.Path("wheel.yimg"), YColorizeSettings(), false);
    library.Add(YString("wheel"), fromFile);

    const struct
    {
        YImage* image;
        int32_t size;
        bool allowHalf;
        bool givesUp;
    } cases[] = {{embedded, 16, false, true}, {embedded, 8, true, true}, {copy, 16, false, true},
                 {loadedAtOnce, 2, false, false}, {fromFile, 5, false, false}};
    for (const auto& c : cases)
    {
        YImageSet shown, other;
        shown.Insert(0, c.image, false);
        other.Insert(0, c.image, false);
        const YBitmap* bitmap = shown.GetBitmapForSize(c.size, c.allowHalf);
        ASSERT_NE(bitmap->GetPixels(), nullptr);
        const YBitmap first(*bitmap);
        const YImage* picture = shown.GetImage(0); // the half-size copy where one was made
        other.GetBitmapForSize(c.size, c.allowHalf);
        shown.ReleasePictures();
        EXPECT_NE(picture->GetStoredBitmap().GetPixels(), nullptr) << c.size << ": another set shows it";
        other.ReleasePictures();
        EXPECT_EQ(picture->GetStoredBitmap().GetPixels() == nullptr, c.givesUp) << c.size;
        EXPECT_EQ(picture->GetStoredBitmap().GetWidth(), first.GetWidth()) << c.size;
        const YBitmap* again = shown.GetBitmapForSize(c.size, c.allowHalf);
        ASSERT_EQ(again->GetWidth(), first.GetWidth());
        ASSERT_EQ(again->GetHeight(), first.GetHeight());
        for (int32_t y = 0; y < first.GetHeight(); ++y)
            for (int32_t x = 0; x < first.GetWidth(); ++x)
                ASSERT_EQ(again->GetPixel(x, y), first.GetPixel(x, y)) << c.size << ": " << x << "," << y;
    }
}

// A set shows one size at a time: asked for another size, it lets go of the picture of the
// size it showed (which another set may still show), and asked for that size again it
// makes the same pixels afresh. The library counts the pixels its pictures hold.
TEST(YImageSet, AnotherSizeLetsGoOfThePictureOfTheSizeShownBefore)
{
    const struct
    {
        const char* name;
        bool twoEntries; // a picture of each size, else one picture and its half-size copy
        bool otherShowsSmall;
    } cases[] = {{"two pictures", true, false}, {"half-size copy", false, false}, {"shown elsewhere", true, true}};
    for (const auto& c : cases)
    {
        YImageLibrary library;
        YImageSet set, other;
        YImage* large = Embedded(library, "s32", 32, 16);
        set.Insert(0, large, false);
        if (c.twoEntries)
            set.Insert(0, Embedded(library, "s16", 16, 8), false);
        if (c.otherShowsSmall)
        {
            other.Insert(0, set.GetImage(0), false);
            other.GetBitmapForSize(16, true);
        }
        const YBitmap small(*set.GetBitmapForSize(16, true));
        const YImage* smallPicture = set.GetImage(0); // the half-size copy where one was made
        ASSERT_EQ(small.GetWidth(), 16) << c.name;
        const int64_t smallBytes = 16 * 8 * int64_t(sizeof(YColor));
        EXPECT_EQ(library.GetHeldBytes(), smallBytes) << c.name;

        const YBitmap* shown = set.GetBitmapForSize(32, true);
        EXPECT_EQ(shown, &large->GetStoredBitmap()) << c.name;
        EXPECT_EQ(smallPicture->GetStoredBitmap().GetPixels() != nullptr, c.otherShowsSmall) << c.name;
        EXPECT_EQ(library.GetHeldBytes(), 32 * 16 * int64_t(sizeof(YColor)) + (c.otherShowsSmall ? smallBytes : 0))
            << c.name;

        const YBitmap* again = set.GetBitmapForSize(16, true);
        EXPECT_EQ(large->GetStoredBitmap().GetPixels(), nullptr) << c.name;
        EXPECT_EQ(library.GetHeldBytes(), smallBytes) << c.name;
        ASSERT_EQ(again->GetWidth(), 16) << c.name;
        ASSERT_EQ(again->GetHeight(), 8) << c.name;
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 16; ++x)
                ASSERT_EQ(again->GetPixel(x, y), small.GetPixel(x, y)) << c.name << ": " << x << "," << y;
        set.ReleasePictures();
        other.ReleasePictures();
        EXPECT_EQ(library.GetHeldBytes(), 0) << c.name;
    }
}

// A picture that only a copy or a size was asked of keeps no pixels it can make again,
// unless a set shows it; the copy and the size stay right.
TEST(YImage, PixelsMadeOnlyForACopyOrASizeGoAgain)
{
    YImageLibrary library;
    const struct
    {
        const char* name;
        bool askSize; // the size of data with no header read, else a copy's pixels
        bool shown;
    } cases[] = {{"copied", false, false}, {"copied-shown", false, true}, {"sized", true, false}};
    for (const auto& c : cases)
    {
        const std::string& data = Picture(6, 5);
        YImage* source = new YImage;
        source->SetData(data.data(), int32_t(data.size()));
        library.Add(YString(c.name), source);
        YImageSet showing;
        showing.Insert(0, source, false);
        if (c.shown)
            showing.GetBitmapForSize(6, false);
        if (c.askSize)
        {
            EXPECT_EQ(source->GetSize(), (YPoint{6, 5})) << c.name;
        }
        else
        {
            YImage copy;
            copy.SetCopySource(source);
            const YBitmap* made = copy.GetBitmap();
            ASSERT_EQ(made->GetWidth(), 6) << c.name;
            for (int32_t i = 0; i < 30; ++i)
                ASSERT_EQ(made->GetPixel(i % 6, i / 6), Pixels(6, 5)[size_t(i)]) << c.name << ": " << i;
        }
        EXPECT_EQ(source->GetStoredBitmap().GetPixels() != nullptr, c.shown) << c.name;
        EXPECT_EQ(source->GetStoredBitmap().GetWidth(), 6) << c.name;
    }
}

TEST(YImageSet, ChoosesTheFirstWideEnoughEntryAndMakesHalfSizeCopies)
{
    YImageLibrary library;
    YImageSet set;
    YImage* small = Embedded(library, "s16", 16, 16);
    YImage* middle = Embedded(library, "s32", 32, 32);
    YImage* large = Embedded(library, "s64", 64, 64);
    for (YImage* image : {small, middle, large})
        set.Insert(set.GetCount(), image, false);
    const struct
    {
        int32_t size;
        YImage* chosen;
    } cases[] = {{10, small}, {18, small}, {19, middle}, {30, middle}, {34, middle}, {35, large}, {500, large}};
    for (auto c : cases)
        EXPECT_EQ(set.GetBitmapForSize(c.size, false), &c.chosen->GetStoredBitmap()) << c.size;

    // Narrow entries are skipped, unless every entry was.
    YImageSet narrow;
    YImage* tiny = Embedded(library, "s4", 4, 4);
    narrow.Insert(0, tiny, false);
    narrow.Insert(0, small, false);
    EXPECT_EQ(narrow.GetBitmapForSize(100, false), &tiny->GetStoredBitmap());
    EXPECT_EQ(narrow.GetBitmapForSize(2, false), &small->GetStoredBitmap());

    // Half size: only from the first entry, of even size, close enough to the request.
    EXPECT_EQ(set.GetBitmapForSize(11, true), &small->GetStoredBitmap());
    EXPECT_EQ(set.GetCount(), 3);
    YBitmap* half = set.GetBitmapForSize(10, true);
    EXPECT_EQ(set.GetCount(), 4);
    EXPECT_EQ(half->GetWidth(), 8);
    EXPECT_EQ(&set.GetImage(0)->GetStoredBitmap(), half);
    EXPECT_EQ(set.GetBitmapForSize(10, true), half); // found again, not made twice... as the
    EXPECT_EQ(set.GetCount(), 4);                    // first entry is now 8 wide: 8/2+2 < 10

    YImageSet odd;
    odd.Insert(0, Embedded(library, "s16x15", 16, 15), false);
    odd.GetBitmapForSize(10, true);
    EXPECT_EQ(odd.GetCount(), 1);
    EXPECT_EQ(YImageSet().GetBitmapForSize(10, true), nullptr);
}

TEST(YImageSet, DeleteOwnedDropsTheHalfSizeCopiesAndKeepsTheLibrarysEntries)
{
    YImageLibrary library;
    YImageSet set;
    YImage* large = Embedded(library, "s64", 64, 64);
    set.Insert(0, large, false);
    YBitmap* half = set.GetBitmapForSize(30, true);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(half->GetWidth(), 32);
    set.DeleteOwned();
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetImage(0), large);
    EXPECT_EQ(library.Find(YTextView("s64")), large);
    // The set makes a new copy when asked again, and deletes it with itself.
    EXPECT_EQ(set.GetBitmapForSize(30, true)->GetWidth(), 32);
    EXPECT_EQ(set.GetCount(), 2);
}

TEST(YImageSet, LoadsNumberedVariantsFromTheFolder)
{
    TemporaryFolder folder;
    for (const char* name : {"arrow", "arrow2", "pad12", "pad13", "7", "72", "73"})
        folder.WriteFile(std::string(name) + ".png", EncodePNGPixels(8, 8, Pixels(8, 8)));
    const struct
    {
        const char* name;
        std::vector<std::string> paths; // front to back
    } cases[] = {{"arrow", {"arrow2.png", "arrow.png"}},
                 {"pad12", {"pad13.png", "pad12.png"}},
                 {"7", {"73.png", "72.png", "7.png"}},
                 {"none", {}}};
    for (const auto& c : cases)
    {
        YImageLibrary library;
        YImageSet set;
        set.Load(YString(c.name), &library, YColorizeSettings(), folder.Path());
        ASSERT_EQ(set.GetCount(), int32_t(c.paths.size())) << c.name;
        for (size_t i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(set.GetImage(int32_t(i))->GetPath(), folder.Path(c.paths[i])) << c.name;
    }
}

TEST(YImageSet, VariantsAreSharedAndNamesStayInsideTheFolder)
{
    TemporaryFolder folder;
    folder.WriteFile("styles/knob.png", EncodePNGPixels(8, 8, Pixels(8, 8)));
    folder.WriteFile("secret.png", EncodePNGPixels(8, 8, Pixels(8, 8)));
    const YString styles = folder.Path("styles");
    YImageLibrary library;
    YImageSet set;
    ASSERT_TRUE(set.AddImage(YString("knob"), &library, Tinted(), styles));
    ASSERT_TRUE(set.AddImage(YString("knob"), &library, Tinted(), styles));
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetImage(0), set.GetImage(1));
    EXPECT_EQ(library.GetCount(), 2); // the file's image and one variant
    YString key;
    Tinted().GetKey(key);
    YImage* variant = library.Find(YString("knob#") + key);
    ASSERT_EQ(set.GetImage(0), variant);
    EXPECT_EQ(variant->GetStoredBitmap().GetWidth(), 8); // known before any pixels
    EXPECT_FALSE(variant->IsLoaded());

    // Disabled settings ask for no variant; without a library or folder nothing is bound.
    EXPECT_TRUE(set.AddImage(YString("KNOB"), &library, YColorizeSettings(), styles));
    EXPECT_EQ(set.GetImage(0), library.Find(YTextView("knob")));
    EXPECT_FALSE(set.AddImage(YString("other"), nullptr, YColorizeSettings(), styles));
    EXPECT_FALSE(set.AddImage(YString("other"), &library, YColorizeSettings(), YString()));

    // Names that would leave the folder are refused like missing ones.
    for (const char* name : {"../secret", "../secret.png", "/etc/passwd", "a/../../secret"})
        EXPECT_FALSE(set.AddImage(YString(name), &library, YColorizeSettings(), styles)) << name;
    EXPECT_EQ(library.GetCount(), 2);
}
