// Writing large resource libraries: the resources, compressed on the framework's worker
// tasks or on the calling thread, then the definition and the trailer.
#include "data/YLargeResourceLibrary.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "core/YCriticalSection.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "core/YScopedLock.h"
#include "core/YTask.h"
#include "core/YTaskQueue.h"
#include "data/YBzip2Stream.h"
#include "data/YGlobals.h"
#include "data/YMD5Stream.h"
#include "data/YResourceSourceProvider.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"

namespace
{
constexpr YHashedString kFileStart = YHashedString::Constant("filestart");
constexpr YHashedString kFileSize = YHashedString::Constant("filesize");
constexpr YHashedString kPath = YHashedString::Constant("path");
constexpr int64_t kWhole = std::numeric_limits<int64_t>::max();

// Copies all of the source into the target, through the compressor the flags name when
// compress is set; returns the number of bytes taken from the source.
int64_t StoreBytes(YStream& source, YStream& target, uint32_t flags, bool compress)
{
    if (!compress)
        return CopyStream(source, target, kWhole);
    YZlibStream zlib;
    YBzip2Stream bzip2;
    YCompressingStream& compressor =
        (flags & YLargeResourceLibrary::UseBzip2) ? static_cast<YCompressingStream&>(bzip2) : zlib;
    zlib.SetScrambled((flags & YLargeResourceLibrary::ScrambledZlib) != 0);
    compressor.Open(&target, true, 100);
    const int64_t taken = CopyStream(source, compressor, kWhole);
    compressor.Finish();
    compressor.Close();
    return taken;
}

void SetLocation(YDataNode& node, int64_t fileStart, int64_t fileSize)
{
    node.SetAttribute(kFileStart, YVariant(fileStart));
    node.SetAttribute(kFileSize, YVariant(fileSize));
}
} // namespace

// Compresses one resource into memory, then appends it to the output under the writer's
// lock and notes where it went on its node.
class YResourceCompressTask : public YTask
{
public:
    YResourceCompressTask(YDataNode& node_, std::unique_ptr<YStream> source_, uint32_t flags_, YStream& output_,
                          YCriticalSection& writeLock_, int64_t start_)
        : node(node_), source(std::move(source_)), flags(flags_), output(output_), writeLock(writeLock_), start(start_)
    {
    }

    void Execute(YTaskQueue&, YTaskQueueWorker*) override
    {
        const int64_t size = StoreBytes(*source, compressed, flags, (flags & YLargeResourceLibrary::CompressResources) != 0);
        {
            YScopedLock lock(writeLock);
            const int64_t fileStart = output.GetPosition() - start;
            output.Write(compressed.GetData(), compressed.GetSize());
            SetLocation(node, fileStart, size);
        }
        source.reset();
        compressed.Clear();
        stored = true;
    }

    // Read while the task is idle.
    bool IsStored() const { return stored; }
    YDataNode& GetNode() { return node; }

private:
    YDataNode& node;
    std::unique_ptr<YStream> source;
    YMemoryStream compressed;
    uint32_t flags;
    YStream& output;
    YCriticalSection& writeLock;
    int64_t start;
    bool stored = false;
};

namespace
{
// The tasks of one write, handed to the queue in batches. However the write ends, every
// task handed over is idle again before the tasks are deleted.
class CompressionBatches
{
public:
    explicit CompressionBatches(YTaskQueue& queue_) : queue(queue_) {}
    ~CompressionBatches() { WaitForSubmitted(); }
    CompressionBatches(const CompressionBatches&) = delete;
    CompressionBatches& operator=(const CompressionBatches&) = delete;

    void Add(std::unique_ptr<YResourceCompressTask> task)
    {
        tasks.push_back(std::move(task));
        if (tasks.size() - submitted == size_t(YLargeResourceLibrary::TaskBatchSize))
            SubmitAndWait();
    }

    // Runs the last batch; throws when any resource could not be stored, naming each
    // with what went wrong.
    void Finish()
    {
        SubmitAndWait();
        YString failures;
        for (const auto& task : tasks)
        {
            if (task->IsStored())
                continue;
            const YString error = task->GetErrorText();
            failures += YFormat("\n{0}: {1}")
                            .InsertArg(task->GetNode().GetAttributeText(kPath, task->GetNode().GetName()))
                            .InsertArg(error.IsEmpty() ? YString::Literal("unexpected failure") : error)
                            .GetText();
        }
        if (!failures.IsEmpty())
            throw YException(YString(), YFormat("Not every resource could be stored:{0}").InsertArg(failures), 0);
    }

private:
    void SubmitAndWait()
    {
        for (size_t i = submitted; i < tasks.size(); ++i)
            queue.AddTask(tasks[i].get(), 2);
        submitted = tasks.size();
        WaitForSubmitted();
    }
    void WaitForSubmitted()
    {
        for (size_t i = 0; i < submitted; ++i)
            tasks[i]->WaitIdle();
    }

    YTaskQueue& queue;
    std::vector<std::unique_ptr<YResourceCompressTask>> tasks;
    size_t submitted = 0;
};
} // namespace

void YLargeResourceLibrary::Write(const YString& baseFolder, YDataNode& root, YStream& output,
                                  YResourceSourceProvider& provider, uint32_t flags)
{
    const int64_t start = output.GetPosition();
    const bool compress = (flags & CompressResources) != 0;
    const bool useTasks = compress && !(flags & WithoutTasks);
    YTaskQueue& queue = YGlobals::Get().GetTaskQueue();
    if (useTasks)
        queue.SetThreadCount(-1);
    YCriticalSection writeLock;
    CompressionBatches batches(queue);

    YDataNode::TreeIterator walk;
    walk.Begin(&root);
    while (walk.Next())
    {
        YDataNode& node = *walk.GetCurrent();
        if (&node == &root)
            continue;
        std::unique_ptr<YStream> source = provider.OpenSource(baseFolder, node);
        if (!source)
            continue;
        if (useTasks)
        {
            batches.Add(std::make_unique<YResourceCompressTask>(node, std::move(source), flags, output, writeLock, start));
            continue;
        }
        const int64_t fileStart = output.GetPosition() - start;
        SetLocation(node, fileStart, StoreBytes(*source, output, flags, compress));
    }
    batches.Finish();
    WriteDefinition(root, output, flags);
}

void YLargeResourceLibrary::WriteDefinition(const YDataNode& root, YStream& output, uint32_t flags)
{
    YMemoryStream tree;
    root.WriteYBX(tree, true);
    tree.Seek(0, YStream::FromStart);
    const int64_t before = output.GetPosition();
    StoreBytes(tree, output, flags, (flags & CompressDefinition) != 0);
    const int64_t storedSize = output.GetPosition() - before;
    // A reader refuses a larger definition, so such an archive could never be restored.
    if (storedSize > MaxDefinitionSize)
        throw YException(YString(), YFormat("The resource library definition is too large ({0} bytes).").ArgInt(storedSize), 0);

    YMD5Stream md5;
    md5.Write(tree.GetData(), tree.GetSize());
    md5.Finish();
    md5.Digest(output);
    WriteUInt64LE(output, uint64_t(storedSize));
    WriteUInt32LE(output, flags);
}
