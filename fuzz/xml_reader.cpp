// Feeds arbitrary bytes to the XML reader (plain and compressed) as a preset or a
// configuration file would arrive. Whatever loads must write and read back to an equal
// tree in both layouts.
#include <cstdlib>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "FuzzTreeBounds.h"

// Small bounds, so that inputs meet them: a tree that loads holds no more.
constexpr YDataNodeBounds bounds{.bytes = 1 << 20, .elements = 2000, .attributes = 8000, .depth = 64};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 16 << 20;
    YMemoryStream input;
    input.AttachBuffer(data, int64_t(size));
    YDataNode root;
    try
    {
        root.LoadXML(input, bounds);
    }
    catch (const YException&)
    {
        return 0;
    }
    if (!IsWithin(root, bounds))
        std::abort();
    for (bool compact : {false, true})
    {
        YMemoryStream output;
        root.WriteXML(output, false, compact);
        output.Seek(0, YStream::FromStart);
        YDataNode again;
        again.ReadXML(output);
        if (again.Compare(root) != 0)
            std::abort();
    }
    return 0;
}
