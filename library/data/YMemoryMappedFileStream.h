#pragma once

#include "data/YStream.h"

// Reads a whole file through a private, read-only memory mapping. The view shows the
// size measured at opening; an empty file opens without a view.
class YMemoryMappedFileStream : public YStream
{
public:
    YMemoryMappedFileStream() = default;
    ~YMemoryMappedFileStream() override;

    void Open(const YString& name);
    // Unmaps the view and forgets the name.
    void Close();

    const YString& GetFileName() const { return fileName; }
    // The mapped bytes (null for an empty or closed file).
    const uint8_t* GetView() const { return view; }

    int64_t Read(void* buffer, int64_t count) override;
    void Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override { return position; }
    bool IsEndOfStream() override { return position >= size; }
    int64_t GetSize() override { return size; }
    bool IsOpen() override { return opened; }

private:
    YString fileName;
    const uint8_t* view = nullptr;
    int64_t size = 0;
    int64_t position = 0;
    bool opened = false;
};
