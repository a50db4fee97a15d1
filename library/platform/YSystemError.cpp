#include "platform/YSystemError.h"

#include <cstring>

std::string DescribeSystemError(int errorNumber)
{
    // Only numbers the system knows by name have a description of their own; for any
    // other the system would invent an "Unknown error" text.
    if (errorNumber == 0 || strerrorname_np(errorNumber) == nullptr)
        return std::string();
    char buffer[256];
    return std::string(strerror_r(errorNumber, buffer, sizeof(buffer)));
}
