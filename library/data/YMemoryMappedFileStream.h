#pragma once

#include "data/YMappedViewStream.h"

// Reads a whole file through a private, read-only memory mapping. The view shows the
// size measured at opening; an empty file opens without a view. A file shrunk by another
// program meanwhile makes reads beyond its new end fail (see YMappedViewStream); code
// that reads the view itself reads it through YMappedViewStream as well.
class YMemoryMappedFileStream : public YMappedViewStream
{
public:
    YMemoryMappedFileStream() = default;
    ~YMemoryMappedFileStream() override;

    void Open(const YString& name);
    // Unmaps the view and forgets the name.
    void Close();

    const YString& GetFileName() const { return fileName; }
    // The mapped bytes (null for an empty or closed file).
    const uint8_t* GetView() const { return GetAttachedView(); }

    bool IsOpen() override { return opened; }

private:
    YString fileName;
    bool opened = false;
};
