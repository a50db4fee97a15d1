// Feeds arbitrary bytes to the YBX reader (plain and compressed) as a host's state chunk
// would arrive. Whatever loads must write and read back to an equal tree.
#include <cstdlib>

#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "FuzzTreeBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadWithinSmallBounds(data, size, root, &YDataNode::LoadYBX))
        return 0;
    YMemoryStream output;
    root.WriteYBX(output, false);
    output.Seek(0, YStream::FromStart);
    YDataNode again;
    again.ReadYBX(output);
    if (again.Compare(root) != 0)
        std::abort();
    return 0;
}
