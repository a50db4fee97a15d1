// Feeds arbitrary bytes to the XML reader (plain and compressed) as a preset or a
// configuration file would arrive. Whatever loads must write and read back to an equal
// tree in both layouts.
#include <cstdlib>

#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "FuzzTreeBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadWithinSmallBounds(data, size, root, &YDataNode::LoadXML))
        return 0;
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
