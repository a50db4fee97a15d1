// Every reader of files that lie where others can put files (the data folders, beside the
// plug-in's library, the font folders, a folder being browsed, a file the user picks): a
// named pipe, socket or device under the file's name never holds the reader, nothing
// replaces it, and a file larger than its contents can need is refused with a message
// (logged where the reader falls back to its defaults) instead of being read whole. A
// file that reports no size and never ends, a small compressed file of millions of empty
// elements and a cached file swapped after it was listed each cost no more than a few
// times the reader's bound; each runs in a process of its own, killed at its deadline or
// beyond its memory, so that a reader without bounds fails the test and nothing else.

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YEnvelope.h"
#include "data/YGlobals.h"
#include "data/YModule.h"
#include "dialogs/YDirectorySettings.h"
#include "editors/YEnvelopeCsv.h"
#include "editors/YEnvelopeGraph.h"
#include "graphics/YFont.h"
#include "graphics/YFontEntry.h"
#include "graphics/YFontFace.h"
#include "gui/YControl.h"
#include "gui/YWindowsModule.h"
#include "data/YLargeResourceLibrary.h"
#include "data/YResourceLibrary.h"
#include "params/YMultiParameterOwner.h"
#include "platform/YUserFolders.h"
#include "plugin/YPluginConfiguration.h"
#include "plugin/YPluginPresetFiles.h"
#include "presets/YDataDocument.h"
#include "presets/YPresetBackup.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetNames.h"
#include "styles/YTexturedStyle.h"
#include "window/YWindowConfiguration.h"

#include "graphics/FontFixture.h"
#include "support/ChildProcess.h"
#include "support/ImageFixtures.h"
#include "support/NonRegularFiles.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// The font fixture's folders (data roots, fontconfig, the font library running), the
// user's configuration folder, VARNO's module and a log of what the readers report.
struct OutsideFiles : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        module.SetFolderName(YString::Literal("VARNO"));
        YWindowConfiguration::ResetToInitialValues();
        YPluginConfiguration::ResetProcessConfigurationForTesting();
        presetFiles.DocumentsFolder = fonts.folder.Path("Documents");
        presetFiles.CommonDocumentsFolder = fonts.folder.Path("Common");
        document.GetCurrentPresetName(YString()) = YString::Literal("Planted");
    }
    void TearDown() override
    {
        YWindowConfiguration::ResetToInitialValues();
        YPluginConfiguration::ResetProcessConfigurationForTesting();
    }

    std::string Native(const std::string& relative) const { return fonts.folder.Native(relative); }
    std::string UserFile(const char* name) const { return YModule::GetDataPath_File_User(YString(name), false).ToUtf8(); }
    std::string PresetFile()
    {
        return presetFiles.GetPresetFilePath(document.GetCurrentPresetFolder(YString()),
                                             document.GetCurrentPresetName(YString()), YString())
            .ToUtf8();
    }

    // Whether a logged text holds the fragment.
    bool Logged(const std::string& fragment) const
    {
        for (const std::string& text : log.GetTexts())
            if (text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    FontFolders fonts;
    EnvironmentOverride config{"XDG_CONFIG_HOME", fonts.folder.Native("config")};
    YModule module;
    SystemExceptionRecorder log;
    YEnvelope envelope;
    YEnvelopeGraph graph;
    YMultiParameterOwner parameters;
    YDataDocument document;
    YPluginPresetFiles presetFiles{document, parameters, YString::Literal("VARNO")};
};

// A reader, the file it reads, how it reads it, as the product does, and the most bytes
// it takes in from that file.
struct Reader
{
    const char* name;
    std::function<std::string(OutsideFiles&)> path;
    std::function<void(OutsideFiles&)> read;
    int64_t bound;
};

constexpr int64_t KiB = 1024;
constexpr int64_t MiB = 1024 * KiB;

// The font list built anew, as the first font of a session builds it.
void ReScanFonts()
{
    YSystemFontList::Forget();
    YSystemFontList::EnsureScanned();
}

void Quietly(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const YException&)
    {
    }
}

const Reader readers[] = {
    {"GPU settings", [](OutsideFiles&) { return YWindowConfiguration::GetGPUSettingsPath().ToUtf8(); },
     [](OutsideFiles&) { YWindowConfiguration::LoadGPUSettings(); }, YWindowConfiguration::MaxFileSize},
    {"plug-in configuration", [](OutsideFiles& f) { return f.UserFile("YPluginConfiguration.xml"); },
     [](OutsideFiles&) { YPluginConfiguration::ReadProcessConfiguration(); }, YPluginConfiguration::MaxFileSize},
    {"global configuration",
     [](OutsideFiles& f) {
         return f.module.GetModuleDataPath_File_User(YString("GlobalConfiguration.xml"), false).ToUtf8();
     },
     [](OutsideFiles& f) {
         YDataNode tree;
         YPluginConfiguration::LoadGlobalConfiguration(tree, f.module, false, YString());
     },
     YPluginConfiguration::MaxFileSize},
    {"global configuration of the plug-in's folder",
     [](OutsideFiles&) { return YModule::GetDataPath_User(YString(), false).ToUtf8() + "/VARNO/GlobalConfiguration.xml"; },
     [](OutsideFiles& f) {
         YDataNode tree;
         YPluginConfiguration::LoadGlobalConfiguration(tree, f.module, true, YString("VARNO"));
     },
     YPluginConfiguration::MaxFileSize},
    {"resource file beside the library", [](OutsideFiles& f) { return f.Native("bundle/VARNO.yrf"); },
     [](OutsideFiles& f) {
         const bool started = YGlobals::IsStarted();
         if (!started)
             YGlobals::Get().Start();
         ASSERT_EQ(YGlobals::Get().GetResourceLibrary().GetSubItemCount(), 0);
         Quietly([&] { YModule::LoadResourceFileBeside(Text(f.Native("bundle/VARNO.so"))); });
         if (!started)
             YGlobals::Get().Stop();
     },
     YResourceLibrary::MaxLibrarySize},
    {"style file of the style folder", [](OutsideFiles& f) { return f.Native("styles/Planted.ystyle"); },
     [](OutsideFiles& f) {
         YTexturedStyle style;
         style.SetStyleFolder(Text(f.Native("styles")));
         YDataNode settings(YString("StyleConfiguration"));
         settings.SetAttribute(YHashedString("Style"), YVariant(YString("Planted")));
         Quietly([&] { style.ApplySettings(settings); });
     },
     YResourceLibrary::MaxLibrarySize},
    {"style settings", [](OutsideFiles&) { return YWindowsModule().GetStyleSettingsPath(false).ToUtf8(); },
     [](OutsideFiles&) {
         YWindowsModule windows;
         YDataNode settings;
         Quietly([&] { windows.LoadStyleSettings(settings); });
     },
     YSettingsFileBounds.bytes},
    {"window state", [](OutsideFiles& f) { return f.UserFile("Window_Planted.winstate"); },
     [](OutsideFiles&) {
         YControl window;
         window.SetIdentifier(YString("Planted"));
         window.LoadStateFile();
     },
     4 * MiB},
    {"font cache", [](OutsideFiles& f) { return f.fonts.CachePath(); }, [](OutsideFiles&) { ReScanFonts(); }, 16 * MiB},
    {"font file of the system's folder", [](OutsideFiles& f) { return f.Native("system/planted.ttf"); },
     [](OutsideFiles&) { ReScanFonts(); }, YFontFace::MaxFileSize},
    {"font file of the framework's folder", [](OutsideFiles& f) { return f.Native(f.fonts.Framework() + "/planted.otf"); },
     [](OutsideFiles&) { ReScanFonts(); }, YFontFace::MaxFileSize},
    {"font file loaded by its path", [](OutsideFiles& f) { return f.Native("picked.ttf"); },
     [](OutsideFiles& f) {
         YFontFace face;
         Quietly([&] { face.LoadFile(Text(f.Native("picked.ttf"))); });
     },
     YFontFace::MaxFileSize},
    {"folder settings", [](OutsideFiles& f) { return f.Native("browsed/.dirsettings"); },
     [](OutsideFiles& f) { YDirectorySettings().ReadFolder(Text(f.Native("browsed"))); }, YDirectorySettings::MaxFileSize},
    {"user folders", [](OutsideFiles& f) { return f.Native("config/user-dirs.dirs"); },
     [](OutsideFiles&) { GetUserFolder(YUserFolder::Documents); }, 64 * KiB},
    {"preset folder file", [](OutsideFiles& f) { return f.Native("presets/t.presets"); },
     [](OutsideFiles& f) {
         YPresetManager manager;
         manager.SetTarget(nullptr, YString("t"), nullptr, Text(f.Native("presets/t.presets")));
         manager.LoadXML();
     },
     YPresetManager::MaxFileSize},
    {"plug-in preset file", [](OutsideFiles& f) { return f.PresetFile(); },
     [](OutsideFiles& f) { Quietly([&] { f.presetFiles.LoadPresetFile(YString()); }); },
     YPluginPresetFiles::FileBounds.bytes},
    {"word list of random preset names", [](OutsideFiles& f) { return f.UserFile("WORDLIST1.txt"); },
     [](OutsideFiles&) { Quietly([] { GetRandomWord(1); }); }, 8 * KiB},
    {"envelope points", [](OutsideFiles& f) { return f.Native("points.csv"); },
     [](OutsideFiles& f) {
         f.graph.SetEnvelope(&f.envelope, false);
         Quietly([&] { YEnvelopeCsv::Import(f.graph, Text(f.Native("points.csv")), true); });
     },
     YEnvelopeCsv::MaxFileSize},
    {"preset backup", [](OutsideFiles& f) { return f.Native("picked.presetbackup"); },
     [](OutsideFiles& f) {
         Quietly([&] { YPresetBackup::Restore(Text(f.Native("restored")), Text(f.Native("picked.presetbackup"))); });
     },
     YLargeResourceLibrary::DefinitionBounds.bytes},
};
} // namespace

TEST_F(OutsideFiles, APipeSocketOrDeviceUnderAFileNameNeverHoldsItsReaderAndStays)
{
    for (const Reader& reader : readers)
        for (SpecialKind kind : AllSpecialKinds)
        {
            SCOPED_TRACE(std::string(reader.name) + ", " + NameOf(kind));
            const std::string path = reader.path(*this);
            MakeSpecialFile(path, kind);
            const std::string planted = KindAt(path);
            EXPECT_TRUE(EndsWithoutWaiting([&] { reader.read(*this); }, {path}));
            EXPECT_EQ(KindAt(path), planted);
            std::filesystem::remove(path);
        }
}

namespace
{
// The message of the action's YException, or empty.
std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const YException& failure)
    {
        return failure.GetMessage().ToUtf8();
    }
    return {};
}

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file of the size that holds nothing but zero bytes (sparse, so it costs no disk).
void WriteEmptyBytes(const std::string& path, int64_t size)
{
    WriteText(path, "");
    std::filesystem::resize_file(path, uintmax_t(size));
}

// A data tree whose root has the attribute and a padding attribute of the length.
std::string PaddedTree(const char* root, const char* attribute, size_t padding)
{
    return "<" + std::string(root) + " " + attribute + " Padding=\"" + std::string(padding, 'x') + "\"/>";
}

struct Oversized
{
    const char* name;
    std::function<void(OutsideFiles&)> make;
    std::function<std::string(OutsideFiles&)> read; // the reader's exception, if it throws
    std::function<void(OutsideFiles&, const std::string& message)> expect;
};

const Oversized oversized[] = {
    {"GPU settings beyond 64 KiB",
     [](OutsideFiles&) {
         WriteText(YWindowConfiguration::GetGPUSettingsPath().ToUtf8(), PaddedTree("GPU", "FPS=\"7\"", 70000));
     },
     [](OutsideFiles&) { return MessageOf([] { YWindowConfiguration::LoadGPUSettings(); }); },
     [](OutsideFiles& f, const std::string&) {
         EXPECT_NE(YWindowConfiguration::Get(YWindowConfiguration::FPS), 7);
         EXPECT_TRUE(f.Logged("is too large")) << "not logged";
     }},
    {"plug-in configuration beyond 1 MiB",
     [](OutsideFiles& f) {
         WriteText(f.UserFile("YPluginConfiguration.xml"), PaddedTree("Configuration", "Surround=\"1\"", 1100000));
     },
     [](OutsideFiles&) { return MessageOf([] { YPluginConfiguration::ReadProcessConfiguration(); }); },
     [](OutsideFiles& f, const std::string&) {
         EXPECT_EQ(YPluginConfiguration::GetProcessOptions().Surround, 0);
         EXPECT_TRUE(f.Logged("YPluginConfiguration: The file")) << "not logged";
     }},
    {"global configuration beyond 1 MiB",
     [](OutsideFiles& f) {
         WriteText(f.module.GetModuleDataPath_File_User(YString("GlobalConfiguration.xml"), false).ToUtf8(),
                   PaddedTree("Configuration", "GUI=\"3\"", 1100000));
     },
     [](OutsideFiles& f) {
         YDataNode tree;
         YPluginConfiguration::LoadGlobalConfiguration(tree, f.module, false, YString());
         return tree.HasAttribute(YHashedString("GUI")) ? std::string("GUI read") : std::string();
     },
     [](OutsideFiles& f, const std::string& message) {
         EXPECT_EQ(message, "");
         EXPECT_TRUE(f.Logged("YPluginConfiguration: The file")) << "not logged";
     }},
    {"font cache beyond 16 MiB", [](OutsideFiles& f) { WriteEmptyBytes(f.fonts.CachePath(), 17 * MiB); },
     [](OutsideFiles&) {
         YSystemFontList::Forget();
         YSystemFontList::ReScan();
         return std::string();
     },
     [](OutsideFiles& f, const std::string&) {
         ASSERT_EQ(YSystemFontList::GetCount(), 1); // a full scan instead
         EXPECT_TRUE(f.Logged("Load font cache: The file")) << "not logged";
         EXPECT_LT(std::filesystem::file_size(f.fonts.CachePath()), uintmax_t(MiB));
     }},
    {"folder settings inflating beyond 64 KiB",
     [](OutsideFiles& f) {
         WriteText(f.Native("browsed/.dirsettings"), ZlibCompress(PaddedTree("d", "font=\"bold\"", 1000000)));
     },
     [](OutsideFiles& f) {
         YDirectorySettings settings;
         return settings.ReadFolder(Text(f.Native("browsed"))) ? std::string("read") : std::string();
     },
     [](OutsideFiles& f, const std::string& message) {
         EXPECT_EQ(message, "");
         EXPECT_TRUE(f.Logged("Load directory settings: Decompressed data exceeds the allowed size."))
             << "not logged";
     }},
    {"user folders beyond 64 KiB",
     [](OutsideFiles& f) {
         WriteText(f.Native("config/user-dirs.dirs"),
                   "XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\n" + std::string(70000, '#') + "\n");
     },
     [](OutsideFiles&) { return GetUserFolder(YUserFolder::Documents); },
     [](OutsideFiles& f, const std::string& folder) { EXPECT_EQ(folder, f.Native("home") + "/Documents"); }},
    {"preset folder file of more than 100000 presets",
     [](OutsideFiles& f) {
         std::string presets = "<tpresets>";
         for (int32_t i = 0; i <= 100000; ++i)
             presets += "<preset name=\"p\"/>";
         WriteText(f.Native("presets/t.presets"), presets + "</tpresets>");
     },
     [](OutsideFiles& f) {
         YPresetManager manager;
         manager.SetTarget(nullptr, YString("t"), nullptr, Text(f.Native("presets/t.presets")));
         manager.LoadXML();
         return std::to_string(manager.GetPresets().GetSubItemCount());
     },
     [](OutsideFiles& f, const std::string& count) {
         EXPECT_EQ(count, "0");
         EXPECT_TRUE(f.Logged("holds more than 100000 presets")) << "not logged";
     }},
    {"preset folder file beyond 64 MiB", [](OutsideFiles& f) { WriteEmptyBytes(f.Native("presets/t.presets"), 65 * MiB); },
     [](OutsideFiles& f) {
         YPresetManager manager;
         manager.SetTarget(nullptr, YString("t"), nullptr, Text(f.Native("presets/t.presets")));
         manager.LoadXML();
         return std::string();
     },
     [](OutsideFiles& f, const std::string&) { EXPECT_TRUE(f.Logged("is too large")) << "not logged"; }},
    {"envelope points beyond what an envelope keeps",
     [](OutsideFiles& f) {
         std::string lines;
         for (int32_t i = 0; i <= YEnvelope::MaxStoredPoints; ++i)
             lines += "0.5;0.5\n";
         WriteText(f.Native("points.csv"), lines);
     },
     [](OutsideFiles& f) {
         f.graph.SetEnvelope(&f.envelope, false);
         return MessageOf([&] { YEnvelopeCsv::Import(f.graph, Text(f.Native("points.csv")), true); });
     },
     [](OutsideFiles& f, const std::string& message) {
         EXPECT_EQ(message, "The file holds more than 16384 points, more than an envelope can keep. No point has "
                            "been imported.");
         EXPECT_EQ(f.envelope.GetPointCount(), 0);
     }},
    {"envelope points in an endless line",
     [](OutsideFiles& f) { WriteText(f.Native("points.csv"), "0.5;0." + std::string(200000, '5')); },
     [](OutsideFiles& f) {
         f.graph.SetEnvelope(&f.envelope, false);
         return MessageOf([&] { YEnvelopeCsv::Import(f.graph, Text(f.Native("points.csv")), true); });
     },
     [](OutsideFiles& f, const std::string& message) {
         EXPECT_EQ(message, "The file holds a line longer than 65536 characters. It is no CSV file of points; no "
                            "point has been imported.");
         EXPECT_EQ(f.envelope.GetPointCount(), 0);
     }},
    {"font file beyond 64 MiB", [](OutsideFiles& f) { WriteEmptyBytes(f.Native("picked.ttf"), 65 * MiB); },
     [](OutsideFiles& f) {
         YFontFace face;
         return MessageOf([&] { face.LoadFile(Text(f.Native("picked.ttf"))); });
     },
     [](OutsideFiles& f, const std::string& message) {
         EXPECT_EQ(message, "The font file \"" + f.Native("picked.ttf") + "\" is too large (68157440 bytes; at most "
                            "67108864 are read).");
     }},
};
} // namespace

TEST_F(OutsideFiles, AFileLargerThanItsContentsCanNeedIsRefusedWithAMessage)
{
    for (const Oversized& row : oversized)
    {
        SCOPED_TRACE(row.name);
        YWindowConfiguration::ResetToInitialValues();
        YPluginConfiguration::ResetProcessConfigurationForTesting();
        row.make(*this);
        row.expect(*this, row.read(*this));
    }
}

namespace
{
// What a reader may cost at most: a few times its bound, and the fixed cost of its buffers
// and of what it sets up (the font library's faces, a module's globals). The data trees'
// record pools keep their blocks for the process, so a reader forked after other tests
// builds its tree partly on records held already; the allowance holds for the first, which
// takes every record anew (the plug-in preset file's XML tree of four million elements about
// 4.3 times its bound).
int64_t Allowance(int64_t bound)
{
    return 5 * bound + 4 * MiB;
}

// The failed expectations of an outcome of a reader run apart.
void ExpectWithinBound(const ChildOutcome& outcome, int64_t bound)
{
    EXPECT_TRUE(outcome.ended) << (outcome.overCap ? "over its memory" : "not ended in time");
    EXPECT_LE(outcome.peak, Allowance(bound));
    EXPECT_EQ(outcome.report, "");
}

// The text of the failed check, or empty.
std::string Check(bool holds, const std::string& what)
{
    return holds ? std::string() : what + "\n";
}
} // namespace

// A regular file that reports no size and never ends (a link to /proc/self/pagemap) under
// each reader's file name: the reader ends, reads no more than its bound, and the link
// stays as it was.
TEST_F(OutsideFiles, AFileThatReportsNoSizeAndNeverEndsIsReadNoFurtherThanItsBound)
{
    for (const Reader& reader : readers)
    {
        SCOPED_TRACE(reader.name);
        const std::string path = reader.path(*this);
        MakeEndlessFile(path);
        const ChildOutcome outcome = RunApart(
            [&] {
                reader.read(*this);
                return Check(KindAt(path) == "link", "the link was replaced");
            },
            Allowance(reader.bound));
        ExpectWithinBound(outcome, reader.bound);
        std::filesystem::remove(path);
    }
}

namespace
{
// A reader of a data tree and what shows that it took no tree from a refused file.
struct TreeReader
{
    const char* reader; // the name of its row in readers
    std::function<std::string(OutsideFiles&)> refused;
};

const Reader& ReaderNamed(const char* name)
{
    for (const Reader& reader : readers)
        if (std::string(reader.name) == name)
            return reader;
    throw std::invalid_argument(name);
}

const TreeReader treeReaders[] = {
    {"GPU settings", [](OutsideFiles& f) { return Check(f.Logged("YWindowConfiguration::LoadGPUSettings"), "not logged"); }},
    {"plug-in configuration",
     [](OutsideFiles& f) {
         return Check(f.Logged("YPluginConfiguration: "), "not logged");
     }},
    {"global configuration", [](OutsideFiles& f) { return Check(f.Logged("YPluginConfiguration: "), "not logged"); }},
    {"global configuration of the plug-in's folder",
     [](OutsideFiles& f) { return Check(f.Logged("YPluginConfiguration: "), "not logged"); }},
    {"style settings", [](OutsideFiles&) { return std::string(); }},
    {"window state", [](OutsideFiles& f) { return Check(f.Logged("YControl::LoadStateFile: "), "not logged"); }},
    {"font cache",
     [](OutsideFiles& f) {
         // A full scan instead, and a cache of its own written in place of the refused one.
         return Check(YSystemFontList::GetCount() == 1, "not scanned") +
                Check(std::filesystem::file_size(f.fonts.CachePath()) < uintmax_t(64 * KiB), "not rebuilt");
     }},
    {"folder settings",
     [](OutsideFiles& f) { return Check(f.Logged("Load directory settings: "), "not logged"); }},
    {"preset folder file",
     [](OutsideFiles& f) {
         YPresetManager manager;
         manager.SetTarget(nullptr, YString("t"), nullptr, Text(f.Native("presets/t.presets")));
         manager.LoadXML();
         return Check(manager.GetPresets().GetSubItemCount() == 0 && manager.IsFileUnread(), "loaded");
     }},
    {"plug-in preset file", [](OutsideFiles&) { return std::string(); }},
};

// The tree of a root and as many empty elements as the bytes hold (4 bytes each in XML,
// 3 in YBX), compressed: a file of some kilobytes.
std::string EmptyElements(int64_t bytes, bool ybx)
{
    const int64_t count = std::min<int64_t>((bytes - 64) / 4, 4000000);
    const std::string element = ybx ? std::string("X\0/", 3) : std::string("<a/>");
    std::string elements = element;
    while (int64_t(elements.size()) < count * int64_t(element.size()))
        elements += elements;
    elements.resize(size_t(count) * element.size());
    return ZlibCompress((ybx ? std::string("\0YBXXr\0", 7) : std::string("<r>")) + elements + (ybx ? "~" : "</r>"));
}
} // namespace

// A small compressed file of millions of empty elements, within each tree reader's byte
// bound (under it, or at most four million of them): the reader refuses it before its
// tree costs more than a few times that bound, and takes nothing of it.
TEST_F(OutsideFiles, ACompressedFileOfMillionsOfEmptyElementsCostsNoMoreThanItsBound)
{
    for (const TreeReader& row : treeReaders)
        for (bool ybx : {false, true})
        {
            const Reader& reader = ReaderNamed(row.reader);
            SCOPED_TRACE(std::string(reader.name) + (ybx ? ", YBX" : ", XML"));
            const std::string path = reader.path(*this);
            WriteText(path, EmptyElements(reader.bound, ybx));
            if (std::string(reader.name) == "font cache")
                fonts.Copy(DejaVuFiles::Get().sans, "system");
            const ChildOutcome outcome = RunApart(
                [&] {
                    reader.read(*this);
                    return row.refused(*this);
                },
                Allowance(reader.bound));
            ExpectWithinBound(outcome, reader.bound);
            std::filesystem::remove(path);
        }
}

namespace
{
// A cached outside file swapped, after it was listed, for a file that never ends: the
// reader reads it again, within its bound, and what depends on it stays usable.
struct Swapped
{
    const char* name;
    std::function<std::string(OutsideFiles&)> run; // lists, swaps, reads again; its failed checks
    int64_t bound;
};

bool Lists(const std::string& path)
{
    for (int32_t i = 0; i < YSystemFontList::GetCount(); ++i)
        if (YSystemFontList::GetEntry(i).path.ToUtf8() == path)
            return true;
    return false;
}

std::string FaceOf(const char* name)
{
    YFont font;
    font.SetFontOrFallback(YFontDescription{YString(name), false, false, true, 13, 0});
    return font.HasFace() ? font.GetFace()->faceName.ToUtf8() : std::string("none");
}

const Swapped swapped[] = {
    {"a font of the cache, between sessions",
     [](OutsideFiles& f) {
         const std::string listed = f.fonts.Copy(DejaVuFiles::Get().mono, f.fonts.Framework());
         ReScanFonts();
         std::string failed = Check(Lists(listed) && YSystemFontList::GetCount() == 1, "not listed alone");
         MakeEndlessFile(listed);
         testing::internal::CaptureStderr();
         ReScanFonts();
         const std::string said = testing::internal::GetCapturedStderr();
         // The framework's folder holds no usable face now: fontconfig's stands in.
         return failed + Check(!Lists(listed), "the swapped file still stands") +
                Check(FaceOf("DejaVu Sans Mono") == "DejaVu Sans", "no stand-in") +
                Check(said.find("\"" + listed + "\" is not used: it reports no bytes.") != std::string::npos,
                      "not said why: " + said);
     },
     16 * MiB},
    {"a listed font, before its face is loaded",
     [](OutsideFiles& f) {
         const std::string listed = f.fonts.Copy(DejaVuFiles::Get().sans, "system");
         f.fonts.Copy(DejaVuFiles::Get().mono, "system");
         ReScanFonts();
         MakeEndlessFile(listed);
         testing::internal::CaptureStderr();
         const std::string face = FaceOf("DejaVu Sans");
         const std::string said = testing::internal::GetCapturedStderr();
         return Check(face == "DejaVu Sans Mono", "no stand-in: " + face) +
                Check(said.find("\"" + listed + "\" is not used: The font file") != std::string::npos &&
                          said.find("is too large (more than 67108864 bytes are read).") != std::string::npos,
                      "not said why: " + said) +
                // Off the list: the next font that asks for it reads nothing.
                Check(FaceOf("DejaVu Sans") == "DejaVu Sans Mono" && YSystemFontList::GetCount() == 1, "still listed");
     },
     YFontFace::MaxFileSize},
    {"a preset folder file, between two loads",
     [](OutsideFiles& f) {
         const std::string path = f.Native("presets/t.presets");
         WriteText(path, "<tpresets><preset name=\"A\"/><preset name=\"B\"/></tpresets>");
         YPresetManager manager;
         manager.SetTarget(nullptr, YString("t"), nullptr, Text(path));
         manager.LoadXML();
         std::string failed = Check(manager.GetPresets().GetSubItemCount() == 2, "not loaded");
         MakeEndlessFile(path);
         manager.LoadXML();
         failed += Check(manager.IsFileUnread() && manager.GetPresets().GetSubItemCount() == 0, "not refused");
         // The save moves the link aside unread and writes a file of its own.
         manager.SaveXML();
         return failed + Check(KindAt(path + ".unreadable") == "link" && KindAt(path) == "file", "not set aside");
     },
     YPresetManager::MaxFileSize},
};
} // namespace

TEST_F(OutsideFiles, ACachedFileSwappedAfterItWasListedIsReadAgainWithinItsBound)
{
    for (const Swapped& row : swapped)
    {
        SCOPED_TRACE(row.name);
        const ChildOutcome outcome = RunApart([&] { return row.run(*this); }, Allowance(row.bound));
        ExpectWithinBound(outcome, row.bound);
    }
}
