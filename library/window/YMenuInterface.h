#pragma once

#include "core/YString.h"

#include <cstdint>

// A context menu as the layers beneath the GUI fill it: items appended in order, each
// with a caption, a help text, a standard icon number (-1: none) and the command value
// that choosing it reports. The popup menu implements it.
class YMenuInterface
{
public:
    virtual ~YMenuInterface() = default;

    virtual void AddMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t command) = 0;
};
