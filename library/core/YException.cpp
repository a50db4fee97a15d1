#include "core/YException.h"

#include "core/YFormat.h"

YException::YException(const YString& context, const YString& message, int32_t code)
    : context(context), message(message), code(code)
{
}

YException::YException(const YString& message, int32_t code) : message(message), code(code) {}

YException::YException(const YString& context, const YFormat& format, int32_t code)
    : context(context), message(format.GetText()), code(code)
{
}

YException::~YException() = default;
