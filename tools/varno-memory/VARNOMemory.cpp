// Prints the heap that VARNO instances hold: one instance, then sixteen, each in its
// set-up state after a first block (stereo, 512-sample blocks), and what is still held
// once they are gone. Every row runs in a child process of its own, so that one row's
// process-wide caches do not show in the next.
//
//   varno-memory [--rate HZ] [--instances N] [--mode recording|mixing] [--oversampling 1|8]
//
// Rows: recording and mixing mode, oversampling 1x and 8x (--mode and --oversampling
// keep one of each; a single row runs in this process, for heaptrack). "first" is the heap of the
// first instance (with whatever the process makes once for all instances), "per further"
// the average of the others, "left" what the heap still holds after all of them went,
// against the heap before the first. Figures are the allocator's bytes in use
// (mallinfo2: arena plus mapped blocks), in MB of 2^20 bytes.

#include "CustomPlugin.h"
#include "ToolArguments.h"
#include "VARNOHostedInstance.h"
#include "YStereoToneBlock.h"

#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t BlockSize = 512;

double HeapMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// VARNO at the rate with the oversampling exponent and the mode, after one block.
std::unique_ptr<YSilentHost> MakeVARNO(double rate, int32_t exponent, bool mixing)
{
    std::unique_ptr<YSilentHost> host = MakeHostedVARNO(rate, exponent, mixing, BlockSize);
    YStereoToneBlock block(rate, BlockSize);
    host->ProcessAudio(block.in, block.out, BlockSize);
    VARNOOf(*host).RunPendingWork();
    return host;
}

struct Row
{
    double First = 0;
    double PerFurther = 0;
    double All = 0;
    double Left = 0;
    int32_t Latency = 0;
};

Row Measure(double rate, int32_t exponent, bool mixing, int32_t instances)
{
    Row row;
    malloc_trim(0);
    const double before = HeapMB();
    {
        std::vector<std::unique_ptr<YSilentHost>> hosts;
        hosts.push_back(MakeVARNO(rate, exponent, mixing));
        row.First = HeapMB() - before;
        row.Latency = hosts[0]->GetPlugin()->ComputeTotalLatency();
        for (int32_t i = 1; i < instances; ++i)
            hosts.push_back(MakeVARNO(rate, exponent, mixing));
        row.All = HeapMB() - before;
        row.PerFurther = instances > 1 ? (row.All - row.First) / (instances - 1) : 0.0;
    }
    malloc_trim(0);
    row.Left = HeapMB() - before;
    return row;
}

// Runs the row in a child process and hands its figures back through a pipe.
bool MeasureApart(double rate, int32_t exponent, bool mixing, int32_t instances, Row& row)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        const Row measured = Measure(rate, exponent, mixing, instances);
        const bool written = write(fds[1], &measured, sizeof(measured)) == ssize_t(sizeof(measured));
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    const bool read_ = child > 0 && read(fds[0], &row, sizeof(row)) == ssize_t(sizeof(row));
    close(fds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

constexpr const char* Usage =
    "usage: varno-memory [--rate HZ] [--instances N] [--mode recording|mixing] [--oversampling 1|8]\n";

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv))
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    double rate = 48000.0;
    int32_t instances = 16;
    std::string onlyModeText;
    const char* onlyMode = nullptr;
    int32_t onlyFactor = 0;
    try
    {
        ToolArguments arguments(argc, argv, 1);
        while (!arguments.AtEnd())
        {
            const std::string option = arguments.Next();
            if (option == "--rate")
                rate = arguments.Number(option);
            else if (option == "--instances")
                instances = std::max(1, arguments.WholeNumber(option));
            else if (option == "--mode")
                onlyMode = (onlyModeText = arguments.Value(option, "recording or mixing")).c_str();
            else if (option == "--oversampling")
                onlyFactor = arguments.WholeNumber(option);
            else
                throw UsageError("unknown option " + option);
        }
        if (rate <= 0)
            throw UsageError("--rate takes a rate above 0 Hz");
    }
    catch (const UsageError& error)
    {
        std::fprintf(stderr, "varno-memory: %s\n%s", error.what(), Usage);
        return 2;
    }
    std::printf("VARNO heap at %.0f Hz, stereo, %d-sample blocks, after a first block; MB of 2^20 bytes\n\n", rate,
                BlockSize);
    std::printf("| mode | oversampling | latency | first instance | per further | %d instances | left after all go |\n",
                instances);
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    bool ok = true;
    for (const bool mixing : {false, true})
        for (const int32_t exponent : {0, 3})
        {
            const char* name = mixing ? "mixing" : "recording";
            if ((onlyMode && std::strcmp(onlyMode, name) != 0) || (onlyFactor && onlyFactor != 1 << exponent))
                continue;
            Row row;
            if (onlyMode && onlyFactor)
                row = Measure(rate, exponent, mixing, instances);
            else if (!MeasureApart(rate, exponent, mixing, instances, row))
            {
                std::printf("| %s | %dx | failed |\n", name, 1 << exponent);
                ok = false;
                continue;
            }
            std::printf("| %s | %dx | %d | %.2f | %.2f | %.1f | %.2f |\n", name, 1 << exponent, row.Latency, row.First, row.PerFurther, row.All, row.Left);
            std::fflush(stdout);
        }
    return ok ? 0 : 1;
}
