// Format texts come from data (parameter display formats, value templates): any text
// must either compose or fail with a YException, never read or write out of bounds.
#include "core/YException.h"
#include "core/YFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses the arguments, the rest is the format text in UTF-16.
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const int32_t length = static_cast<int32_t>((size - 1) / 2);
    char16_t* units = new char16_t[length + 1];
    std::memcpy(units, data + 1, static_cast<size_t>(length) * 2);
    units[length] = 0;
    try
    {
        YFormat formatter(YTextView(units, length, true));
        for (int32_t argument = 0; argument < 34; ++argument)
        {
            switch ((choice + argument) % 4)
            {
            case 0: formatter.InsertArg("text"); break;
            case 1: formatter.ArgInt(argument % 2 ? INT64_MIN : -12345); break;
            case 2: formatter.ArgUInt64(UINT64_MAX - argument); break;
            default: formatter.ArgDouble(argument % 2 ? 1e300 : -0.125); break;
            }
        }
    }
    catch (const YException&)
    {
    }
    delete[] units;
    return 0;
}
