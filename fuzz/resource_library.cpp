// Feeds arbitrary bytes to the resource library loader, as a "yrf" file beside the
// plug-in or a style library would arrive, both copied and in place, and reads every item.
#include <cstdint>
#include <cstdlib>

#include "core/YException.h"
#include "data/YResourceLibrary.h"
#include "data/YStreamUtilities.h"

namespace
{
void LoadAndRead(YResourceLibrary& library, YMemoryStream& input, bool inPlace)
{
    try
    {
        inPlace ? library.LoadInPlace(input) : library.Load(input);
    }
    catch (const YException&)
    {
        if (library.GetItemCount() != 0 || library.GetSubItemCount() != 0)
            std::abort(); // a failed load leaves the library empty
        return;
    }
    for (int32_t i = 0; i < library.GetItemCount(); ++i)
    {
        YResourceItem& item = library.GetItem(i);
        try
        {
            YMemoryStream sink;
            CopyStream(*item.OpenStream(), sink, YResourceLibrary::MaxInflatedSize + 1);
            if (sink.GetSize() > YResourceLibrary::MaxInflatedSize)
                std::abort();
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
    YResourceLibrary::MaxInflatedSize = 16 << 20;
    for (bool inPlace : {false, true})
    {
        YMemoryStream input;
        input.AttachBuffer(data, int64_t(size));
        YResourceLibrary library;
        LoadAndRead(library, input, inPlace);
    }
    return 0;
}
