#include "core/YException.h"

YException::YException(const YString& context, const YString& message, int32_t code)
    : context(context), message(message), code(code)
{
}

YException::YException(const YString& message, int32_t code) : message(message), code(code) {}

YException::~YException() = default;
