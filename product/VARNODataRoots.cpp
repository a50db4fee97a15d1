#include "VARNODataRoots.h"

#include "data/YDataPaths.h"
#include "data/YFFTWisdomFile.h"
#include "modular/YProductInfo.h"

void UseVARNODataRoots()
{
    SetDataVendorName(YString::Literal(YProductInfo::VendorName));
    YFFTWisdomFile::UseForSharedPlans();
}
