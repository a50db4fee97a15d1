// The image readers beside their bare libraries (libpng, libjpeg-turbo, zlib), the whole-
// bitmap operations beside -O3 loops of their formulas, the waveform beside an -O3 min/max
// loop and the spectrogram beside bare FFTW of its blocks, at 1, 2, 4 and 8 tasks.
// scripts/bench-table.sh turns the results into one table.
#include "YImageBench/ImageLoops.h"

#include "core/YTaskQueue.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"
#include "dsp/YSignalWindow.h"
#include "dsp/YSpectrogram.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorize.h"
#include "graphics/YIMGHeader.h"
#include "graphics/YWaveform.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kSide = 1024;

// A picture with smooth areas, noise and a transparent corner (for bleeding and halving).
const YBitmap& Picture()
{
    // The fixed seed gives the same picture on each run. The first call builds it and later calls
    // share it, so benchmarks that change pixels must work on a copy.
    static YBitmap picture = [] {
        YBitmap bitmap(kSide, kSide);
        std::mt19937 random(7);
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x)
            {
                const uint32_t noise = random() & 0x0F;
                // Alpha is 0 where x and y are both below 256, 255 in the rest of the half with x
                // + y < 1024, and 128 or more beyond. At (600, 600) it is 128 + (600 & 0x7F) = 128
                // + 88 = 216. Halving thus meets opaque, mixed and transparent blocks.
                const uint32_t alpha = (x < kSide / 4 && y < kSide / 4) ? 0 : (x + y < kSide ? 255 : 128 + (x & 0x7F));
                bitmap.GetPixels()[size_t(y) * kSide + x] =
                    YColor(alpha << 24 | uint32_t(x / 4 + noise) << 16 | uint32_t(y / 4) << 8 | uint32_t((x ^ y) & 0xFF));
            }
        return bitmap;
    }();
    return picture;
}

const std::string& PNGFile()
{
    static std::string file = [] {
        YMemoryStream stream;
        Picture().WritePNG(stream);
        return std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    }();
    return file;
}

const std::string& JPEGFile()
{
    static std::string file = [] {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        // A null buffer of size 0 makes jpeg_mem_dest allocate the output with malloc and grow it
        // as needed; freeing it is then up to this function.
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = kSide;
        info.image_height = kSide;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so the input format is set above. The quality
        // follows them because they reset the quantisation tables.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        jpeg_start_compress(&info, TRUE);
        std::vector<unsigned char> row(kSide * 3);
        // jpeg_write_scanlines advances next_scanline, so the loop needs no counter. Alpha is
        // dropped as each row is repacked to 3-byte RGB.
        while (info.next_scanline < info.image_height)
        {
            const YColor* pixels = Picture().GetPixels() + size_t(info.next_scanline) * kSide;
            for (int32_t x = 0; x < kSide; ++x)
            {
                row[size_t(x) * 3] = pixels[x].GetRed();
                row[size_t(x) * 3 + 1] = pixels[x].GetGreen();
                row[size_t(x) * 3 + 2] = pixels[x].GetBlue();
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        // Finishing flushes the last bytes and settles buffer and size, so the copy has to wait
        // for it. Destroying the compressor does not release the output, hence the separate free.
        std::string file(reinterpret_cast<const char*>(buffer), size);
        jpeg_destroy_compress(&info);
        free(buffer);
        return file;
    }();
    return file;
}

const std::string& YIMGFile()
{
    static std::string file = [] {
        const size_t bytes = size_t(kSide) * kSide * 4;
        // compressBound gives the worst case for the 4,194,304 bytes of pixels. compress2 takes
        // packedSize as the room available and returns the bytes written in it; the resize then
        // cuts off the unused tail.
        uLongf packedSize = compressBound(uLong(bytes));
        std::string packed(packedSize, '\0');
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(Picture().GetPixels()), uLong(bytes), 6);
        packed.resize(packedSize);
        YIMGHeader header;
        header.width = kSide;
        header.height = kSide;
        // The header goes in as raw bytes right before the zlib stream. BareYIMG skips
        // YIMGHeader::Size bytes, so sizeof header has to equal that constant.
        std::string file(reinterpret_cast<const char*>(&header), sizeof header);
        return file + packed;
    }();
    return file;
}

// The file arrives as an argument, so it is encoded before the timed loop starts. One bitmap
// serves all iterations, while each makes its own stream so that no read position carries over.
void ReadWith(benchmark::State& state, const std::string& file, void (YBitmap::*read)(YStream&))
{
    YBitmap bitmap;
    for (auto _ : state)
    {
        YMemoryStream stream;
        stream.AttachBuffer(file.data(), int64_t(file.size()));
        (bitmap.*read)(stream);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}

void ReadPNG(benchmark::State& state)
{
    ReadWith(state, PNGFile(), &YBitmap::ReadPNG);
}

void BarePNG(benchmark::State& state)
{
    const std::string& file = PNGFile();
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        // The format is set between the two calls because the first fills in the file's own. BGRA
        // bytes are 0xAARRGGBB words on a little-endian machine, and a row stride of 0 means
        // tightly packed rows.
        image.format = PNG_FORMAT_BGRA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void ReadJPEG(benchmark::State& state)
{
    ReadWith(state, JPEGFile(), &YBitmap::ReadJPEG);
}

void BareJPEG(benchmark::State& state)
{
    const std::string& file = JPEGFile();
    std::vector<unsigned char> pixels(size_t(kSide) * kSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&info, TRUE);
        // jpeg_read_header picks a default output space, so the choice has to follow it and
        // precede the start of decompression. The result stays at 3 bytes a pixel.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height)
        {
            JSAMPROW rows[1] = {pixels.data() + size_t(info.output_scanline) * kSide * 3};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void ReadYIMG(benchmark::State& state)
{
    ReadWith(state, YIMGFile(), &YBitmap::ReadYIMG);
}

void BareYIMG(benchmark::State& state)
{
    const std::string& file = YIMGFile();
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        // uncompress reads size as the room in the target and overwrites it with the bytes
        // written, so it is set again for each pass.
        uLongf size = uLongf(pixels.size() * 4);
        uncompress(reinterpret_cast<Bytef*>(pixels.data()), &size,
                   reinterpret_cast<const Bytef*>(file.data()) + YIMGHeader::Size, uLong(file.size() - YIMGHeader::Size));
        benchmark::DoNotOptimize(pixels.data());
    }
}

void Halve(benchmark::State& state)
{
    YBitmap half;
    for (auto _ : state)
    {
        half.Halve(Picture());
        benchmark::DoNotOptimize(half.GetPixels());
    }
}

void HalveReference(benchmark::State& state)
{
    std::vector<uint32_t> half(size_t(kSide / 2) * (kSide / 2));
    for (auto _ : state)
    {
        HalveLoop(reinterpret_cast<const uint32_t*>(Picture().GetPixels()), kSide, kSide, half.data());
        benchmark::DoNotOptimize(half.data());
    }
}

YColorizeSettings Tint()
{
    YColorizeSettings settings;
    settings.enabled = true;
    // Alpha is 0xC0 = 192, so ColorizeLoop mixes old and new colour with weights 63 and 192 and
    // does not take its shortcut for 255. Red 32, green 160 and blue 224 supply only the hue
    // there.
    settings.colour = YColor(0xC020A0E0u);
    return settings;
}

void Colorize(benchmark::State& state)
{
    YBitmap bitmap(Picture());
    const YColorizeSettings settings = Tint();
    for (auto _ : state)
    {
        // The tint is applied in place, so the picture is copied back before each pass; otherwise
        // the second pass would tint tinted pixels. The pause keeps the copy out of the measured
        // time.
        state.PauseTiming();
        std::memcpy(bitmap.GetPixels(), Picture().GetPixels(), size_t(kSide) * kSide * 4);
        state.ResumeTiming();
        bitmap.Colorize(settings);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}

void ColorizeReference(benchmark::State& state)
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::memcpy(pixels.data(), Picture().GetPixels(), pixels.size() * 4);
        state.ResumeTiming();
        ColorizeLoop(pixels.data(), pixels.size(), Tint().colour.value);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void Bleed(benchmark::State& state)
{
    YBitmap bitmap(Picture());
    for (auto _ : state)
    {
        state.PauseTiming();
        std::memcpy(bitmap.GetPixels(), Picture().GetPixels(), size_t(kSide) * kSide * 4);
        state.ResumeTiming();
        bitmap.BleedIntoTransparent();
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}

void BleedReference(benchmark::State& state)
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::memcpy(pixels.data(), Picture().GetPixels(), pixels.size() * 4);
        state.ResumeTiming();
        BleedLoop(pixels.data(), kSide, kSide);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Ten million frames of noise under a 1,000-pixel-wide view.
constexpr int32_t kFrames = 10000000;
constexpr int32_t kColumns = 1000;

const YSampleBuffer& Noise()
{
    static YSampleBuffer buffer;
    // Length 0 marks a buffer that is not filled yet, so later calls return the same noise.
    if (buffer.GetLength() == 0)
    {
        buffer.Allocate(1, kFrames);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        for (int32_t i = 0; i < kFrames; ++i)
            buffer.GetChannel(0)[i] = value(random);
    }
    return buffer;
}

void Waveform(benchmark::State& state)
{
    YBitmap bitmap(kColumns, 200);
    for (auto _ : state)
    {
        PaintWaveform(Noise(), bitmap, false, 0, kFrames - 1, -1.0, 1.0, YColor(0xFF3080FFu), YColor(0xFFFF8030u), 0);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}

void WaveformReference(benchmark::State& state)
{
    std::vector<float> minima(kColumns), maxima(kColumns);
    for (auto _ : state)
    {
        // Only the minima and maxima are found here; nothing is drawn.
        MinMaxColumns(Noise().GetChannel(0), kFrames, kColumns, minima.data(), maxima.data());
        benchmark::DoNotOptimize(minima.data());
        benchmark::DoNotOptimize(maxima.data());
    }
}

// A minute of a swept tone at 48 kHz over 1,000 columns: blocks of 4,096 frames.
constexpr int32_t kSpectrogramFrames = 48000 * 60;

const YSampleBuffer& Sweep()
{
    static YSampleBuffer buffer;
    if (buffer.GetLength() == 0)
    {
        buffer.Allocate(1, kSpectrogramFrames);
        buffer.SetSampleRate(48000.0);
        double phase = 0;
        for (int32_t i = 0; i < kSpectrogramFrames; ++i)
        {
            // Summing the phase makes its slope the momentary frequency: 50 Hz at the start, 7,550
            // Hz halfway (i = 1,440,000) and just under 15,050 Hz at the end. It grows to about
            // 2.8 million radians, where a float would be too coarse for the sine.
            phase += 2 * M_PI * (50.0 + 15000.0 * i / kSpectrogramFrames) / 48000.0;
            buffer.GetChannel(0)[i] = float(0.5 * std::sin(phase));
        }
    }
    return buffer;
}

// The settings take a function without arguments, so the wanted thread count reaches it through
// this global.
int32_t gHardwareThreads = 2;
int32_t HardwareThreads()
{
    return gHardwareThreads;
}

void Spectrogram(benchmark::State& state)
{
    const int32_t tasks = int32_t(state.range(0));
    YTaskQueue queue;
    YSpectrogramSettings settings;
    settings.taskQueue = &queue;
    settings.hardwareConcurrency = &HardwareThreads;
    settings.last = kSpectrogramFrames - 1;
    // The painter is told a made-up thread count, not the machine's: 1 for one task, otherwise one
    // more than the tasks, so 4 tasks report 5 threads. It has to be set before the first paint.
    gHardwareThreads = tasks == 1 ? 1 : tasks + 1;
    YBitmap bitmap(kColumns, 256);
    PaintSpectrogram(settings, Sweep(), bitmap); // makes the tasks and their plans
    for (auto _ : state)
    {
        PaintSpectrogram(settings, Sweep(), bitmap);
        benchmark::DoNotOptimize(bitmap.GetPixels());
    }
}

// The bare work of the same 1,000 blocks: window, FFTW r2c, magnitudes.
void SpectrogramReference(benchmark::State& state)
{
    constexpr int32_t N = 4096;
    float* block = fftwf_alloc_real(N);
    // A real transform of 4,096 samples has N / 2 + 1 = 2,049 distinct bins, and FFTW writes them
    // all, though the magnitudes below leave out the last.
    fftwf_complex* spectrum = fftwf_alloc_complex(N / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(N, block, spectrum, FFTW_ESTIMATE);
    YSignalWindow window;
    GenerateSignalWindow(window, N, YSignalWindow::Hann, false);
    std::vector<float> magnitudes(N / 2);
    const float* samples = Sweep().GetChannel(0);
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kColumns; ++i)
        {
            // Each block is centred on its column's frame. Column 0 starts at -2,048 and column
            // 999 at 2,879,999 - 2,048 = 2,877,951, so both reach past the signal and the test
            // below fills in zeros. The product needs 64 bits: 999 * 2,879,999 is about 2.88
            // billion.
            const int64_t start = int64_t(i) * (kSpectrogramFrames - 1) / (kColumns - 1) - N / 2;
            for (int32_t s = 0; s < N; ++s)
            {
                const int64_t frame = start + s;
                block[s] = frame >= 0 && frame < kSpectrogramFrames ? samples[frame] * window.Data[s] : 0.0f;
            }
            fftwf_execute(plan);
            for (int32_t k = 0; k < N / 2; ++k)
                magnitudes[size_t(k)] = std::sqrt(spectrum[k][0] * spectrum[k][0] + spectrum[k][1] * spectrum[k][1]);
            benchmark::DoNotOptimize(magnitudes.data());
        }
    }
    // The plan refers to both arrays, so it is destroyed before them; memory from the fftwf_alloc
    // calls has to go back through fftwf_free.
    fftwf_destroy_plan(plan);
    fftwf_free(spectrum);
    fftwf_free(block);
}
} // namespace

BENCHMARK(ReadPNG)->Unit(benchmark::kMicrosecond);
BENCHMARK(BarePNG)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadJPEG)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareJPEG)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadYIMG)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareYIMG)->Unit(benchmark::kMicrosecond);
BENCHMARK(Halve)->Unit(benchmark::kMicrosecond);
BENCHMARK(HalveReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(Colorize)->Unit(benchmark::kMicrosecond);
BENCHMARK(ColorizeReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bleed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BleedReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(Waveform)->Unit(benchmark::kMicrosecond);
BENCHMARK(WaveformReference)->Unit(benchmark::kMicrosecond);
// Each argument is a task count, read through state.range(0). Wall time is used because the
// default CPU time is the main thread's and would miss work on other threads; the reference uses
// it too, so the two compare.
BENCHMARK(Spectrogram)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SpectrogramReference)->Unit(benchmark::kMillisecond)->UseRealTime();
