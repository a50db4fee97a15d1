/*
 * Takes and gives up ownership of the resource library; attaching deletes any earlier one.
 */
#include "graphics/YStyleInterface.h"

#include "data/YResourceLibrary.h"

YStyleInterface::YStyleInterface() = default;

// Out of line because deleting the library needs its complete type.
YStyleInterface::~YStyleInterface() = default;

void YStyleInterface::AttachResourceLibrary(std::unique_ptr<YResourceLibrary> library)
{
    resourceLibrary = std::move(library);
}

std::unique_ptr<YResourceLibrary> YStyleInterface::DetachResourceLibrary()
{
    return std::move(resourceLibrary);
}
