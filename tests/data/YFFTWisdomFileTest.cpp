#include "data/YDataPaths.h"
#include "data/YFFTWisdomFile.h"
#include "platform/YRealFFT.h"

#include "support/FileTestSupport.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <fftw3.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace
{
constexpr int Order = 12;
constexpr int NormalPriority = 3; // YThreadPriority's normal level

// A store that passes the wisdom on to another and tells when it was saved.
class SaveSignallingStore : public YFFTWisdomStore
{
public:
    explicit SaveSignallingStore(YFFTWisdomStore& target) : target(target) {}

    std::string Load() override { return target.Load(); }
    void Save(const std::string& wisdom) override
    {
        target.Save(wisdom);
        std::lock_guard<std::mutex> hold(lock);
        saved = true;
        changed.notify_all();
    }
    // Whether the wisdom was saved within the time.
    bool WaitForSave(std::chrono::seconds time)
    {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, time, [&] { return saved; });
    }

private:
    YFFTWisdomStore& target;
    std::mutex lock;
    std::condition_variable changed;
    bool saved = false;
};

// The user's data root in a fresh folder, with the vendor's folder in it. The library's
// wisdom is forgotten before each test, so that only the file can hold a measured plan.
class YFFTWisdomFileTest : public testing::Test
{
protected:
    YFFTWisdomFileTest() : dataHome("XDG_DATA_HOME", folder.Native("data"))
    {
        SetDataVendorName(YString::Literal("Tollerwick"));
        ForgetSpecialFolders();
        fftwf_forget_wisdom();
    }
    ~YFFTWisdomFileTest() override
    {
        SetDataVendorName(YString());
        ForgetSpecialFolders();
    }

    std::string WisdomPath() const { return folder.Native("data/Tollerwick/FFTWisdom.txt"); }

    // Measures the size into the file, then forgets the library's wisdom again. The
    // measurement has no time limit: a plan cut short on a loaded machine leaves wisdom that
    // gives no measured plans.
    std::string MeasureIntoFile()
    {
        YFFTPlanCache cache;
        cache.SetMeasuringTimeLimit(-1.0);
        cache.SetWisdomStore(&file);
        YRealFFT fft;
        EXPECT_TRUE(fft.Init(Order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
        EXPECT_EQ(cache.MeasureQueuedNow(), 1);
        fftwf_forget_wisdom();
        return folder.ReadFile("data/Tollerwick/FFTWisdom.txt");
    }

    // Whether a new cache on the file gives the size measured plans.
    bool PlansComeMeasured()
    {
        YFFTPlanCache cache;
        cache.SetWisdomStore(&file);
        YRealFFT fft;
        EXPECT_TRUE(fft.Init(Order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
        return fft.HasMeasuredPlans();
    }

    TemporaryFolder folder;
    EnvironmentOverride dataHome;
    YFFTWisdomFile file;
};
} // namespace

TEST_F(YFFTWisdomFileTest, MeasuredPlansAreSavedInTheVendorsFolderAndReadBack)
{
    EXPECT_EQ(file.GetPath(), YString::FromUtf8(WisdomPath().c_str()));
    EXPECT_FALSE(PlansComeMeasured()) << "no file yet";
    const std::string wisdom = MeasureIntoFile();
    EXPECT_EQ(wisdom.rfind("(fftw-3", 0), 0u) << wisdom;
    EXPECT_TRUE(PlansComeMeasured());
}

// The measuring thread runs at normal priority and without a time limit here: at its idle
// priority a busy core may never let it run, and a measurement cut short saves wisdom that
// gives no measured plans.
TEST_F(YFFTWisdomFileTest, TheThreadMeasuresQueuedSizesAfterTheDelay)
{
    SaveSignallingStore store(file);
    YFFTPlanCache cache;
    cache.SetMeasuringDelay(std::chrono::milliseconds(0));
    cache.SetMeasuringPriority(NormalPriority);
    cache.SetMeasuringTimeLimit(-1.0);
    cache.SetWisdomStore(&store);
    YRealFFT fft;
    ASSERT_TRUE(fft.Init(Order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
    ASSERT_TRUE(store.WaitForSave(std::chrono::seconds(120))) << "the measured wisdom was never saved";
    YRealFFT later;
    ASSERT_TRUE(later.Init(Order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
    EXPECT_TRUE(later.HasMeasuredPlans());
    EXPECT_TRUE(folder.Has("data/Tollerwick/FFTWisdom.txt"));
    EXPECT_FALSE(fft.HasMeasuredPlans()) << "a prepared transform keeps its plans";
    cache.StopMeasuring();
    fftwf_forget_wisdom();
    EXPECT_TRUE(PlansComeMeasured());
}

// With the product's delay, a size is measured soon after its first request although new
// sizes keep being requested (a host's first session), and not at once (a host scanning
// plug-ins drops its instance before).
TEST_F(YFFTWisdomFileTest, ASizeIsMeasuredSoonAfterItsFirstRequestWhileOthersFollow)
{
    YFFTPlanCache cache;
    cache.SetMeasuringPriority(NormalPriority);
    cache.SetWisdomStore(&file);
    const auto start = std::chrono::steady_clock::now();
    YRealFFT first;
    ASSERT_TRUE(first.Init(Order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
    auto measured = [&] {
        YRealFFT later;
        EXPECT_TRUE(later.Init(Order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
        return later.HasMeasuredPlans();
    };
    std::this_thread::sleep_for(YFFTPlanCache::DefaultMeasuringDelay / 4);
    EXPECT_FALSE(measured()) << "measured before the delay";
    // Another size every half second until the first one is measured (or the sizes run out).
    const int others[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16};
    bool done = false;
    size_t requested = 0;
    auto nextRequest = start;
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
    {
        if (requested < std::size(others) && std::chrono::steady_clock::now() >= nextRequest)
        {
            YRealFFT other;
            ASSERT_TRUE(other.Init(others[requested++], YRealFFT::Scaling::None, YRealFFT::Planning::Best, cache));
            nextRequest += std::chrono::milliseconds(500);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = measured();
    }
    ASSERT_TRUE(done);
    EXPECT_LT(requested, std::size(others)) << "measured only once the requests stopped";
    cache.StopMeasuring();
}

// Whatever lies in the file's place, the plans are estimated, at once.
TEST_F(YFFTWisdomFileTest, UnusableFilesGiveEstimatedPlans)
{
    const std::string wisdom = MeasureIntoFile();
    ASSERT_FALSE(wisdom.empty());
    const std::string path = WisdomPath();
    const std::string elsewhere = folder.Native("elsewhere");
    const struct
    {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"garbage", [&] { folder.WriteFile("data/Tollerwick/FFTWisdom.txt", "(fftw-3.3 garbage \x01\x02 ((("); }},
        {"cut in half", [&] { folder.WriteFile("data/Tollerwick/FFTWisdom.txt", wisdom.substr(0, wisdom.size() / 2)); }},
        {"larger than the limit",
         [&] {
             folder.WriteFile("data/Tollerwick/FFTWisdom.txt",
                              wisdom + std::string(size_t(YFFTWisdomFile::MaxSize), ' '));
         }},
        {"named pipe", [&] { MakeSpecialFile(path, SpecialKind::NamedPipe); }},
        {"device", [&] { MakeSpecialFile(path, SpecialKind::Device); }},
        {"folder", [&] { folder.MakeFolder("data/Tollerwick/FFTWisdom.txt"); }},
        {"link to a named pipe",
         [&] {
             MakeSpecialFile(elsewhere, SpecialKind::NamedPipe);
             std::filesystem::create_symlink(elsewhere, path);
         }},
        {"dangling link", [&] { std::filesystem::create_symlink(folder.Native("missing"), path); }},
    };
    for (const auto& unusable : cases)
    {
        SCOPED_TRACE(unusable.name);
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(elsewhere);
        unusable.make();
        bool measured = true;
        EXPECT_TRUE(EndsWithoutWaiting([&] { measured = PlansComeMeasured(); }, {path, elsewhere}));
        EXPECT_FALSE(measured);
    }
    // The control: the measured wisdom itself does give measured plans.
    std::filesystem::remove_all(path);
    folder.WriteFile("data/Tollerwick/FFTWisdom.txt", wisdom);
    EXPECT_TRUE(PlansComeMeasured());
}
