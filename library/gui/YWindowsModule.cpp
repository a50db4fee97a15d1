#include "gui/YWindowsModule.h"

#include "core/YScopedLock.h"

void YWindowsModule::ApplyStyleSettings(const YDataNode& settings)
{
    YScopedLock held(lock);
    styleSettings.Merge(settings);
}

void YWindowsModule::GetStyleSettings(YDataNode& copy)
{
    YScopedLock held(lock);
    copy.Assign(styleSettings);
}
