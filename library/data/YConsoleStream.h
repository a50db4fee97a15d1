#pragma once

#include "data/YFileStream.h"

// A file stream bound to the process's standard input and output, which it never opens
// or closes.
class YConsoleStream : public YFileStream
{
public:
    YConsoleStream();
    ~YConsoleStream() override;

    void Write(const void* data, int64_t count) override;
    int64_t Read(void* buffer, int64_t count) override;
    // One line through the runtime's line reader, without its line end.
    LineStatus ReadLine(char* buffer, int64_t size) override;
    // Texts go out as UTF-8; a line ends with a line feed.
    void WriteText(const YString& text) override;
    void WriteLine(const YString& text) override;
};
