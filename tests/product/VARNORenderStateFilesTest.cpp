// The render tool's --state with the files a VARNO user has: a preset file as the preset
// browser saves it and a settings file as Ctrl-click on COPY saves it (both written here by
// the plug-in's own code) render with what they hold, as the editor loads them; a file of
// any other kind stops the tool with a message that names it and what was expected.

#include "ToolEnvironment.h"
#include "VARNOTestInstance.h"

#include "data/YDataNode.h"
#include "plugin/YPluginPresetFiles.h"
#include "support/FileTestSupport.h"
#include "support/SpawnedProcess.h"
#include "support/WavFileBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef YLIB_VARNO_RENDER
namespace
{
constexpr int RenderMilliseconds = 120000;

// A mono 16-bit WAV file of a tenth of a second of a quiet 110 Hz square wave.
std::string ShortWAV()
{
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < 4800; ++i)
        samples.push_back(int16_t((i / 218) % 2 ? 3000 : -3000));
    return Pcm16WavFile(samples, 48000);
}

struct Rendered
{
    int Exit;
    std::string Output;
};

Rendered Render(const TemporaryFolder& folder, const std::vector<std::string>& options)
{
    std::vector<std::string> command = {YLIB_VARNO_RENDER, YLIB_VARNO_BUNDLE, folder.Native("in.wav"),
                                        folder.Native("out.wav")};
    command.insert(command.end(), options.begin(), options.end());
    SpawnedProcess process(command, ToolEnvironment(folder));
    if (!process.IsStarted())
        return {-1, "not started"};
    const int exit = process.WaitForExit(RenderMilliseconds);
    return {exit, process.GetOutput()};
}
} // namespace

TEST(VARNORenderStateFiles, PresetAndSettingsFilesRenderWithWhatTheyHold)
{
    TemporaryFolder folder;
    folder.WriteFile("in.wav", ShortWAV());
    const Rendered plain = Render(folder, {});
    ASSERT_EQ(plain.Exit, 0) << plain.Output;
    ASSERT_NE(plain.Output.find("Mode = Recording mode;"), std::string::npos) << plain.Output;

    // GUITAR and MIX, saved as the preset browser and the COPY button save them.
    auto plugin = MakeVARNO();
    plugin->GetPresetFiles()->DocumentsFolder = folder.Path("Documents");
    plugin->GetPresetFiles()->CommonDocumentsFolder = folder.Path("Common");
    SelectBank(*plugin, Multi(*plugin, "Instrument Selector"), 1.0);
    SelectBank(*plugin, Multi(*plugin, "Mode"), 1.0);
    plugin->SavePresetFile(YString(), YString::Literal("Guitar mix"), YString());
    YDataNode settings(YString::Literal("settings"));
    plugin->StorePresetNode(settings, YString());
    folder.WriteFile("guitar-mix.settings", settings.SaveToText().ToUtf8() + "\n");
    const std::string preset = plugin->GetPresetFilePath(YString(), YString::Literal("Guitar mix"), YString()).ToUtf8();

    for (const std::string& file : {preset, folder.Native("guitar-mix.settings")})
    {
        SCOPED_TRACE(file);
        const Rendered rendered = Render(folder, {"--state", file});
        EXPECT_EQ(rendered.Exit, 0) << rendered.Output;
        EXPECT_NE(rendered.Output.find("Instrument Selector = Guitar DI repair;"), std::string::npos)
            << rendered.Output;
        EXPECT_NE(rendered.Output.find("Mode = Mixing mode (Adds latency);"), std::string::npos) << rendered.Output;
    }

    // Files of other kinds: a WAV file, XML of another root, a missing file.
    folder.WriteFile("other.xml", "<chain><module name=\"x\"/></chain>\n");
    for (const std::string& file : {folder.Native("in.wav"), folder.Native("other.xml"), folder.Native("missing")})
    {
        SCOPED_TRACE(file);
        const Rendered rendered = Render(folder, {"--state", file});
        EXPECT_NE(rendered.Exit, 0) << rendered.Output;
        EXPECT_NE(rendered.Output.find(file + " is not a VARNO preset file (*.preset), settings file"),
                  std::string::npos)
            << rendered.Output;
        EXPECT_EQ(rendered.Output.find("settings: "), std::string::npos) << "nothing rendered";
    }
}
#endif
