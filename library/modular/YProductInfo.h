#pragma once

// The product's configuration record, as far as the host adapters and the editor read it.
struct YProductInfo
{
    // The vendor the hosts show (VST 2 vendor string, VST 3 factory, AAX manufacturer).
    static constexpr const char* VendorName = "Tollerwick";
    // The product's version as hosts and the editor show it.
    static constexpr const char* VersionText = "3.2";
    // The vendor's web address, without a closing "/".
    static constexpr const char* WebAddress = "https://www.tollerwick.example";
};
