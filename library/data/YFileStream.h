#pragma once

#include <cstdio>
#include <string>

#include "data/YStream.h"

// The runtime library's text for an error number, as a text of its bytes.
YString GetErrnoText(int error);

// A stream over a file through the runtime library's buffered file I/O.
//
// Opening with Write | Create never touches the existing file while writing: the bytes go
// to a temporary file in the same folder, which Close flushes to the disk and renames
// over the target, so a failed or interrupted save leaves the old file as it was. A
// write-protected target is refused, never stripped and replaced. Savers call Close to
// learn whether the save succeeded; the destructor of a stream that was not closed
// commits the file only when no exception is on its way, and never reports a failure.
//
// A save replaces regular files only, and never writes where a symbolic link leads out of
// the folder it saves into: a link to a file beside it is saved through (the linked file
// is replaced), a dangling link is replaced itself, and a link elsewhere, a device, a
// named pipe and a socket are refused. Reading opens regular files only and never waits
// for a named pipe's writer, so a file planted in a data folder cannot hang its reader.
class YFileStream : public YStream
{
public:
    enum OpenFlags : int32_t
    {
        ReadAccess = 1,
        WriteAccess = 2,
        Create = 4,
        ReadExisting = ReadAccess,
        WriteNew = WriteAccess | Create
    };

    YFileStream() = default;
    // Opens at once; an exception of Open passes on.
    YFileStream(const YString& name, int32_t flags);
    ~YFileStream() override;

    // An empty name reopens the file of the last Open.
    void Open(const YString& name, int32_t flags);
    // Closes the file; a new file is committed (flushed, synced and renamed over the target).
    void Close();
    const YString& GetFileName() const { return fileName; }

    // Opens a regular file for reading (blocking descriptor, close-on-exec) for readers that
    // read it by its descriptor. A folder, named pipe, device or socket is refused without
    // waiting, code 257: "File \"{0}\" could not be opened: it is a named pipe, not a
    // regular file." and the like; any other failure as Open reports it.
    static int OpenRegularFile(const YString& name);

    void Write(const void* data, int64_t count) override;
    int64_t Read(void* buffer, int64_t count) override;
    void Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override;
    void Flush() override;
    // True once the position reaches the size measured when the file was opened.
    bool IsEndOfStream() override;
    void Truncate() override;
    int64_t GetSize() override;
    bool IsOpen() override { return readFile != nullptr || writeFile != nullptr; }

protected:
    // Throws "File stream is not initialized." unless a handle is open.
    FILE* CheckOpen() const;
    [[noreturn]] void ThrowFileError(const char* what, int error) const;

    FILE* readFile = nullptr;
    FILE* writeFile = nullptr;

private:
    enum class LastAccess
    {
        None,
        Read,
        Write
    };

    [[noreturn]] static void ThrowOpenError(const YString& name, int error);
    // Where a save of the path goes (the file a link beside it names), or empty with the
    // reason when the path may not be replaced.
    static std::string ResolveNewFileTarget(const std::string& path, YString& refusal);
    // Opens a temporary file beside the target for a new file; returns its handle.
    FILE* OpenTemporary(const std::string& target, int& error);
    // Closes the handles; a pending new file is committed when asked, else discarded.
    void CloseHandles(bool commit);
    // Keeps the runtime's rule that reads and writes on one handle are separated by a
    // flush or a seek.
    void SwitchAccess(LastAccess access);

    YString fileName;
    std::string temporaryPath; // the file being written for a new file
    std::string targetPath;    // where it goes when committed
    int64_t sizeAtOpening = 0;
    bool writable = false;
    int pendingExceptions = 0; // exceptions in flight when the new file was opened
    LastAccess lastAccess = LastAccess::None;
};
