#pragma once

// The product's configuration record, as far as the host adapters read it.
struct YProductInfo
{
    // The vendor the hosts show (VST 2 vendor string, VST 3 factory, AAX manufacturer).
    static constexpr const char* VendorName = "Tollerwick";
};
