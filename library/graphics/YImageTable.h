#pragma once

#include "core/YString.h"

#include <cstdint>

class YImage;

// The global table of named images that editors find their pictures in.
class YImageTable
{
public:
    // Adds a named YIMG image over embedded data (not copied, not owned; it must outlive
    // the process's use of it); the header is read now for the size. A damaged header
    // throws and adds nothing.
    static YImage* Register(const YString& name, const void* data, int32_t size);
};
