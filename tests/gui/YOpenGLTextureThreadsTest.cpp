// Bitmaps destroyed on worker threads while the GUI thread paints frames with them: the
// texture names go through the locked deletion queue, never through OpenGL on a worker.
// Runs on the recorder, so ThreadSanitizer sees only our code.
#include "graphics/YBitmap.h"
#include "graphics/YOpenGLTexture.h"
#include "gui/YDrawerOpenGL.h"
#include "support/GLRecorder.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One thread paints 200 frames with 4 new bitmaps each while three workers destroy them. At the
// end 800 bitmaps must be gone, with no texture left alive or queued.
TEST(OpenGLTextureThreads, WorkersDestroyBitmapsWhileFramesPaint)
{
    GLRecorder recorder;
    recorder.recording = false;
    YWindowConfiguration::Set(YWindowConfiguration::Enable, 2);
    {
        YDrawerOpenGL drawer;
        ASSERT_TRUE(drawer.CreateContext(1));
        drawer.InitializeDevice(nullptr);

        std::mutex lock;
        std::vector<std::unique_ptr<YBitmap>> painted; // handed to the workers after a frame
        std::atomic<bool> done{false};
        std::atomic<int32_t> destroyed{0};
        std::vector<std::thread> workers;
        for (int32_t w = 0; w < 3; ++w)
            workers.emplace_back([&] {
                for (;;)
                {
                    std::unique_ptr<YBitmap> bitmap;
                    {
                        const std::lock_guard<std::mutex> guard(lock);
                        // The end is looked at only when the list is empty, under the lock. Since
                        // done is set after the last push, a worker cannot leave while bitmaps are
                        // waiting.
                        if (!painted.empty())
                        {
                            bitmap = std::move(painted.back());
                            painted.pop_back();
                        }
                        else if (done.load())
                            return;
                    }
                    if (bitmap)
                    {
                        // Outside the lock, so destructions can overlap each other and the
                        // painting.
                        bitmap.reset(); // queues the texture names
                        ++destroyed;
                    }
                    else
                        std::this_thread::yield();
                }
            });
        constexpr int32_t Frames = 200;
        for (int32_t frame = 0; frame < Frames; ++frame)
        {
            drawer.BeginFrame(64, 64, 1.0, 1.0); // flushes what the workers queued
            for (int32_t i = 0; i < 4; ++i)
            {
                auto bitmap = std::make_unique<YBitmap>(8 + i, 8);
                bitmap->Fill(YColor(0xFF000000u + uint32_t(frame)));
                drawer.BitBlt(YRect{0, 0, 7, 7}, *bitmap, YPoint{0, 0}, 255, YBlendMode::AlphaBlend);
                drawer.PatBlt(YRect{0, 0, 20, 20}, *bitmap, YRect{1, 1, 4, 4}, 255, YBlendMode::AlphaBlend);
                // The bitmap is handed over right after its two draws, still inside the frame, so
                // a worker may destroy it before EndFrame.
                const std::lock_guard<std::mutex> guard(lock);
                painted.push_back(std::move(bitmap));
            }
            drawer.EndFrame();
        }
        done = true;
        // The workers use the locals above by reference and must have ended before those go.
        for (std::thread& worker : workers)
            worker.join();
        EXPECT_EQ(destroyed.load(), Frames * 4);
        drawer.ReleaseContext();
    }
    YDrawerOpenGL::ReleaseGlobalContext();
    // Names queued after the last BeginFrame have no later frame to flush them, so the counts are
    // read after both contexts are released.
    EXPECT_EQ(YOpenGLTexture::GetLiveCount(), 0);
    EXPECT_EQ(YOpenGLTexture::GetQueuedCount(), 0);
    YWindowConfiguration::ResetToInitialValues();
}
