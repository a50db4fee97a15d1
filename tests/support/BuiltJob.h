#pragma once

#include "modular/YAudioPluginModular.h"
#include "modular/YModuleJobState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

// A job state of a module host built into memory of its own, destroyed in place at the end.
struct BuiltJob
{
    explicit BuiltJob(YAudioPluginModular& host)
    {
        const int32_t size = host.CreateJobState(nullptr, 0);
        memory.resize(size_t(size) / sizeof(std::max_align_t) + 1);
        EXPECT_EQ(host.CreateJobState(memory.data(), size), size);
        State = std::launder(reinterpret_cast<YModuleJobState*>(memory.data()));
    }
    ~BuiltJob() { State->~YModuleJobState(); }
    BuiltJob(const BuiltJob&) = delete;
    BuiltJob& operator=(const BuiltJob&) = delete;

    std::vector<std::max_align_t> memory;
    YModuleJobState* State = nullptr;
};
