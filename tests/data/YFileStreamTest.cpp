/*
 * Drives YFileStream against real files: opening, reading, seeking, saving, updating in place and
 * reporting failures. Tests that need files build them in a TemporaryFolder of their own, so no
 * contents pass from one test to the next. CodeOf and MessageOf run an action and turn a thrown
 * YException into a value that can be compared. For a WriteNew save the order of calls matters:
 * Write and Flush leave the target as it was, and Close or a normal destruction puts the new
 * contents in place.
 */
#include "data/YFileStream.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include "StreamTestSupport.h"
#include "data/YMemoryMappedFileStream.h"
#include "support/NonRegularFiles.h"

namespace
{
YString Name(const std::string& path)
{
    return YString::FromUtf8(path.c_str());
}

// Gives -1 when the action throws nothing. The tests expect 256 or 257 from it, so an action that
// succeeds by mistake fails the comparison. Exceptions of other types are not caught here.
int32_t CodeOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const YException& exception)
    {
        return exception.GetCode();
    }
    return -1;
}

// An empty result means that nothing was thrown. The table of planted files relies on this when it
// compares a successful save with "".
std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const YException& exception)
    {
        return exception.GetMessage().ToUtf8();
    }
    return {};
}
}

TEST(YFileStream, OpeningAMissingFileNamesItAndTheReason)
{
    TemporaryFolder folder;
    const std::string path = folder.File("missing.xml");
    const std::string message = MessageOf([&] { YFileStream stream(Name(path), YFileStream::ReadExisting); });
    EXPECT_EQ(message, "File \"" + path + "\" could not be opened. Make sure that it exists.\nError: \"" +
                           GetErrnoText(ENOENT).ToUtf8() + "\".");
    // The stream is opened again because CodeOf and MessageOf each keep only one part of the
    // exception.
    EXPECT_EQ(CodeOf([&] { YFileStream stream(Name(path), YFileStream::ReadExisting); }), 257);
    EXPECT_EQ(CodeOf([&] { YFileStream stream(Name(folder.File("x")), 0); }), 257);
    // A folder exists under this name, yet opening it for reading fails with the same code as a
    // missing file.
    EXPECT_EQ(CodeOf([&] { YFileStream stream(Name(folder.path), YFileStream::ReadExisting); }), 257);
    // An empty name is refused with code 0 instead of 257, so callers can tell it from a file that
    // did not open.
    ExpectYException([] { YFileStream stream(YString(), YFileStream::ReadExisting); },
                     "Empty filename cannot be created. This is an internal error.", 0);
}

// Run as a user who may not read the file: a root test process drops to "nobody" in the
// child that opens it, since root reads every file whatever its mode.
TEST(YFileStream, AFileTheUserMayNotReadIsNamedWithThatCause)
{
    TemporaryFolder folder;
    // After the switch of user the child needs search permission on the folder. Without it EACCES
    // would come from the folder, and the test would pass without the file's own mode playing a
    // part.
    chmod(folder.path.c_str(), 0755);
    const std::string path = folder.File("unreadable.ttf");
    WriteWholeFile(path, "font");
    chmod(path.c_str(), 0);
    // EXPECT_EXIT runs the block in a child process, so giving up root there does not affect later
    // tests. The group is changed before the user, because setgid is no longer permitted once root
    // is gone. Exit code 3 means that the switch failed, 1 that the message was wrong.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
            const std::string message = MessageOf([&] { YFileStream::OpenRegularFile(Name(path)); });
            const bool named = message == "File \"" + path + "\" could not be opened.\nError: \"" +
                                              GetErrnoText(EACCES).ToUtf8() + "\".";
            std::fprintf(stderr, "%s\n", message.c_str());
            _exit(named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(YFileStream, ReadsSeeksAndReportsTheEndAtTheSizeMeasuredAtOpening)
{
    TemporaryFolder folder;
    const std::string path = folder.File("data.bin");
    WriteWholeFile(path, "0123456789");
    YFileStream stream(Name(path), YFileStream::ReadExisting);
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 10);
    char buffer[32] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 4);
    EXPECT_FALSE(stream.IsEndOfStream());
    // The offset counts from the size of 10, so -2 leads to position 8, and a request for 32 bytes
    // then returns the remaining 2.
    stream.Seek(-2, YStream::FromEnd);
    EXPECT_EQ(stream.GetPosition(), 8);
    EXPECT_EQ(stream.Read(buffer, 32), 2); // a short count at the end, no error
    EXPECT_TRUE(stream.IsEndOfStream());
    EXPECT_EQ(std::string(buffer, 2), "89");
    // The stream was opened for reading only, and the system answers a write on such a descriptor
    // with EBADF.
    ExpectYException([&] { stream.Write("x", 1); },
                     "Error writing to file \"" + path + "\", error \"" + GetErrnoText(EBADF).ToUtf8() + "\".", 256);

    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    // Use after Close has its own code, 258, apart from the 256 of a failed read or write.
    ExpectYException([&] { stream.Read(buffer, 1); }, "File stream is not initialized.", 258);
    // An empty name is accepted here, unlike in the constructor above, because the stream still
    // knows its name from the first opening. Close does not clear it, as GetFileName shows.
    stream.Open(YString(), YFileStream::ReadExisting); // reopens the same file
    EXPECT_EQ(stream.Read(buffer, 3), 3);
    EXPECT_EQ(stream.GetFileName().ToUtf8(), path);
}

TEST(YFileStream, SavingReplacesTheFileOnlyWhenClosed)
{
    TemporaryFolder folder;
    const std::string path = folder.File("settings.xml");
    WriteWholeFile(path, "old settings");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so the check at
    // the end can tell a kept mode from a default one.
    chmod(path.c_str(), 0640);
    YFileStream stream(Name(path), YFileStream::WriteNew);
    // The new contents are empty, so position 0 is already the end, although the old file under
    // this name holds 12 bytes.
    EXPECT_TRUE(stream.IsEndOfStream());
    stream.Write("new", 3);
    stream.Flush();
    EXPECT_EQ(ReadWholeFile(path), "old settings"); // written beside it meanwhile
    // The two entries are the old file and the one being written. After Close a single entry
    // remains, so the second took the first one's name.
    EXPECT_EQ(folder.Entries().size(), 2u);
    stream.Close();
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.xml"});
    struct stat info = {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u); // the permissions of the old file stay
}

// Neither half calls Close, so the destructor decides. While an exception unwinds the stack it
// drops the partial contents, and at a normal end of scope it commits them. A saver can therefore
// abandon a save just by throwing.
TEST(YFileStream, AFailedSaveKeepsTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder.File("preset.preset");
    WriteWholeFile(path, "the user's preset");
    try
    {
        YFileStream stream(Name(path), YFileStream::WriteNew);
        stream.Write("half a pre", 10);
        throw YException(YString(), "the saver failed", 0);
    }
    catch (const YException&)
    {
    }
    EXPECT_EQ(ReadWholeFile(path), "the user's preset");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"preset.preset"});

    {
        YFileStream stream(Name(path), YFileStream::WriteNew);
        stream.Write("complete", 8);
    } // a stream destroyed in the normal way commits
    EXPECT_EQ(ReadWholeFile(path), "complete");
}

// Renaming a new file over an old one needs write permission on the folder, not on the file. A
// save that relied on the rename alone would replace a read-only file without an error, so the
// refusal has to come from looking at the file itself.
TEST(YFileStream, AWriteProtectedFileIsRefusedNotReplaced)
{
    TemporaryFolder folder;
    const std::string path = folder.File("locked.cfg");
    WriteWholeFile(path, "protected");
    chmod(path.c_str(), 0444);
    const std::string message = MessageOf([&] { YFileStream stream(Name(path), YFileStream::WriteNew); });
    // rfind with position 0 can only match at the start, so this is a prefix test that leaves the
    // rest of the message open.
    EXPECT_EQ(message.rfind("File \"" + path +
                                "\" could not be created. Make sure there is no write-protected file already existing.",
                            0),
              0u)
        << message;
    EXPECT_EQ(ReadWholeFile(path), "protected");
    // A single entry shows that the refused save left no temporary file beside the old one.
    EXPECT_EQ(folder.Entries().size(), 1u);
}

// Replacing the link's own name would turn it into a regular file and leave real.xml with its old
// text. The save has to land on the file the link points to.
TEST(YFileStream, SavingThroughALinkUpdatesTheLinkedFile)
{
    TemporaryFolder folder;
    const std::string real = folder.File("real.xml");
    const std::string link = folder.File("link.xml");
    WriteWholeFile(real, "before");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    YFileStream stream(Name(link), YFileStream::WriteNew);
    stream.Write("after", 5);
    stream.Close();
    EXPECT_EQ(ReadWholeFile(real), "after");
    struct stat info = {};
    // lstat describes the link itself, where stat would follow it and report a regular file.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// A save through a name planted in the folder it saves into (a link elsewhere, a device,
// a pipe, a socket) never writes outside the folder and never replaces such a file.
TEST(YFileStream, ASaveReplacesOnlyRegularFilesAndNeverFollowsALinkOutOfItsFolder)
{
    // Making a device node needs a privilege that the test process may lack. It is tried once in a
    // throwaway folder, and the table below adapts its expectations to the result.
    const bool devicesCanBeMade = [] {
        TemporaryFolder probe;
        return ::mknod(probe.File("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    }();
    // In each row data is the folder saved into and home stands for a place outside it. kindAfter
    // holds a word as returned by KindAt. The rows without a refusal also have their saved
    // contents checked.
    const struct
    {
        const char* name;
        std::function<void(const TemporaryFolder&)> plant; // makes data/cache
        const char* refusal;                               // empty: the save succeeds
        const char* kindAfter;                             // what data/cache is afterwards
    } cases[] = {
        {"a link to a user's file in another folder",
         [](const TemporaryFolder& f) { ASSERT_EQ(symlink(f.File("home/notes.txt").c_str(), f.File("data/cache").c_str()), 0); },
         "it is a symbolic link that leads out of its folder", "link"},
        {"a relative link up and out",
         [](const TemporaryFolder& f) { ASSERT_EQ(symlink("../home/notes.txt", f.File("data/cache").c_str()), 0); },
         "it is a symbolic link that leads out of its folder", "link"},
        {"a link to a device elsewhere",
         [](const TemporaryFolder& f) {
             // The link is refused for leading out of its folder, whatever it points to, so the
             // expected message speaks of the link and not of the device.
             MakeSpecialFile(f.File("home/zero"), SpecialKind::Device);
             ASSERT_EQ(symlink(f.File("home/zero").c_str(), f.File("data/cache").c_str()), 0);
         },
         "it is a symbolic link that leads out of its folder", "link"},
        {"a named pipe", [](const TemporaryFolder& f) { MakeSpecialFile(f.File("data/cache"), SpecialKind::NamedPipe); },
         "it is a named pipe, not a regular file", "named pipe"},
        {"a socket", [](const TemporaryFolder& f) { MakeSpecialFile(f.File("data/cache"), SpecialKind::Socket); },
         "it is a socket, not a regular file", "socket"},
        {"a device node",
         [&](const TemporaryFolder& f) {
             if (devicesCanBeMade)
                 MakeSpecialFile(f.File("data/cache"), SpecialKind::Device);
             else
                 MakeSpecialFile(f.File("data/cache"), SpecialKind::NamedPipe); // stands in
         },
         devicesCanBeMade ? "it is a device, not a regular file" : "it is a named pipe, not a regular file",
         devicesCanBeMade ? "device" : "named pipe"},
        {"a dangling link out of the folder",
         [](const TemporaryFolder& f) { ASSERT_EQ(symlink(f.File("home/new.txt").c_str(), f.File("data/cache").c_str()), 0); },
         "", "file"},
        {"a link to a file beside it",
         [](const TemporaryFolder& f) {
             WriteWholeFile(f.File("data/cache.v2"), "old cache");
             // A relative link is resolved from its own folder, so this one leads to
             // data/cache.v2. It stays inside data, and the save goes through it and keeps the
             // link.
             ASSERT_EQ(symlink("cache.v2", f.File("data/cache").c_str()), 0);
         },
         "", "link"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        std::filesystem::create_directories(folder.File("data"));
        std::filesystem::create_directories(folder.File("home"));
        WriteWholeFile(folder.File("home/notes.txt"), "the user's notes");
        c.plant(folder);
        const std::string target = folder.File("data/cache");
        // The whole save is one action, so a refusal counts whichever of the three steps raises
        // it.
        const std::string message = MessageOf([&] {
            YFileStream stream(Name(target), YFileStream::WriteNew);
            stream.Write("cache", 5);
            stream.Close();
        });
        if (*c.refusal)
            EXPECT_EQ(message, "File \"" + target + "\" could not be created: " + c.refusal + ".");
        else
            EXPECT_EQ(message, "");
        EXPECT_EQ(KindAt(target), c.kindAfter);
        EXPECT_EQ(ReadWholeFile(folder.File("home/notes.txt")), "the user's notes");
        // This is the target of the dangling link. The save replaces that link with a regular file
        // and must not create the file it names.
        EXPECT_FALSE(std::filesystem::exists(folder.File("home/new.txt")));
        // Only the row with a link to a device makes home/zero. Where no device node can be made,
        // a link is expected in its place.
        if (std::filesystem::exists(folder.File("home/zero")))
            EXPECT_EQ(KindAt(folder.File("home/zero")), devicesCanBeMade ? "device" : "link");
        if (!*c.refusal)
            EXPECT_EQ(ReadWholeFile(target), "cache");
        // Nothing but what was planted and saved is left in the folders.
        std::vector<std::string> left;
        // The walk covers home as well as data, so a temporary file put beside a link's target
        // would be found too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                left.push_back(entry.path().string());
        EXPECT_TRUE(left.empty());
    }
}

// Opening for reading takes regular files only and never waits in a named pipe's
// opening; the mapped stream as well.
TEST(YFileStream, ReadingRefusesPipesSocketsAndDevicesWithoutWaiting)
{
    for (SpecialKind kind : AllSpecialKinds)
    {
        SCOPED_TRACE(NameOf(kind));
        TemporaryFolder folder;
        const std::string path = folder.File("GPU.xml");
        MakeSpecialFile(path, kind);
        std::string streamMessage, mappedMessage;
        int32_t code = 0;
        // A plain open of a named pipe for reading blocks until a writer appears. The opens run
        // inside the helper so that such a wait becomes a failed expectation, and the results go
        // to outer variables to be compared afterwards.
        EXPECT_TRUE(EndsWithoutWaiting(
            [&] {
                streamMessage = MessageOf([&] { YFileStream stream(Name(path), YFileStream::ReadExisting); });
                code = CodeOf([&] { YFileStream stream(Name(path), YFileStream::ReadExisting); });
                mappedMessage = MessageOf([&] {
                    YMemoryMappedFileStream mapped;
                    mapped.Open(Name(path));
                });
            },
            {path}));
        EXPECT_EQ(streamMessage, "File \"" + path + "\" could not be opened: it is " +
                                     (kind == SpecialKind::NamedPipe ? "a named pipe"
                                      : kind == SpecialKind::Socket  ? "a socket"
                                                                     : "a device") +
                                     ", not a regular file.");
        // For the mapped stream only the refusal is fixed, not its wording.
        EXPECT_NE(mappedMessage, "");
        EXPECT_EQ(code, 257);
    }
}

TEST(YFileStream, UpdatesAnExistingFileInPlaceAndTruncates)
{
    TemporaryFolder folder;
    const std::string path = folder.File("update.bin");
    WriteWholeFile(path, "abcdefgh");
    YFileStream stream(Name(path), YFileStream::WriteAccess);
    char buffer[4] = {};
    EXPECT_EQ(stream.Read(buffer, 2), 2);
    // The write lands at offset 2, right after the bytes already read, and replaces "cd". The next
    // read continues at 4 with "ef".
    stream.Write("XY", 2); // switching from reading to writing on one handle
    EXPECT_EQ(stream.Read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    // Cuts the file at the current position, 6, which removes "gh".
    stream.Truncate();
    stream.Close();
    EXPECT_EQ(ReadWholeFile(path), "abXYef");
}

TEST(YFileStream, FlushAndCloseFailuresAreReported)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    // On Linux each write to /dev/full fails for lack of space. WriteAccess opens the device
    // itself, whereas a WriteNew save refuses devices.
    YFileStream stream(Name("/dev/full"), YFileStream::WriteAccess);
    stream.Write("x", 1); // buffered
    // Write only filled the buffer, so the error first shows when the byte is sent to the device.
    EXPECT_EQ(CodeOf([&] { stream.Flush(); }), 256);

    YFileStream closing(Name("/dev/full"), YFileStream::WriteAccess);
    closing.Write("y", 1);
    EXPECT_EQ(CodeOf([&] { closing.Close(); }), 256);
    // A Close that fails still leaves the stream closed, so the caller has nothing more to
    // release.
    EXPECT_FALSE(closing.IsOpen());
}

// Close is harmless on a stream that was never opened, while a call that needs a file throws 258.
TEST(YFileStream, ANeverOpenedStreamClosesNothing)
{
    YFileStream stream;
    EXPECT_FALSE(stream.IsOpen());
    stream.Close();
    ExpectYException([&] { stream.GetPosition(); }, "File stream is not initialized.", 258);
}
