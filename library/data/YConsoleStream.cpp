/*
 * Serves the stream operations through the C runtime's standard handles, reading from one and
 * writing to the other. Each operation first passes the inherited open check, and the runtime's
 * buffering applies to all of them.
 */
#include "data/YConsoleStream.h"

#include <climits>
#include <cstring>
#include <string>

YConsoleStream::YConsoleStream()
{
    readFile = stdin;
    writeFile = stdout;
}

YConsoleStream::~YConsoleStream()
{
    // Standard input and output stay open.
    readFile = writeFile = nullptr;
}

void YConsoleStream::Write(const void* data, int64_t count)
{
    CheckOpen();
    if (count > 0)
        std::fwrite(data, 1, static_cast<size_t>(count), writeFile);
}

int64_t YConsoleStream::Read(void* buffer, int64_t count)
{
    CheckOpen();
    if (count <= 0)
        return 0;
    // fread keeps reading until the full count has arrived, so a smaller result means the end of
    // the input or a read error.
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), readFile));
}

YStream::LineStatus YConsoleStream::ReadLine(char* buffer, int64_t size)
{
    CheckOpen();
    if (size < 1)
        return LineStreamEnded;
    // fgets takes an int and counts the closing zero: a size of 10 yields at most 9 characters,
    // and the rest of a longer line comes with the next call.
    const int limit = static_cast<int>(std::min<int64_t>(size, INT_MAX));
    if (std::fgets(buffer, limit, readFile) == nullptr)
    {
        buffer[0] = 0;
        return LineStreamEnded;
    }
    if (char* feed = std::strrchr(buffer, '\n'))
        *feed = 0;
    if (char* carriageReturn = std::strrchr(buffer, '\r'))
        *carriageReturn = 0;
    return LineRead;
}

void YConsoleStream::WriteText(const YString& text)
{
    CheckOpen();
    const std::string bytes = text.Is8Bit() ? std::string(text.Get8(), static_cast<size_t>(text.GetLength()))
                                            : text.ToUtf8();
    std::fputs(bytes.c_str(), writeFile);
}

void YConsoleStream::WriteLine(const YString& text)
{
    WriteText(text);
    std::fputc('\n', writeFile);
}
