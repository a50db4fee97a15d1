#pragma once

#include "core/YString.h"

// The filter of file lists and file dialogs: a file filter receives a file name (or a
// full path when a single file is listed), a directory filter a directory path.
class YPathFilter
{
public:
    virtual ~YPathFilter() = default;
    virtual bool Accept(const YString& nameOrPath) const = 0;
};
