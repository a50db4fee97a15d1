#pragma once

#include "data/YDataPaths.h"
#include "styles/YPlainStyle.h"
#include "support/FileTestSupport.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <string>

// A user data folder of its own (and so a "GPU.xml" of the test's) for the test's life;
// the GPU settings are at their initial values before and after.
class GPUSettingsFolder
{
public:
    GPUSettingsFolder()
    {
        ForgetSpecialFolders();
        YWindowConfiguration::ResetToInitialValues();
    }
    ~GPUSettingsFolder()
    {
        YWindowConfiguration::ResetToInitialValues();
        ForgetSpecialFolders();
    }
    GPUSettingsFolder(const GPUSettingsFolder&) = delete;
    GPUSettingsFolder& operator=(const GPUSettingsFolder&) = delete;

    void WriteGPUFile(const std::string& contents) const
    {
        const std::string path = YWindowConfiguration::GetGPUSettingsPath().ToUtf8();
        ASSERT_EQ(path.rfind(folder.Native(), 0), 0u) << "outside the test's folder: " << path;
        folder.WriteFile(path.substr(folder.Native().size() + 1), contents);
    }

private:
    TemporaryFolder folder;
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    EnvironmentOverride commonHome{"YLIB_COMMON_DATA_HOME", folder.Native("common")};
};

// A style that counts its deletion.
class CountedStyle : public YPlainStyle
{
public:
    explicit CountedStyle(int* deletions = nullptr) : deletions(deletions) {}
    ~CountedStyle() override
    {
        if (deletions)
            ++*deletions;
    }

private:
    int* deletions;
};
