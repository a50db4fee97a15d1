#include "hosts/aax/YAAXProductEntry.h"

#include "core/YEntryGuard.h"
#include "hosts/aax/YAAXDescription.h"
#include "hosts/aax/YAAXGUI.h"
#include "hosts/aax/YAudioPluginAAXAdapter.h"
#include "modular/YProductInfo.h"

namespace
{
constexpr uint32_t PackageVersion = 0x00030200;
} // namespace

AAX_CEffectParameters* YAAXCreateEffectParameters()
{
    return YAAXDispatchCreateInstance("VARNO", "");
}

AAX_CEffectGUI* YAAXCreateEffectGUI()
{
    return YAAXDispatchCreateGUI("VARNO");
}

AAX_Result YAAXGetEffectDescriptions(AAX_ICollection* collection)
{
    return RunGuarded(
        "GetEffectDescriptions",
        [&]() -> AAX_Result {
            AAX_IEffectDescriptor* descriptor = collection ? collection->NewDescriptor() : nullptr;
            if (!descriptor)
                return AAX_ERROR_NULL_OBJECT;
            YAAXPluginInformation info{};
            if (!YAAXDispatchGetPluginInformation("VARNO", "", &info))
                return AAX_ERROR_NULL_OBJECT;
            YAAXDescribeEffect(*descriptor, info, "VARNO", reinterpret_cast<void*>(&YAAXCreateEffectParameters),
                               reinterpret_cast<void*>(&YAAXCreateEffectGUI));
            collection->AddEffect("VARNO", descriptor);
            collection->SetManufacturerName(YProductInfo::VendorName);
            collection->AddPackageName("VARNO");
            collection->SetPackageVersion(PackageVersion);
            return AAX_SUCCESS;
        },
        AAX_Result(AAX_ERROR_NULL_OBJECT));
}
