#pragma once

#include "support/AllocationCounter.h"
