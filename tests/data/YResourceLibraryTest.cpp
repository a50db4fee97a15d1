/*
 * Builds library images in memory and checks how YResourceLibrary loads, looks up, extends, saves
 * and refuses them. Fill turns a list of TestItem into an index tree plus one data block, and
 * Image joins a 12-byte header, the serialised tree and that block into one byte vector.
 * ForBothLoads hands such a vector to Load and to LoadInPlace and runs the same check on each
 * result, so both ways have to agree. Malformed images come from the same helpers, with a header
 * field, an item attribute or some bytes changed.
 */
#include "data/YResourceLibrary.h"

#include "core/YHashedString.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"

#include <functional>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "support/AllocationCounter.h"

namespace
{
// Content is the plain form in either case; Compress decides whether Fill stores it deflated.
// Tests compare what they read with Content, whatever the stored form was.
struct TestItem
{
    std::string Id;
    std::string Content;
    bool Compress;
};

// An index tree and data block for the items, in the built-in library's shape.
void Fill(YDataNode& index, std::string& data, const std::vector<TestItem>& items)
{
    // The root and the list below it carry the same name; the item elements hang below the inner
    // one.
    index.SetName(YString("resources"));
    YDataNode* list = index.AddSubItem(YString("resources"));
    for (const TestItem& item : items)
    {
        // The index describes stored bytes, so a compressed item is listed with its packed size
        // and not with the length of Content.
        const std::string stored = item.Compress ? ZlibCompressed(item.Content) : item.Content;
        YDataNode* element = list->AddSubItem(YString("resource"));
        element->SetAttribute(YHashedString("id"), YVariant(YString::FromUtf8(item.Id.c_str())));
        // The offset is the block's length before this item is appended, so the append has to stay
        // last in the loop. In kItems, if "ystyle" packs to n bytes, "knob.png" starts at n with
        // 308 bytes, and "empty" and "mask" both start at n + 308.
        element->SetAttribute(YHashedString("offset"), YVariant(int32_t(data.size())));
        element->SetAttribute(YHashedString("size"), YVariant(int32_t(stored.size())));
        // Plain items get no "compressed" attribute at all, so loading them also shows that a
        // missing attribute means uncompressed.
        if (item.Compress)
            element->SetAttribute(YHashedString("compressed"), YVariant(int32_t(1)));
        data += stored;
    }
}

// The stream form with the header fields as given (the real sizes when negative is not asked).
std::vector<uint8_t> Image(const YDataNode& index, const std::string& data, int64_t indexSize = -1,
                           int64_t dataSize = -1)
{
    // The tree is serialised into its own stream first because its size has to stand in the
    // header, ahead of its bytes.
    YMemoryStream tree;
    index.WriteYBX(tree, true);
    YMemoryStream out;
    WriteUInt32LE(out, 0);
    // The sizes are 64 bits wide so that a caller can ask for any 32-bit pattern: 0xFFFFFFFF is
    // positive here, goes out as four FF bytes, and is reported as -1 by the loader. A negative
    // argument selects the real size.
    WriteUInt32LE(out, uint32_t(indexSize >= 0 ? indexSize : tree.GetSize()));
    WriteUInt32LE(out, uint32_t(dataSize >= 0 ? dataSize : int64_t(data.size())));
    out.Write(tree.GetData(), tree.GetSize());
    out.Write(data.data(), int64_t(data.size()));
    return BytesOf(out);
}

// The mix covers a long compressible text, binary bytes with line ends and zeros, an item of no
// bytes, and a compressed item that inflates to more than 65536 bytes.
const std::vector<TestItem> kItems = {
    {"ystyle", std::string(5000, 's') + "style description", true},
    {"knob.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\0'), false},
    {"empty", "", false},
    {"mask", std::string(70000, 'm'), true},
};

// Loads the image both ways: from a stream (copied) and in place.
void ForBothLoads(const std::vector<uint8_t>& image, const std::function<void(YResourceLibrary&)>& check)
{
    {
        // The check runs while both the stream and the image are alive. That matters for the
        // in-place load below, where the library goes on reading the image's own memory.
        YResourceLibrary library;
        YMemoryStream stream;
        stream.AttachBuffer(image.data(), int64_t(image.size()));
        library.Load(stream);
        check(library);
    }
    {
        YResourceLibrary library;
        YMemoryStream stream;
        stream.AttachBuffer(image.data(), int64_t(image.size()));
        library.LoadInPlace(stream);
        check(library);
    }
}
} // namespace

// Items are fetched by name rather than by index, so the lookup is exercised together with the
// extraction. A failed ASSERT leaves just the lambda, and the other way of loading is still tried.
TEST(YResourceLibrary, SavedLibraryLoadsBackWithItsItemsAndSavesTheSameBytes)
{
    YResourceLibrary source;
    std::string data;
    // The library is itself the root node of its index, so Fill can build the tree directly in it;
    // the data block has to be handed over separately.
    Fill(source, data, kItems);
    source.SetData(data.data(), int64_t(data.size()));
    YMemoryStream saved;
    source.Save(saved);
    const std::vector<uint8_t> image = BytesOf(saved);
    EXPECT_EQ(image, Image(source, data));

    ForBothLoads(image, [&](YResourceLibrary& library) {
        ASSERT_EQ(library.GetItemCount(), int32_t(kItems.size()));
        for (size_t i = 0; i < kItems.size(); ++i)
        {
            YResourceItem& item = library.GetItem(int32_t(i));
            EXPECT_EQ(item.GetName().ToUtf8(), kItems[i].Id);
            EXPECT_EQ(item.IsCompressed(), kItems[i].Compress);
            EXPECT_EQ(ReadRest(*library.GetResource(item.GetName()).OpenStream()), kItems[i].Content) << kItems[i].Id;
        }
        YMemoryStream again;
        library.Save(again);
        // By now each item has been opened and read to its end, so equal bytes also show that
        // reading changes neither the index nor the data.
        EXPECT_EQ(BytesOf(again), image);
    });
}

TEST(YResourceLibrary, InPlaceLoadReadsTheItemsFromTheStreamsMemory)
{
    YDataNode index;
    std::string data;
    Fill(index, data, kItems);
    const std::vector<uint8_t> image = Image(index, data);
    YMemoryStream stream;
    stream.AttachBuffer(image.data(), int64_t(image.size()));
    YResourceLibrary library;
    library.LoadInPlace(stream);
    // The lookup uses an uncompressed item because GetMemoryStream refuses compressed ones.
    const uint8_t* bytes = library.GetResource(YString("knob.png")).GetMemoryStream().GetData();
    EXPECT_GE(bytes, image.data());
    EXPECT_LT(bytes, image.data() + image.size());
    // The data block is the tail of the image. Its start is therefore the image's end minus the
    // block's length, and equality here means that no copy was made.
    EXPECT_EQ(library.GetData(), image.data() + image.size() - data.size());
}

TEST(YResourceLibrary, AddedResourcesJoinTheLibraryAndSurviveSaving)
{
    YDataNode index;
    std::string data;
    Fill(index, data, kItems);
    const std::vector<uint8_t> image = Image(index, data);
    ForBothLoads(image, [&](YResourceLibrary& library) {
        // This reference is taken before anything is added and used afterwards. Growing the
        // library must neither move the item object nor leave it reading from the wrong bytes.
        YResourceItem& knob = library.GetResource(YString("knob.png"));
        const std::string plain = "an added item";
        const std::string packed(9000, 'p');
        library.AddResource(YString("added"), plain.data(), int64_t(plain.size()), false);
        const std::string stored = ZlibCompressed(packed);
        // With the last argument true, the bytes passed in must already be deflated: the library
        // stores them as they are and inflates them on reading.
        library.AddResource(YString("packed"), stored.data(), int64_t(stored.size()), true);
        // Items handed out before still read their own bytes.
        EXPECT_EQ(ReadRest(*knob.OpenStream()), kItems[1].Content);
        EXPECT_EQ(ReadRest(*library.GetResource(YString("ADDED")).OpenStream()), plain);
        EXPECT_EQ(ReadRest(*library.GetResource(YString("packed")).OpenStream()), packed);

        YMemoryStream saved;
        library.Save(saved);
        // Save leaves the position behind the bytes it wrote, so Load would find nothing without
        // this rewind.
        saved.Seek(0, YStream::FromStart);
        YResourceLibrary reloaded;
        reloaded.Load(saved);
        ASSERT_EQ(reloaded.GetItemCount(), int32_t(kItems.size()) + 2);
        for (const TestItem& item : kItems)
            EXPECT_EQ(ReadRest(*reloaded.GetResource(YString::FromUtf8(item.Id.c_str())).OpenStream()), item.Content);
        EXPECT_EQ(ReadRest(*reloaded.GetResource(YString("added")).OpenStream()), plain);
        EXPECT_EQ(ReadRest(*reloaded.GetResource(YString("packed")).OpenStream()), packed);
    });

    // A library into which nothing was loaded accepts items as well.
    YResourceLibrary empty;
    empty.AddResource(YString("only"), "x", 1, false);
    EXPECT_EQ(ReadRest(*empty.GetResource(YString("only")).OpenStream()), "x");
}

TEST(YResourceLibrary, LookupIgnoresCaseAndRestartsItems)
{
    YDataNode index;
    std::string data;
    Fill(index, data, kItems);
    ForBothLoads(Image(index, data), [](YResourceLibrary& library) {
        EXPECT_TRUE(library.HasResource(YString("YSTYLE")));
        EXPECT_FALSE(library.HasResource(YString("ystyle2")));
        YResourceItem& style = library.GetResource(YString("YStyle"));
        YStream* first = style.OpenStream();
        // Five of the 5017 bytes are consumed here, so the stream stands in the middle of the item
        // when it is opened again. The pointer in first is not used after that second open.
        char head[5] = {};
        ASSERT_EQ(first->Read(head, 5), 5);
        // A second open starts inflating from the first byte again.
        EXPECT_EQ(ReadRest(*style.OpenStream()), kItems[0].Content);
        EXPECT_EQ(ReadRest(*library.GetResource(YString("empty")).OpenStream()), "");
        // Asking for an unknown name or for the wrong kind of access gives code 0, while a
        // malformed library gives 256.
        ExpectYException([&] { library.GetResource(YString("missing")); },
                         "Cannot find requested resource (missing).", 0);
        ExpectYException([&] { style.GetMemoryStream(); },
                         "Attempt to attach compressed resource using memory-stream.", 0);
    });
}

TEST(YResourceLibrary, IndexShapesFromTheFormat)
{
    // No "resources" element: no items, and the index gains an empty one.
    YDataNode bare(YString("ystyle"));
    // The three data bytes belong to no item, yet they are kept and counted.
    ForBothLoads(Image(bare, "abc"), [](YResourceLibrary& library) {
        EXPECT_EQ(library.GetItemCount(), 0);
        ASSERT_NE(library.FindSubItem(YString("resources")), nullptr);
        EXPECT_EQ(library.GetDataSize(), 3);
    });

    // Elements whose names begin with "resource" are items; "compressed" keeps its low 8 bits.
    YDataNode named(YString("ystyle"));
    YDataNode* list = named.AddSubItem(YString("resources"));
    YDataNode* element = list->AddSubItem(YString("resourceabc"));
    element->SetAttribute(YHashedString("id"), YVariant(YString("abc")));
    element->SetAttribute(YHashedString("offset"), YVariant(int32_t(1)));
    element->SetAttribute(YHashedString("size"), YVariant(int32_t(2)));
    // 256 is 0x100, whose low 8 bits are zero, so the item counts as uncompressed although the
    // attribute is not zero.
    element->SetAttribute(YHashedString("compressed"), YVariant(int32_t(256)));
    list->AddSubItem(YString("other"));
    ForBothLoads(Image(named, "xyz"), [](YResourceLibrary& library) {
        ASSERT_EQ(library.GetItemCount(), 1);
        EXPECT_FALSE(library.GetItem(0).IsCompressed());
        // Offset 1 and size 2 select "yz" from "xyz".
        EXPECT_EQ(ReadRest(library.GetResource(YString("ABC")).GetMemoryStream()), "yz");
        EXPECT_EQ(library.GetItem(0).GetElement()->GetName().ToUtf8(), "resourceabc");
    });

    // An element named "resources" below "resources" is an item element too.
    list->AddSubItem(YString("resources"));
    ExpectYException(
        [&] {
            YResourceLibrary library;
            YMemoryStream stream;
            const std::vector<uint8_t> image = Image(named, "xyz");
            stream.AttachBuffer(image.data(), int64_t(image.size()));
            library.Load(stream);
        },
        "Could not find required attribute (id).", 0);
}

TEST(YResourceLibrary, MalformedLibrariesFailCleanly)
{
    YDataNode index;
    std::string data;
    Fill(index, data, {{"a", "0123456789", false}});
    YDataNode* element = index.FindSubItem(YString("resources"))->GetFirstSubItem();
    // Made before withItem changes the shared tree, so this image keeps the valid offset 0 and
    // size 10.
    const std::vector<uint8_t> good = Image(index, data);
    const int64_t indexSize = int64_t(good.size()) - 12 - int64_t(data.size());

    // An item whose offset and size are set as given.
    auto withItem = [&](int64_t offset, int64_t size) {
        // The attributes are set as 64-bit values so that an offset beyond 32 bits reaches the
        // loader whole. Each call overwrites the pair left by the one before, and Image returns a
        // separate copy of the bytes.
        element->SetAttribute(YHashedString("offset"), YVariant(offset));
        element->SetAttribute(YHashedString("size"), YVariant(size));
        return Image(index, data);
    };
    const std::string readError = "Could not read the required data from stream.";
    const std::string outside = "Invalid resource library format (resource a lies outside the data).";
    struct Case
    {
        const char* Name;
        std::vector<uint8_t> Bytes;
        std::string Message;
        int32_t Code;
    };
    // The data block holds 10 bytes, so 5 + 6 = 11 lies just outside. Two rows catch 32-bit
    // arithmetic: 0x7FFFFFFF + 0x7FFFFFFF wraps to -2, which would pass a plain end check, and 1
    // << 32 cut to 32 bits is 0, which would look like a valid offset. The rows that alter the
    // header fields come before any withItem call and use the valid item.
    const std::vector<Case> cases = {
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 11), readError, 256},
        {"index cut", std::vector<uint8_t>(good.begin(), good.begin() + 12 + indexSize - 1), readError, 256},
        {"data cut", std::vector<uint8_t>(good.begin(), good.end() - 1), readError, 256},
        {"index size beyond the stream", Image(index, data, 0x7FFFFFF0), readError, 256},
        {"data size beyond the stream", Image(index, data, -1, 0x7FFFFFF0), readError, 256},
        {"negative index size", Image(index, data, 0xFFFFFFFF),
         "Invalid resource library format (incorrect index size -1).", 256},
        {"negative data size", Image(index, data, -1, 0x80000000),
         "Invalid resource library format (incorrect data size -2147483648).", 256},
        {"negative offset", withItem(-1, 2), outside, 256},
        {"negative size", withItem(0, -1), outside, 256},
        {"end beyond the data", withItem(5, 6), outside, 256},
        {"offset beyond the data", withItem(11, 0), outside, 256},
        {"offset plus size overflows", withItem(0x7FFFFFFF, 0x7FFFFFFF), outside, 256},
        {"offset beyond 32 bits", withItem(int64_t(1) << 32, 1), outside, 256},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        for (bool inPlace : {false, true})
        {
            YResourceLibrary library;
            YMemoryStream stream;
            stream.AttachBuffer(c.Bytes.data(), int64_t(c.Bytes.size()));
            ExpectYException([&] { inPlace ? library.LoadInPlace(stream) : library.Load(stream); }, c.Message, c.Code);
            // A failed load must leave nothing half built: no items, no index nodes and no data.
            EXPECT_EQ(library.GetItemCount(), 0);
            EXPECT_EQ(library.GetSubItemCount(), 0);
            EXPECT_EQ(library.GetDataSize(), 0);
        }
    }

    // The edges themselves are inside.
    YResourceLibrary library;
    // Offset 10 with size 0 ends exactly at the end of the 10 bytes, which is allowed; offset 11
    // with size 0 in the table is not.
    const std::vector<uint8_t> edge = withItem(10, 0);
    YMemoryStream stream;
    stream.AttachBuffer(edge.data(), int64_t(edge.size()));
    library.Load(stream);
    EXPECT_EQ(library.GetItemCount(), 1);

    // An index that no tree reader takes.
    std::vector<uint8_t> garbage = good;
    // The header and the data stay intact, so the sizes still add up and the failure has to come
    // from parsing the tree.
    for (int64_t i = 12; i < 12 + indexSize; ++i)
        garbage[size_t(i)] = 0xA5;
    YMemoryStream bad;
    bad.AttachBuffer(garbage.data(), int64_t(garbage.size()));
    EXPECT_THROW(library.Load(bad), YException);
    // The library held one item from the load of edge, so zero here shows that a failing load also
    // drops the earlier contents.
    EXPECT_EQ(library.GetItemCount(), 0);
}

TEST(YResourceLibrary, CompressedItemsInflateNoFurtherThanTheLimit)
{
    YDataNode index;
    std::string data;
    std::string noise(1000, ' ');
    uint32_t state = 7;
    // The generator starts from a fixed seed and wraps modulo 2^32, so the noise is the same on
    // each run. Taking the top byte gives data that hardly compresses.
    for (char& c : noise)
        c = char((state = state * 1103515245u + 12345u) >> 24);
    Fill(index, data, {{"bomb", std::string(3 << 20, '\0'), true}, {"damaged", noise, true}});
    // "damaged" is stored last, and its noise packs to far more than 20 bytes, so the changed byte
    // falls within that item and leaves "bomb" alone.
    data[data.size() - 20] ^= 0x55;
    const std::vector<uint8_t> image = Image(index, data);
    // The limit is static and shared by all libraries in the process. It has to be put back at the
    // end, or later tests would run with 1 MiB.
    const int64_t saved = YResourceLibrary::MaxInflatedSize;
    YResourceLibrary::MaxInflatedSize = 1 << 20;
    YResourceLibrary library;
    YMemoryStream stream;
    stream.AttachBuffer(image.data(), int64_t(image.size()));
    library.Load(stream);
    ExpectYException([&] { ReadRest(*library.GetResource(YString("bomb")).OpenStream()); },
                     "Decompressed data exceeds the allowed size.", 256);
    // The item is 1000 bytes long, far below the limit, so this exception is due to the damaged
    // byte. The 3 MiB of "bomb" are what exceeds the limit.
    EXPECT_THROW(ReadRest(*library.GetResource(YString("damaged")).OpenStream()), YException);
    YResourceLibrary::MaxInflatedSize = saved;
}

// A library stream whose header claims more than a library may hold and that keeps
// delivering (a file that reports no size and never ends) is refused once the most a
// library holds has arrived: its index or its data is read no further.
TEST(YResourceLibrary, AStreamThatNeverEndsIsReadNoFurtherThanALibraryHolds)
{
    // Writes both sizes least significant byte first, the index size at bytes 4 to 7 and the data
    // size at 8 to 11. For example, 0x7FFFFFF0 becomes F0 FF FF 7F.
    const auto header = [](uint32_t indexSize, uint32_t dataSize) {
        std::string bytes(12, '\0');
        for (int i = 0; i < 4; ++i)
        {
            bytes[size_t(4 + i)] = char(indexSize >> (8 * i));
            bytes[size_t(8 + i)] = char(dataSize >> (8 * i));
        }
        return bytes;
    };
    const std::string tooLarge = "Invalid resource library format (the library holds more than " +
                                 std::to_string(YResourceLibrary::MaxLibrarySize) + " bytes).";
    struct Case
    {
        const char* name;
        std::string prefix;
    };
    // In the second case the index is the four bytes "<r/>", matching the declared size of 4, so
    // loading gets past the index and meets the limit in the data.
    const Case cases[] = {
        {"an index without end", header(0x7FFFFFF0, 0)},
        {"data without end after an index of one element", header(4, 0x7FFFFFF0) + "<r/>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EndlessStream endless(c.prefix, "x");
        // Created before the library, so that the memory taken by the load counts towards the
        // peak.
        HeapPeak peak;
        YResourceLibrary library;
        ExpectYException([&] { library.Load(endless); }, tooLarge, 256);
        // The extra byte allows for reading one past the limit, which is enough to tell a full
        // library from one that is too large.
        EXPECT_LE(endless.delivered, int64_t(c.prefix.size()) + YResourceLibrary::MaxLibrarySize + 1);
        EXPECT_LE(peak.Above(), 2 * YResourceLibrary::MaxLibrarySize);
    }
}
