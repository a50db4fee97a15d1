#pragma once

#include "core/YString.h"

#include <cstdint>

class YFormat;

// Kinds of failure, grouped by their high byte.
enum YExceptionCode : int32_t
{
    YErrorGeneral = 0,          // the default
    YErrorNotImplemented = 1,   // a service the object does not implement
    YErrorInvalidArgument = 2,  // an argument value outside its set
    YErrorStream = 256,         // stream contents or a stream operation failed
    YErrorOpen = 257,           // a file or a compressor cannot be opened or created
    YErrorNotInitialized = 258, // a stream used before it was initialised
    YErrorTooLarge = 259,       // outside data holds more than its reader takes
    YErrorNetwork = 512,        // network start-up failed
    YErrorGraphics = 768        // a drawing-system call failed
};

// The one exception of the framework: thrown by value, caught by reference.
// The context says where a failure arose (left empty by the framework's own throws);
// the message is the text for a person.
class YException
{
public:
    YException(const YString& context, const YString& message, int32_t code);
    explicit YException(const YString& message, int32_t code = YErrorGeneral);
    // The message is the formatter's text after all arguments were given.
    YException(const YString& context, const YFormat& format, int32_t code);
    YException(const YException& other) = default;
    YException& operator=(const YException& other) = default;
    virtual ~YException();

    const YString& GetContext() const { return context; }
    const YString& GetMessage() const { return message; }
    int32_t GetCode() const { return code; }

private:
    YString context;
    YString message;
    int32_t code;
};
