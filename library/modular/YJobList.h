#pragma once

#include "core/YJob.h"

#include <cstdint>

// A job made of parts that lie behind it in the caller's memory: a table with one offset
// per part (bytes from the table's start) and the parts, each beginning with its YJob.
// Running the list runs every part in order; destroying it destroys, in place, the parts
// built so far.
class YJobList : public YJob
{
public:
    YJobList(int32_t count, int32_t* offsets) : partCount(count), offsetTable(offsets) {}
    ~YJobList() override;

    void Run() override;

    int32_t GetPartCount() const { return partCount; }
    int32_t GetBuiltCount() const { return builtCount; }
    // Part i; null while it is not built.
    YJob* GetPart(int32_t i) const;
    // For the builder, in part order: places part i at offset (from the table) and answers
    // its memory; PartBuilt records it once an object stands there.
    void* PlacePart(int32_t i, int32_t offset);
    void PartBuilt() { ++builtCount; }

private:
    int32_t partCount;
    int32_t builtCount = 0;
    int32_t* offsetTable;
};
