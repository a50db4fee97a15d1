#pragma once

#include "data/YStream.h"

// A window of fixed size onto a target stream: reads stop at the window's end, writes
// beyond it fail, and seeks stay inside it. A seekable window also moves the target;
// one that is not seekable only accepts a seek to where it already stands.
class YSizeStream : public YStream
{
public:
    // The window starts at the target's current position (asked only when seekable).
    YSizeStream(YStream* target, int64_t size, bool seekable, bool ownsTarget);
    ~YSizeStream() override;

    YStream* GetSubStream() override { return target; }
    // Writes what still fits, then throws when the data did not fit.
    void Write(const void* data, int64_t count) override;
    int64_t Read(void* buffer, int64_t count) override;
    void Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override { return position; }
    void Flush() override { target->Flush(); }
    bool IsEndOfStream() override { return position == size; }
    int64_t GetSize() override { return size; }
    bool IsOpen() override { return target != nullptr; }

private:
    YStream* target;
    bool ownsTarget;
    bool seekable;
    int64_t base;
    int64_t position = 0;
    int64_t size;
};
