// Relative names come from preset archives and settings files: joined below their base
// they must never name anything outside it nor hold a control character (a U+0000 would
// cut the name short where the system reads it), and no path operation may read out of
// bounds.
#include "core/YException.h"
#include "data/YFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const YString name = YString::FromUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    const YString base("/data/presets");
    try
    {
        const YString joined = YFile::JoinPathInside(base, name);
        const YTextView view = joined.View();
        // Below the base, and no component climbs.
        if (view.Length <= base.GetLength() + 1 || !(joined.Mid(0, base.GetLength() + 1) == "/data/presets/"))
            std::abort();
        for (int32_t i = 0; i + 1 < view.Length; ++i)
            if (view[i] == u'.' && view[i + 1] == u'.' && (i == 0 || view[i - 1] == u'/') &&
                (i + 2 == view.Length || view[i + 2] == u'/'))
                std::abort();
        for (int32_t i = 0; i < view.Length; ++i)
            if (view[i] < u' ')
                std::abort();
    }
    catch (const YException&)
    {
    }
    YFile::JoinPath(base, name);
    YFile::MakeRelativePath(name, base);
    YFile::GetParentPath(name);
    YFile::ReplaceExtension(name, YString("xml"));
    YFile::GetFileNameWithoutExtension(name);
    return 0;
}
