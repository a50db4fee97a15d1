// Feeds arbitrary bytes to the YBX reader (plain and compressed) as a host's state chunk
// would arrive. Whatever loads must write and read back to an equal tree.
#include <cstdlib>

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 16 << 20;
    YMemoryStream input;
    input.AttachBuffer(data, int64_t(size));
    YDataNode root;
    try
    {
        root.LoadYBX(input);
    }
    catch (const YException&)
    {
        return 0;
    }
    YMemoryStream output;
    root.WriteYBX(output, false);
    output.Seek(0, YStream::FromStart);
    YDataNode again;
    again.ReadYBX(output);
    if (again.Compare(root) != 0)
        std::abort();
    return 0;
}
