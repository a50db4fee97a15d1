// Feeds arbitrary bytes to the large resource library reader, as a preset backup chosen
// by the user would arrive, through the in-memory window and through the stream, and
// reads every resource its definition names.
#include <cstdint>
#include <cstdlib>

#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YLargeResourceLibrary.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"

namespace
{
constexpr int64_t kMostRead = 1 << 20;

void ReadResources(YLargeResourceLibrary& library)
{
    constexpr YHashedString kFileStart = YHashedString::Constant("filestart");
    YDataNode::TreeIterator walk;
    walk.Begin(&library);
    while (walk.Next())
    {
        YDataNode* node = walk.GetCurrent();
        if (!node->HasAttribute(kFileStart))
            continue;
        try
        {
            std::unique_ptr<YLargeResourceStream> item = library.OpenItem(*node);
            YMemoryStream sink;
            if (CopyStream(item->GetStream(), sink, kMostRead) > item->GetStream().GetSize())
                std::abort(); // never more than "filesize"
        }
        catch (const YException&)
        {
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 16 << 20;
    for (bool mapped : {false, true})
    {
        YMemoryStream input;
        input.AttachBuffer(data, int64_t(size));
        YLargeResourceLibrary library;
        try
        {
            library.ReadDefinition(input, mapped ? data : nullptr);
        }
        catch (const YException&)
        {
            continue;
        }
        ReadResources(library);
    }
    return 0;
}
