#pragma once

#include "modular/YAudioPluginModular.h"

// The settings of a product built on the module host: its provisional identity, the
// module types of the product, the input buses with their side chain, and the slot
// meters shown to hosts.
class YModularProductPlugin : public YAudioPluginModular
{
public:
    explicit YModularProductPlugin(const YPluginIdentity& identity);

    void CreateParameters() override;

    const YString& GetSideChainBusName() const { return sideChainBusName; }

private:
    YString sideChainBusName = YString::Literal("Sidechain");
};
