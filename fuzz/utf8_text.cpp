// UTF-8 from outside (file names, stored texts) into YString and back: no crash, and
// the text written back decodes to itself again.
#include "core/YString.h"
#include "core/YStringCompare.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const YString text = YString::FromUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    const std::string encoded = text.ToUtf8();
    const YString again = YString::FromUtf8(encoded.c_str(), static_cast<int32_t>(encoded.size()));
    if (again.ToUtf8() != encoded)
        std::abort();
    // Natural order reads number runs of any length without overrunning the text.
    const YTextView tail = text.View().From(text.GetLength() / 2);
    if (CompareNatural(text, text, YCompareAll) != 0)
        std::abort();
    CompareNatural(tail, text, YCompareAll);
    return 0;
}
