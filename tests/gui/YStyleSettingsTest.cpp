#include "StyleSettingsSupport.h"
#include "WindowManagerTestSupport.h"
#include "core/YException.h"
#include "data/YGlobals.h"
#include "data/YMemoryStream.h"
#include "data/YResourceLibrary.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Text(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(key), YString()).ToUtf8();
}

std::vector<uint8_t> Bytes(YMemoryStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

// The built-in style description: a resource library whose tree names the style, gives a
// main colour and lists its fonts.
std::vector<uint8_t> BuiltInDescription()
{
    YResourceLibrary description;
    description.SetName(YString("ystyle"));
    SetTexts(description, {{"Name", "Built-in"}, {"MainColor0", "5F5F5FFF"}});
    description.AddSubItem(YString("Fonts"));
    YMemoryStream out;
    description.Save(out);
    return Bytes(out);
}

// Puts a resource "ystyle" with the bytes into the framework's resource library for the
// object's life.
class BuiltInStyle
{
public:
    explicit BuiltInStyle(const std::vector<uint8_t>& content)
    {
        YResourceLibrary library;
        YDataNode* element = library.AddSubItem(YString("resources"))->AddSubItem(YString("resource"));
        element->SetAttribute(YHashedString("id"), YVariant(YString("ystyle")));
        element->SetAttribute(YHashedString("offset"), YVariant(int32_t(0)));
        element->SetAttribute(YHashedString("size"), YVariant(int32_t(content.size())));
        library.SetData(content.data(), int64_t(content.size()));
        YMemoryStream image;
        library.Save(image);
        image.Seek(0, YStream::FromStart);
        YGlobals::Get().GetResourceLibrary().Clear();
        YGlobals::Get().GetResourceLibrary().Load(image);
    }
    ~BuiltInStyle() { YGlobals::Get().GetResourceLibrary().Clear(); }
    BuiltInStyle(const BuiltInStyle&) = delete;
    BuiltInStyle& operator=(const BuiltInStyle&) = delete;
};

// A GUI module of the product "Product" in data folders of the test's own, its styles made
// by the settings style factory.
class StyleSettings : public testing::Test
{
protected:
    StyleSettings()
    {
        module.SetFolderName(YString("Product"));
        SetTexts(description, {{"MainColor0", "00497FFF"}});
        description.AddSubItem(YString("Extra"));
    }

    // Initialises the GUI with a style loaded from the settings.
    void InitializeWithStyle(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        YDataNode settings(YString("Given"));
        SetTexts(settings, texts);
        auto* style = new SettingsStyle();
        style->ApplySettings(settings);
        module.InitializeGUI(nullptr, style, nullptr);
    }
    SettingsStyle& Style() const { return *static_cast<SettingsStyle*>(module.GetStyle()); }
    YString CommonPath() const { return module.GetStyleSettingsPath(false); }
    YString ProductPath() const { return module.GetStyleSettingsPath(true); }

    GPUSettingsFolder folder;
    SettingsStyleFactory factory;
    StyleScript& script = factory.script;
    YWindowsModule module;
    YDataNode description{YString("plugin")};
};
} // namespace

// Both files lie in the user data folder: the common one directly, the product's in the
// folder named after the module.
TEST_F(StyleSettings, TheFilesLieInTheUserDataFolder)
{
    const std::filesystem::path common(CommonPath().ToUtf8());
    const std::filesystem::path product(ProductPath().ToUtf8());
    EXPECT_EQ(common.filename(), "StyleSettingsV13.cfg");
    EXPECT_EQ(product.filename(), "StyleSettingsV13.cfg");
    EXPECT_EQ(product.parent_path(), common.parent_path() / "Product");
    EXPECT_EQ(common.parent_path(), std::filesystem::path(YModule::GetDataPath_User(YString(), false).ToUtf8()));
    EXPECT_FALSE(std::filesystem::exists(product.parent_path())) << "the product's folder is not made";
}

// Which file is read, what the answer and the origin are, and whether it throws.
TEST_F(StyleSettings, LoadStyleSettingsReadsTheProductsOrTheCommonFile)
{
    const struct
    {
        const char* name;
        bool perProduct;
        const char* common;  // the file's contents, null: no file
        const char* product; // likewise
        bool throws;
        bool answer;
        int32_t origin;
        const char* style; // the "Style" read
    } cases[] = {
        {"product's own", true, "<S Style=\"Common\"/>", "<S Style=\"Own\"/>", false, false, 1, "Own"},
        {"common stands in", true, "<S Style=\"Common\"/>", nullptr, false, true, 0, "Common"},
        {"common only", false, "<S Style=\"Common\"/>", "<S Style=\"Own\"/>", false, false, 0, "Common"},
        {"no common file", false, nullptr, "<S Style=\"Own\"/>", true, false, 1, ""},
        {"neither file", true, nullptr, nullptr, true, false, 1, ""},
        {"unreadable common file", false, "\x1F\x8B garbage <", nullptr, true, false, 1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(CommonPath().ToUtf8());
        std::filesystem::remove(ProductPath().ToUtf8());
        // Origin 1 beforehand, so that a failure shows it keeps it.
        WriteTextFile(ProductPath(), "<S/>");
        module.SetPerProductStyleSettings(true);
        YDataNode scratch;
        ASSERT_FALSE(module.LoadStyleSettings(scratch));
        ASSERT_EQ(module.GetStyleSettingsOrigin(), 1);
        std::filesystem::remove(ProductPath().ToUtf8());

        if (c.common)
            WriteTextFile(CommonPath(), c.common);
        if (c.product)
            WriteTextFile(ProductPath(), c.product);
        module.SetPerProductStyleSettings(c.perProduct);
        YDataNode settings;
        if (c.throws)
        {
            EXPECT_THROW(module.LoadStyleSettings(settings), YException);
        }
        else
        {
            EXPECT_EQ(module.LoadStyleSettings(settings), c.answer);
        }
        EXPECT_EQ(module.GetStyleSettingsOrigin(), c.origin);
        EXPECT_EQ(Text(settings, "Style"), c.style);
    }
}

// Place -1 follows the per-product flag, 0 and 1 name the file; the file holds the style's
// settings under "StyleConfiguration".
TEST_F(StyleSettings, SaveStyleSettingsWritesTheFileThePlaceNames)
{
    InitializeWithStyle({{"Style", "Dark"}, {"Resize", "1.2"}});
    std::filesystem::create_directories(std::filesystem::path(ProductPath().ToUtf8()).parent_path());
    const struct
    {
        int32_t place;
        bool perProduct;
        bool toProduct;
    } cases[] = {{-1, false, false}, {-1, true, true}, {0, true, false}, {1, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "place " << c.place << ", per product " << c.perProduct);
        std::filesystem::remove(CommonPath().ToUtf8());
        std::filesystem::remove(ProductPath().ToUtf8());
        module.SetPerProductStyleSettings(c.perProduct);
        module.SaveStyleSettings(c.place);
        YDataNode written;
        ReadSettingsFile(c.toProduct ? ProductPath() : CommonPath(), written);
        EXPECT_EQ(written.GetName().ToUtf8(), "StyleConfiguration");
        EXPECT_EQ(Text(written, "Style"), "Dark");
        EXPECT_EQ(Text(written, "Resize"), "1.2");
        EXPECT_FALSE(std::filesystem::exists((c.toProduct ? CommonPath() : ProductPath()).ToUtf8()));
    }
}

// The file layer's failure goes to the caller: the product's folder is never made here.
TEST_F(StyleSettings, SavingIntoAMissingFolderThrows)
{
    InitializeWithStyle({{"Style", "Dark"}});
    EXPECT_THROW(module.SaveStyleSettings(1), YException);
    EXPECT_FALSE(std::filesystem::exists(ProductPath().ToUtf8()));
}

// The settings the module hands out are its style's, with those applied to the module over
// them.
TEST_F(StyleSettings, GetStyleSettingsNamesTheNodeAndTakesTheStyles)
{
    InitializeWithStyle({{"Style", "Dark"}, {"MainColor0", "111111FF"}});
    YDataNode applied;
    SetTexts(applied, {{"MainColor0", "222222FF"}});
    module.ApplyStyleSettings(applied);
    YDataNode settings(YString("Old"));
    SetTexts(settings, {{"Stale", "1"}});
    module.GetStyleSettings(settings);
    EXPECT_EQ(settings.GetName().ToUtf8(), "StyleConfiguration");
    EXPECT_EQ(settings.GetAttributeCount(), 2);
    EXPECT_EQ(Text(settings, "Style"), "Dark");
    EXPECT_EQ(Text(settings, "MainColor0"), "222222FF");
}

// The built-in description makes the style, the product's description merged into its
// tree; the settings file is not read on this way.
TEST_F(StyleSettings, CreateStyleTakesTheBuiltInDescriptionWithTheProductsColours)
{
    const BuiltInStyle builtIn(BuiltInDescription());
    WriteTextFile(CommonPath(), "<S Resize=\"2\"/>");
    WriteTextFile(ProductPath(), "<S Resize=\"2\"/>");
    module.InitializeGUI(&description, nullptr, nullptr);

    ASSERT_NE(module.GetStyle(), nullptr);
    EXPECT_EQ(module.GetWindows().GetStyleReferenceCount(module.GetStyle()), 1);
    EXPECT_EQ(module.GetStyle()->GetModule(), &module);
    const YResourceLibrary* tree = module.GetStyle()->GetResourceLibrary();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Text(*tree, "Name"), "Built-in");
    EXPECT_EQ(Text(*tree, "MainColor0"), "00497FFF");
    EXPECT_NE(tree->FindSubItem(YString("Fonts")), nullptr);
    EXPECT_NE(tree->FindSubItem(YString("Extra")), nullptr);
    EXPECT_EQ(script.resourceLoads, 1);
    EXPECT_TRUE(script.loads.empty());
    EXPECT_EQ(module.GetStyleSettingsOrigin(), 0);
}

// Without a usable built-in description the style comes from the settings file (with the
// product's description merged in when the common file stood in for the product's), and
// without a readable file from the description alone.
TEST_F(StyleSettings, CreateStyleFallsBackToTheSettingsFile)
{
    const struct
    {
        const char* name;
        const char* builtIn; // the resource's bytes, null: no resource
        bool perProduct;
        const char* common;  // the file's contents, null: no file
        const char* product; // likewise
        int32_t origin;
        const char* style;      // the "Style" the style loaded
        const char* mainColour; // its "MainColor0"
        bool saveUnreadAfter;
    } cases[] = {
        {"common stands in", nullptr, true, "<S Style=\"Dark\"/>", nullptr, 0, "Dark", "00497FFF", false},
        {"broken built-in", "not a library", true, "<S Style=\"Dark\"/>", nullptr, 0, "Dark", "00497FFF", false},
        {"product's own", nullptr, true, "<S Style=\"Dark\"/>", "<S Style=\"Own\"/>", 1, "Own", "", false},
        {"common only", nullptr, false, "<S Style=\"Dark\" MainColor0=\"123456FF\"/>", nullptr, 0, "Dark",
         "123456FF", false},
        {"no file", nullptr, true, nullptr, nullptr, -1, "", "00497FFF", true},
        {"unreadable file", nullptr, false, "<S", nullptr, -1, "", "00497FFF", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const YString common = CommonPath();
        const YString product = ProductPath();
        std::filesystem::remove(common.ToUtf8());
        std::filesystem::remove(product.ToUtf8());
        if (c.common)
            WriteTextFile(common, c.common);
        if (c.product)
            WriteTextFile(product, c.product);
        std::unique_ptr<BuiltInStyle> builtIn;
        if (c.builtIn)
            builtIn = std::make_unique<BuiltInStyle>(std::vector<uint8_t>(c.builtIn, c.builtIn + strlen(c.builtIn)));
        script.loads.clear();
        module.SetPerProductStyleSettings(c.perProduct);
        module.SetSaveUnreadStyleSettings(true);

        module.CreateStyle(&description);
        ASSERT_NE(module.GetStyle(), nullptr);
        EXPECT_EQ(module.GetWindows().GetStyleCount(), 1);
        EXPECT_EQ(module.GetStyleSettingsOrigin(), c.origin);
        EXPECT_EQ(script.loads.size(), 1u);
        EXPECT_EQ(Style().Setting("Style"), c.style);
        EXPECT_EQ(Style().Setting("MainColor0"), c.mainColour);
        EXPECT_EQ(Style().GetResourceLibrary(), nullptr);
        EXPECT_EQ(module.SavesUnreadStyleSettings(), c.saveUnreadAfter);
        module.CloseYWindows();
        EXPECT_EQ(script.deleted, script.made);
    }
}

// With the save-unread flag set, settings that could not be read are written at once.
TEST_F(StyleSettings, UnreadSettingsAreWrittenWhenTheModuleAsks)
{
    module.SetPerProductStyleSettings(false);
    module.SetSaveUnreadStyleSettings(true);
    module.InitializeGUI(&description, nullptr, nullptr);
    EXPECT_EQ(module.GetStyleSettingsOrigin(), -1);
    YDataNode written;
    ReadSettingsFile(CommonPath(), written);
    EXPECT_EQ(written.GetName().ToUtf8(), "StyleConfiguration");
    EXPECT_EQ(Text(written, "MainColor0"), "00497FFF");
}

// A style that fails on every way leaves the module without style, every made style
// deleted, and its exception goes to the caller.
TEST_F(StyleSettings, AStyleFailingEverywhereLeavesNoStyle)
{
    const BuiltInStyle builtIn(BuiltInDescription());
    WriteTextFile(CommonPath(), "<S Style=\"Dark\"/>");
    module.SetPerProductStyleSettings(false);
    script.resourcesFail = true;
    try
    {
        module.CreateStyle(&description);
        FAIL() << "made a style";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "The style's fonts are missing.");
    }
    EXPECT_EQ(module.GetStyle(), nullptr);
    EXPECT_EQ(module.GetWindows().GetStyleCount(), 0);
    EXPECT_EQ(script.made, 3);
    EXPECT_EQ(script.deleted, 3);
    EXPECT_EQ(module.GetStyleSettingsOrigin(), -1);
}
