// Every reader of files that lie where others can put files (the data folders, beside the
// plug-in's library, the font folders, a folder being browsed, a file the user picks): a
// named pipe, socket or device under the file's name never holds the reader, nothing
// replaces it, and a file larger than its contents can need is refused with a message
// (logged where the reader falls back to its defaults) instead of being read whole.

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YEnvelope.h"
#include "data/YGlobals.h"
#include "data/YModule.h"
#include "dialogs/YDirectorySettings.h"
#include "editors/YEnvelopeCsv.h"
#include "editors/YEnvelopeGraph.h"
#include "graphics/YFontFace.h"
#include "platform/YUserFolders.h"
#include "plugin/YPluginConfiguration.h"
#include "presets/YPresetBackup.h"
#include "presets/YPresetManager.h"
#include "window/YWindowConfiguration.h"

#include "graphics/FontFixture.h"
#include "support/ImageFixtures.h"
#include "support/NonRegularFiles.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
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
    }
    void TearDown() override
    {
        YWindowConfiguration::ResetToInitialValues();
        YPluginConfiguration::ResetProcessConfigurationForTesting();
    }

    std::string Native(const std::string& relative) const { return fonts.folder.Native(relative); }
    std::string UserFile(const char* name) const { return YModule::GetDataPath_File_User(YString(name), false).ToUtf8(); }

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
};

// A reader, the file it reads and how it reads it, as the product does.
struct Reader
{
    const char* name;
    std::function<std::string(OutsideFiles&)> path;
    std::function<void(OutsideFiles&)> read;
};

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
     [](OutsideFiles&) { YWindowConfiguration::LoadGPUSettings(); }},
    {"plug-in configuration", [](OutsideFiles& f) { return f.UserFile("YPluginConfiguration.xml"); },
     [](OutsideFiles&) { YPluginConfiguration::ReadProcessConfiguration(); }},
    {"global configuration",
     [](OutsideFiles& f) {
         return f.module.GetModuleDataPath_File_User(YString("GlobalConfiguration.xml"), false).ToUtf8();
     },
     [](OutsideFiles& f) {
         YDataNode tree;
         YPluginConfiguration::LoadGlobalConfiguration(tree, f.module, false, YString());
     }},
    {"global configuration of the plug-in's folder",
     [](OutsideFiles&) { return YModule::GetDataPath_User(YString(), false).ToUtf8() + "/VARNO/GlobalConfiguration.xml"; },
     [](OutsideFiles& f) {
         YDataNode tree;
         YPluginConfiguration::LoadGlobalConfiguration(tree, f.module, true, YString("VARNO"));
     }},
    {"resource file beside the library", [](OutsideFiles& f) { return f.Native("bundle/VARNO.yrf"); },
     [](OutsideFiles& f) {
         const bool started = YGlobals::IsStarted();
         if (!started)
             YGlobals::Get().Start();
         ASSERT_EQ(YGlobals::Get().GetResourceLibrary().GetSubItemCount(), 0);
         Quietly([&] { YModule::LoadResourceFileBeside(Text(f.Native("bundle/VARNO.so"))); });
         if (!started)
             YGlobals::Get().Stop();
     }},
    {"font cache", [](OutsideFiles& f) { return f.fonts.CachePath(); },
     [](OutsideFiles&) {
         YSystemFontList::Forget();
         YSystemFontList::ReScan();
     }},
    {"font file of the system's folder", [](OutsideFiles& f) { return f.Native("system/planted.ttf"); },
     [](OutsideFiles&) {
         YSystemFontList::Forget();
         YSystemFontList::ReScan();
     }},
    {"font file of the framework's folder", [](OutsideFiles& f) { return f.Native(f.fonts.Framework() + "/planted.otf"); },
     [](OutsideFiles&) {
         YSystemFontList::Forget();
         YSystemFontList::ReScan();
     }},
    {"font file loaded by its path", [](OutsideFiles& f) { return f.Native("picked.ttf"); },
     [](OutsideFiles& f) {
         YFontFace face;
         Quietly([&] { face.LoadFile(Text(f.Native("picked.ttf"))); });
     }},
    {"folder settings", [](OutsideFiles& f) { return f.Native("browsed/.dirsettings"); },
     [](OutsideFiles& f) { YDirectorySettings().ReadFolder(Text(f.Native("browsed"))); }},
    {"user folders", [](OutsideFiles& f) { return f.Native("config/user-dirs.dirs"); },
     [](OutsideFiles&) { GetUserFolder(YUserFolder::Documents); }},
    {"preset folder file", [](OutsideFiles& f) { return f.Native("presets/t.presets"); },
     [](OutsideFiles& f) {
         YPresetManager manager;
         manager.SetTarget(nullptr, YString("t"), nullptr, Text(f.Native("presets/t.presets")));
         manager.LoadXML();
     }},
    {"envelope points", [](OutsideFiles& f) { return f.Native("points.csv"); },
     [](OutsideFiles& f) {
         f.graph.SetEnvelope(&f.envelope, false);
         Quietly([&] { YEnvelopeCsv::Import(f.graph, Text(f.Native("points.csv")), true); });
     }},
    {"preset backup", [](OutsideFiles& f) { return f.Native("picked.presetbackup"); },
     [](OutsideFiles& f) {
         Quietly([&] { YPresetBackup::Restore(Text(f.Native("restored")), Text(f.Native("picked.presetbackup"))); });
     }},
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

constexpr int64_t MiB = 1024 * 1024;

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
