#pragma once

#include "graphics/YControlDrawer.h"
#include "gui/YControl.h"
#include "gui/YWindowObserver.h"

#include <cstdint>

// A measuring drawer that counts the standard bitmaps asked of it.
struct CountingDrawer : YControlDrawer
{
    CountingDrawer(YControl& control) : YControlDrawer(nullptr, 0, 0, 0, 0, &control, &control.GetLook()) {}
    YAlphaMask* GetStdBitmap(int32_t index) override
    {
        ++bitmapQueries;
        return YControlDrawer::GetStdBitmap(index);
    }
    int32_t bitmapQueries = 0;
};

// A window observer that hands out counting drawers (or none) and notes what comes back.
struct MeasuringObserver : YWindowObserver
{
    struct Log
    {
        int32_t created = 0;
        int32_t deleted = 0;
        int32_t queries = 0;
        bool deletedTheOneMade = true;
    };
    MeasuringObserver(Log& log_, bool handsOut_) : log(log_), handsOut(handsOut_) {}
    void ReleaseControl(YControl&) override {}
    YDrawer* CreateMeasuringDrawer(YControl& control, YControlDrawer&) override
    {
        if (!handsOut)
            return nullptr;
        ++log.created;
        made = new CountingDrawer(control);
        return made;
    }
    void DeleteMeasuringDrawer(YControl&, YDrawer* drawer) override
    {
        ++log.deleted;
        log.deletedTheOneMade = log.deletedTheOneMade && drawer == made;
        log.queries += made ? made->bitmapQueries : 0;
        delete static_cast<CountingDrawer*>(drawer);
        made = nullptr;
    }
    Log& log;
    bool handsOut;
    CountingDrawer* made = nullptr;
};
