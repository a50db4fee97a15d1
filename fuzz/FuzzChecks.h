#pragma once

#include "core/YException.h"
#include "core/YMessageHook.h"

#include <cstdint>
#include <cstdlib>

// What the fuzz targets share to report a broken rule: a failed check aborts, which
// libFuzzer records as a crash with the input that caused it.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Whether the call raised a YException.
template <typename Call>
bool Raises(Call call)
{
    try
    {
        call();
    }
    catch (const YException&)
    {
        return true;
    }
    return false;
}

// A message hook that shows nothing and answers "no" to every question.
inline int32_t Silent(const YUserMessage&)
{
    return 0;
}
