#pragma once

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YVariant.h"
#include "gui/YControl.h"
#include "toolwindows/YHelpPageExporter.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// The whole file as bytes.
inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The image files the page links as "images/<file>": each is expected to exist in the
// page's folder and to be linked once.
inline std::set<std::string> LinkedImages(const std::string& page, const std::string& folder)
{
    std::set<std::string> linked;
    const std::regex source("src=\"images/([^\"]*)\"");
    for (auto match = std::sregex_iterator(page.begin(), page.end(), source); match != std::sregex_iterator(); ++match)
    {
        const std::string file = (*match)[1].str();
        EXPECT_TRUE(linked.insert(file).second) << file << " linked twice";
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/images/" + file)) << file;
    }
    return linked;
}

// How often the part occurs in the text, not overlapping.
inline int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A control of fixed size at a place in its parent, with a help text, a look (1: an item
// that holds nothing) and, when named, a control type for the catalogue. It notes the
// heading level its exporter had when it was asked for its help, and its ExportHelp calls.
class HelpProbe : public YControl
{
public:
    HelpProbe(YControl* parent, const char* identifier) : YControl(parent, YString(identifier)) {}

    void StoreHelpInfo(YDataNode& node) override
    {
        YControl::StoreHelpInfo(node);
        if (!typeName.empty())
        {
            SetHelpName(node, YString::FromUtf8(typeName.c_str()));
            SetHelpPurpose(node, YString("Turns a <value>value</value>."));
            AddHelpItem(node, YString("Drag it up & down."));
            AddHelpItem(node, YString("Double click resets it."));
        }
        if (exporter)
            levelSeen = exporter->GetHeadingLevel();
    }
    void ExportHelp(YHelpExporter& /*asking*/) override { ++exportHelpCalls; }

    std::string typeName;
    const YHelpPageExporter* exporter = nullptr;
    int32_t levelSeen = -1;
    int32_t exportHelpCalls = 0;
};

// The in-memory window layer with a shown 300 x 200 window "Main" in the control tests'
// style, an exporter writing into memory and an images folder of the test's own.
struct HelpExportTest : WindowLifeTest
{
    HelpExportTest()
    {
        window->SetStyle(&style);
        window->SetControlType(2);
        window->ShowWindow();
    }

    HelpProbe& Probe(YControl& parent, const char* identifier, YRect place, const char* help, int32_t look = 1)
    {
        auto* probe = new HelpProbe(&parent, identifier);
        probe->SetPosition(place.left, place.top);
        probe->SetFixedSize(place.GetWidth(), place.GetHeight());
        probe->SetControlType(look);
        probe->SetHelp(YString::FromUtf8(help));
        return *probe;
    }
    std::string Written()
    {
        return std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    }

    ControlTestStyle style;
    std::unique_ptr<YControl> window = MakeWindow(nullptr, YString("Main"));
    TemporaryFolder folder;
    YMemoryStream stream;
    YHelpPageExporter exporter{stream, folder.Path()};
};
