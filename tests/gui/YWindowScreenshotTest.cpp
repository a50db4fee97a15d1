#include "gui/YControl.h"

#include "data/YFile.h"
#include "data/YModule.h"
#include "graphics/YBitmap.h"
#include "gui/YHelpExporter.h"
#include "gui/YWindowsModule.h"

#include "WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// A window of the module "Brisendal Echo", shown, with its screenshots folder emptied
// before and after.
struct WindowScreenshot : WindowLifeTest
{
    WindowScreenshot()
    {
        module.SetName(YString("Brisendal Echo"));
        module.InitializeGUI(nullptr, new CountedStyle(), nullptr);
        echo = new YControl(module.GetDesktopControl(), YString("EchoWindow"));
        echo->SetPosition(40, 30);
        echo->SetFixedSize(120, 80);
        echo->CreateWindow(nullptr, YString("Echo"), true, YPoint{}, 0, 0, false);
        echo->ShowWindow();
        Empty();
    }
    ~WindowScreenshot() override
    {
        Empty();
        module.CloseYWindows();
    }
    void Empty() const
    {
        if (YFile::Exists(root))
            YFile::DeleteTree(root);
    }
    YString File(const char* name) const { return YFile::JoinPath(folder, YString(name)); }

    YWindowsModule module;
    YControl* echo = nullptr; // the module's
    const YString root = YModule::GetDataPath_File_User(YString("SCREENSHOTS"), false);
    const YString folder = YFile::JoinPath(root, YString("Echo"));
};
} // namespace

// The product's name without its vendor names the folder and the files; the numbers
// count up from 00, and each file is the window's picture.
TEST_F(WindowScreenshot, TheProductNamesTheNumberedFiles)
{
    YControl::SaveWindowScreenshot(*echo);
    YControl::SaveWindowScreenshot(*echo);
    EXPECT_TRUE(YFile::Exists(File("Echo00.png")));
    EXPECT_TRUE(YFile::Exists(File("Echo01.png")));
    EXPECT_FALSE(YFile::Exists(File("Echo02.png")));
    YBitmap saved;
    saved.LoadPNGFile(File("Echo01.png"));
    EXPECT_EQ(saved.GetWidth(), 120);
    EXPECT_EQ(saved.GetHeight(), 80);
    EXPECT_TRUE(messages.GetTexts().empty());
}

// With the hundred names taken the user is told and no earlier screenshot is replaced.
TEST_F(WindowScreenshot, AFullFolderIsReportedAndNothingIsOverwritten)
{
    YFile::CreatePath(folder);
    for (int number = 0; number < 100; ++number)
    {
        const std::string name = "Echo" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".png";
        std::ofstream(YFile::GetSystemPath(File(name.c_str()))) << "kept";
    }
    YControl::SaveWindowScreenshot(*echo);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_NE(messages.GetTexts()[0].find("are taken"), std::string::npos) << messages.GetTexts()[0];
    std::ifstream last(YFile::GetSystemPath(File("Echo99.png")));
    std::string contents;
    last >> contents;
    EXPECT_EQ(contents, "kept");
}

// A failing screenshot reaches the user as an error box and the busy cursor ends.
TEST_F(WindowScreenshot, AFailureIsShownAndTheBusyCursorEnds)
{
    system->fails = true;
    YControl::SaveWindowScreenshot(*echo);
    EXPECT_EQ(messages.GetTexts(), (std::vector<std::string>{"No picture."}));
    EXPECT_EQ(windows->GetCursorOverride(), -1);
    EXPECT_FALSE(YFile::Exists(File("Echo00.png")));
}

namespace
{
// A control that counts its paints.
class PaintCounter : public YControl
{
public:
    using YControl::YControl;
    bool Paint(YDrawer& /*drawer*/) override
    {
        ++paints;
        return false;
    }
    int32_t paints = 0;
};
} // namespace

// While a help export runs, a paint request of a window with nothing invalid repaints all
// of it; otherwise only the requested area is painted.
TEST_F(WindowLifeTest, DuringAHelpExportAPaintRequestRepaintsTheWholeWindow)
{
    auto window = MakeWindow(nullptr, YString("W"));
    auto* corner = new PaintCounter(window.get(), YString("corner"));
    corner->SetPosition(200, 150);
    corner->SetFixedSize(40, 30);
    window->ShowWindow();
    YBitmap current;
    window->TakeScreenshot(current); // paints everything once and leaves nothing invalid
    const int32_t before = corner->paints;

    system->Paint(window.get(), YRect{0, 0, 9, 9});
    EXPECT_EQ(corner->paints, before) << "outside the requested area";
    YHelpExporter::ExportMode = 1;
    system->Paint(window.get(), YRect{0, 0, 9, 9});
    YHelpExporter::ExportMode = 0;
    EXPECT_EQ(corner->paints, before + 1);
}
