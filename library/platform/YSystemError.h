#pragma once

#include <string>

// The system's own description of an error number (errno), in UTF-8 and without a
// line end; empty when the system has no description for it (0 or an unknown number).
std::string DescribeSystemError(int errorNumber);
