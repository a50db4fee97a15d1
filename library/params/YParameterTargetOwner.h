#pragma once

#include "core/YString.h"

#include <cstdint>

class YParameterBase;

// What a parameter target needs of the plug-in whose parameter it drives: the host
// parameter table, the lookup of a parameter by its full name, whether a controller
// drives a parameter, and the multiparameters whose values a target expression may read.
// The plug-in core derives from it; this base has an empty table, no controllers and no
// multiparameters.
class YParameterTargetOwner
{
public:
    YParameterTargetOwner() = default;
    YParameterTargetOwner(const YParameterTargetOwner&) = delete;
    YParameterTargetOwner& operator=(const YParameterTargetOwner&) = delete;
    virtual ~YParameterTargetOwner() = default;

    // The parameter object of a row of the host parameter table; null outside it.
    virtual YParameterBase* GetHostParameter(int32_t /*index*/) const { return nullptr; }
    // The row of the host parameter of that full name, also under the names parameters
    // had before; negative when none matches. When the parameter was found under an older
    // name and rename is given, rename becomes the current name.
    virtual int32_t FindParameterIndex(const YString& /*name*/, YString* /*rename*/) const { return -1; }
    // Whether a multiparameter, modulator or controller of the plug-in drives the parameter.
    virtual bool IsParameterTargeted(YParameterBase* /*parameter*/) { return false; }
    // The owner at the top of the plug-in tree (a sub-plug-in's container's root): the
    // one whose controllers may drive any parameter of the tree. Itself here.
    virtual YParameterTargetOwner& GetTopmostOwner() { return *this; }

    virtual int32_t GetMultiParameterCount() const { return 0; }
    // Adds dependent to the dependent list of the multiparameter at index unless it is
    // there already (true when added), or removes its first occurrence (true when
    // removed); each under that multiparameter's dependent-list lock.
    virtual bool AddMultiParameterDependent(int32_t /*index*/, int32_t /*dependent*/) { return false; }
    virtual bool RemoveMultiParameterDependent(int32_t /*index*/, int32_t /*dependent*/) { return false; }
};
