#include "hosts/vst3/YVST3ProductFactory.h"

#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "hosts/vst3/YVST3PluginFactory.h"
#include "hosts/vst3/YVST3Text.h"
#include "modular/YProductInfo.h"
#include "platform/YLibraryObject.h"

#include <cstring>

using namespace Steinberg;

const TUID YVST3ProductClassId = {'k', 'w', 'l', 'T', 'p', 'a', 'o', 'r', 'V', 'A', 'R', 'n', 'V', 'A', 'R', 'n'};

namespace
{
FUnknown* CreateProductInstance(FUnknown* hostContext)
{
    Vst::IAudioProcessor* processor = YVST3DispatchCreateInstance(nullptr, "VARNO", "");
    if (processor)
        static_cast<YAudioPluginVST3Adapter*>(processor)->OfferFactoryContext(hostContext);
    return processor;
}

YVST3PluginFactory* MakeFactory()
{
    PFactoryInfo factoryInfo;
    std::memset(&factoryInfo, 0, sizeof(factoryInfo));
    CopyToVST3Ascii(YProductInfo::VendorName, factoryInfo.vendor, sizeof(factoryInfo.vendor));
    CopyToVST3Ascii("https://www.tollerwick.example/varno", factoryInfo.url, sizeof(factoryInfo.url));
    CopyToVST3Ascii("support@tollerwick.example", factoryInfo.email, sizeof(factoryInfo.email));
    factoryInfo.flags = PFactoryInfo::kUnicode;

    PClassInfo2 classInfo;
    std::memset(&classInfo, 0, sizeof(classInfo));
    std::memcpy(classInfo.cid, YVST3ProductClassId, sizeof(TUID));
    classInfo.cardinality = PClassInfo::kManyInstances;
    CopyToVST3Ascii("Audio Module Class", classInfo.category, sizeof(classInfo.category));
    CopyToVST3Ascii("VARNO", classInfo.name, sizeof(classInfo.name));
    classInfo.classFlags = 0;
    CopyToVST3Ascii("Fx", classInfo.subCategories, sizeof(classInfo.subCategories));
    CopyToVST3Ascii(YProductInfo::VendorName, classInfo.vendor, sizeof(classInfo.vendor));
    CopyToVST3Ascii("3.2", classInfo.version, sizeof(classInfo.version));
    CopyToVST3Ascii("VST 3.6.5", classInfo.sdkVersion, sizeof(classInfo.sdkVersion));

    auto* factory = new YVST3PluginFactory(factoryInfo);
    factory->RegisterClass(classInfo, CreateProductInstance);
    return factory;
}

// The library's own reference to the factory, made on the first call and given back at
// the library's end; a host that still holds the factory then releases the last one.
struct ProductFactory
{
    ProductFactory() : factory(MakeFactory()) {}
    ~ProductFactory() { factory->release(); }
    ProductFactory(const ProductFactory&) = delete;
    ProductFactory& operator=(const ProductFactory&) = delete;
    YVST3PluginFactory* factory;
};
} // namespace

IPluginFactory* YVST3GetPluginFactory()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<ProductFactory> made;
    YVST3PluginFactory* factory = made.Get().factory;
    factory->addRef();
    return factory;
}
