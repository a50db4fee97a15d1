// Display formats and the texts read through them come from presets, descriptions and
// the user's typing: the scanner must take any pair without reading out of bounds.
#include "core/YException.h"
#include "core/YFormatScanner.h"
#include "core/YTextConversions.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Bytes as UTF-16 units, two per unit.
YString Units(const uint8_t* data, size_t size)
{
    YString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.Append(char16_t(data[i] | data[i + 1] << 8));
    return text;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte splits the rest into the format text and the input text.
    if (size < 1)
        return 0;
    const size_t split = 1 + (size - 1) * data[0] / 255;
    const YString format = Units(data + 1, split - 1);
    const YString input = Units(data + split, size - split);
    try
    {
        YFormatScanner scanner(format, input);
        for (int32_t i = 0; i < 34; ++i)
        {
            int64_t wide = 0;
            int32_t value = 0;
            double real = 0;
            if (i % 3 == 0)
                scanner.ReadInt64(wide);
            else if (i % 3 == 1)
                scanner.ReadInt(value);
            else
                scanner.ReadDouble(real);
        }
    }
    catch (const YException&)
    {
    }
    TextToDouble(input);
    return 0;
}
