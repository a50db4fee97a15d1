// The bounds a reader of outside data holds a tree to: the elements, attributes and depth
// it builds in every stored form, and the bytes it takes in from data that never ends.

#include "data/YDataNode.h"

#include "StreamTestSupport.h"
#include "support/AllocationCounter.h"

#include <functional>

namespace
{
// A stored form of a tree, written into the stream.
struct Form
{
    const char* name;
    std::function<void(const YDataNode&, YMemoryStream&)> write;
    // The message of a tree nested too deeply in this form.
    const char* tooDeep;
};

const char* const XMLTooDeep = "Invalid file contents. Data tree is nested too deeply.";
const char* const YBXTooDeep = "Data tree is nested too deeply.";

const Form forms[] = {
    {"XML", [](const YDataNode& tree, YMemoryStream& out) { tree.WriteXML(out, false); }, XMLTooDeep},
    {"compressed XML", [](const YDataNode& tree, YMemoryStream& out) { tree.WriteXML(out, true); }, XMLTooDeep},
    {"YBX", [](const YDataNode& tree, YMemoryStream& out) { tree.WriteYBX(out, false); }, YBXTooDeep},
    {"compressed YBX", [](const YDataNode& tree, YMemoryStream& out) { tree.WriteYBX(out, true); }, YBXTooDeep},
    {"text form",
     [](const YDataNode& tree, YMemoryStream& out) {
         const std::string text = tree.SaveToText().ToUtf8();
         out.Write(text.data(), int64_t(text.size()));
     },
     YBXTooDeep},
};

// Four elements (the root, x, y and y's z) nested two deep below the root, with four
// attributes; every value a text, so that every form reads back an equal tree.
void MakeTree(YDataNode& root)
{
    root.SetName(YString("r"));
    root.SetAttribute(YHashedString("a"), YVariant(YString("1")));
    root.AddSubItem(YString("x"))->SetAttribute(YHashedString("b"), YVariant(YString("2")));
    YDataNode* z = root.AddSubItem(YString("y"))->AddSubItem(YString("z"));
    z->SetAttribute(YHashedString("c"), YVariant(YString("3")));
    z->SetAttribute(YHashedString("d"), YVariant(YString("4")));
}

std::string Beyond(int64_t bound, const char* what)
{
    return "Invalid file contents. The data holds more than " + std::to_string(bound) + " " + what +
           ", more than this reader takes.";
}

// The message of the load, or empty when it succeeded.
std::string LoadMessage(YDataNode& node, YStream& stream, const YDataNodeBounds& bounds)
{
    try
    {
        node.LoadFromStream(stream, bounds);
        return "";
    }
    catch (const YException& failure)
    {
        return failure.GetMessage().ToUtf8();
    }
}

// The allowance of a reader's peak: a few times its byte bound, and the fixed cost of
// its buffers (pieces of 64 KiB, the decompressor's state).
int64_t PeakAllowance(int64_t bytes)
{
    return 4 * bytes + (int64_t(1) << 20);
}
} // namespace

TEST(YDataNodeBounds, EveryFormIsHeldToTheElementsAttributesAndDepthItsReaderAllows)
{
    YDataNode tree;
    MakeTree(tree);
    struct Case
    {
        const char* name;
        YDataNodeBounds bounds;
        std::string message; // "depth" for the form's own message
    };
    const Case cases[] = {
        {"bounds the tree meets exactly", {.elements = 4, .attributes = 4, .depth = 2}, ""},
        {"one element fewer", {.elements = 3}, Beyond(3, "elements")},
        {"no element at all", {.elements = 0}, Beyond(0, "elements")},
        {"one attribute fewer", {.attributes = 3}, Beyond(3, "attributes")},
        {"one level fewer", {.depth = 1}, "depth"},
        {"a depth beyond the readers' own stays theirs", {.depth = YDataNode::MaxDepth + 100}, ""},
    };
    for (const Form& form : forms)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(form.name) + ", " + c.name);
            YMemoryStream stored;
            form.write(tree, stored);
            stored.Seek(0, YStream::FromStart);
            YDataNode read;
            const std::string message = LoadMessage(read, stored, c.bounds);
            EXPECT_EQ(message, c.message == "depth" ? std::string(form.tooDeep) : c.message);
            if (c.message.empty())
                EXPECT_EQ(read.Compare(tree), 0);
            else
                EXPECT_EQ(read.GetSubItemCount(), 0); // a refused load leaves the node as it was
        }
}

// Data that never ends and reports no size, as a file of the proc file system delivers
// it: every form the loader tries reads no more than the bound (and one byte) of it, and
// the heap never holds more than a few times the bound.
TEST(YDataNodeBounds, DataThatNeverEndsIsReadNoFurtherThanTheBound)
{
    constexpr int64_t bound = 1 << 20;
    struct Case
    {
        const char* name;
        std::string prefix;
        std::string pattern;
        std::string message;
    };
    const std::string beyondBytes = "Invalid file contents. The data exceeds the size limit of the reader.";
    const Case cases[] = {
        {"zero bytes", "", std::string(1, '\0'), "Invalid file contents. The data is not a data tree in any known form."},
        {"empty elements", "<r>", "<a/>", beyondBytes},
        // Four characters of base64 for each three bytes the bound allows.
        {"one endless text line", "$", "AAAA", "A line of the data is longer than 1398104 characters."},
        {"YBX records", std::string("\0YBXXr\0", 7), std::string("Xa\0/", 4), beyondBytes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EndlessStream endless(c.prefix, c.pattern);
        HeapPeak peak;
        YDataNode read;
        EXPECT_EQ(LoadMessage(read, endless, {.bytes = bound}), c.message);
        EXPECT_LE(endless.delivered, 3 * bound);
        EXPECT_LE(peak.Above(), PeakAllowance(bound));
    }
}

// A small compressed file of millions of empty elements, within its byte bound: the
// element bound stops the reader long before the tree could cost a thousand times the
// file (some 300 bytes an element).
TEST(YDataNodeBounds, MillionsOfEmptyElementsCostNoMoreThanAFewTimesTheByteBound)
{
    constexpr int64_t bound = 16 << 20;
    constexpr int32_t elements = 4000000;
    std::string xml = "<r>";
    std::string ybx("\0YBXXr\0", 7);
    for (int32_t i = 0; i < elements; ++i)
    {
        xml += "<a/>";
        ybx.append("X\0/", 3);
    }
    xml += "</r>";
    ybx += "~";
    for (const std::string* plain : {&xml, &ybx})
    {
        SCOPED_TRACE(plain == &xml ? "XML" : "YBX");
        const std::string packed = ZlibCompressed(*plain);
        ASSERT_LT(packed.size(), size_t(128 << 10));
        YMemoryStream stored;
        stored.AttachBuffer(packed.data(), int64_t(packed.size()));
        HeapPeak peak;
        YDataNode read;
        EXPECT_EQ(LoadMessage(read, stored, {.bytes = bound, .elements = 10001}), Beyond(10001, "elements"));
        EXPECT_LE(peak.Above(), PeakAllowance(bound));
    }
}
