#pragma once

#include "platform/YVST2Interfaces.h"

// The product's VST 2 entry ('VARn'): null for a host that answers audioMasterVersion
// with 0, else a new instance's effect record (null when it could not be made).
AEffect* YVST2ProductMain(audioMasterCallback host);
