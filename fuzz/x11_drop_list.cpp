// File lists that other programs drop on our windows (text/uri-list) and the UTF-8 their
// clipboard texts arrive in: whatever arrives, an accepted list holds only absolute paths
// without a zero character, a refused one leaves the paths as they were, and text decoded
// from UTF-8 encodes back to the same bytes.
#include "platform/YUtf8.h"
#include "platform/YX11DragDrop.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::u16string> paths{u"before"};
    if (YX11DragDrop::ParseFileUriList(input, "studio", paths))
    {
        if (paths.empty())
            std::abort();
        for (const std::u16string& path : paths)
            if (path.empty() || path.front() != u'/' || path.find(u'\0') != std::u16string::npos)
                std::abort();
    }
    else if (paths != std::vector<std::u16string>{u"before"})
        std::abort();

    std::u16string text;
    if (YUtf8::Decode(input, text) && YUtf8::Encode(text) != input)
        std::abort();
    return 0;
}
