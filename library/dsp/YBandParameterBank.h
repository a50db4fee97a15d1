#pragma once

#include "core/YString.h"
#include "params/YParameterGroup.h"

class YBandEqualizer;

// Lists an equaliser's band parameters for the host: the seven parameters of every band
// set, each band under its own group ("EQ 1", "EQ 2", ... after the bank's name).
class YBandParameterBank : public YParameterGroup
{
public:
    explicit YBandParameterBank(YBandEqualizer& owner) : equalizer(&owner) {}

    // The group of band i (from 1): the name, " - " and "EQ i"; "EQ i" without a name.
    YString GetGroupName(int32_t band) const;
    // Marks the equaliser's parameters registered and adds every band's parameters (as
    // many bands as both the equaliser and its parameter sets have).
    void RegisterParameters(YMultiParameterOwner* plugin) override;

    YString Name;
    // The framework version that introduced the group: every band parameter's host
    // identifier (0: present from the start).
    int32_t VersionMark = 0;

private:
    YBandEqualizer* equalizer;
};
