#pragma once

#include "graphics/YControlDrawer.h"
#include "gui/YControl.h"
#include "gui/YWindowPainter.h"

#include <cstdint>
#include <memory>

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

// A window painter that lends counting drawers and notes what comes back.
struct MeasuringPainter : YWindowPainter
{
    struct Log
    {
        int32_t created = 0;
        int32_t deleted = 0;
        int32_t queries = 0;
        bool deletedTheOneMade = true;
    };
    explicit MeasuringPainter(Log& log_) : log(log_) {}
    YDrawer* CreateDrawer(YControl& control) override
    {
        ++log.created;
        made = new CountingDrawer(control);
        return made;
    }
    void ReleaseDrawer(YControl&, YDrawer* drawer) override
    {
        ++log.deleted;
        log.deletedTheOneMade = log.deletedTheOneMade && drawer == made;
        log.queries += made ? made->bitmapQueries : 0;
        delete static_cast<CountingDrawer*>(drawer);
        made = nullptr;
    }
    Log& log;
    CountingDrawer* made = nullptr;
};

// For its lifetime the window has a measuring painter (or, unless handsOut, none, so
// that its controls measure with the software drawer); then its own painter again.
class LentMeasuringPainter
{
public:
    LentMeasuringPainter(YControl& window_, MeasuringPainter::Log& log, bool handsOut)
        : window(window_),
          kept(window.SetWindowPainter(handsOut ? std::make_unique<MeasuringPainter>(log) : nullptr))
    {
    }
    ~LentMeasuringPainter() { window.SetWindowPainter(std::move(kept)); }
    LentMeasuringPainter(const LentMeasuringPainter&) = delete;
    LentMeasuringPainter& operator=(const LentMeasuringPainter&) = delete;

private:
    YControl& window;
    std::unique_ptr<YWindowPainter> kept;
};
