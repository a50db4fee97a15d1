#pragma once

#include "data/YStream.h"

// Reads bytes of a file mapping as a stream. A file that another program shrank below
// the bytes read is a read error ("Could not read the required data from stream.", code
// 256), never a crash.
class YMappedViewStream : public YStream
{
public:
    YMappedViewStream() = default;

    // Reads the size bytes at view (not owned); a null view with size 0 is empty.
    void Attach(const uint8_t* view, int64_t size);
    void Detach() { Attach(nullptr, 0); }

    int64_t Read(void* buffer, int64_t count) override;
    void Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override { return position; }
    bool IsEndOfStream() override { return position >= size; }
    int64_t GetSize() override { return size; }

protected:
    const uint8_t* GetAttachedView() const { return view; }

private:
    const uint8_t* view = nullptr;
    int64_t size = 0;
    int64_t position = 0;
};
