#pragma once

#include "data/YDataPaths.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YSystemFontList.h"
#include "support/FileTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The installed file of a fontconfig pattern ("DejaVu Sans:style=Book"), found with the
// machine's own configuration before any test replaces it; empty when there is none. A
// cache that fontconfig writes meanwhile goes to a scratch folder, not the user's home.
inline std::string InstalledFontFile(const char* pattern)
{
    static TemporaryFolder scratch;
    EnvironmentOverride cacheHome("XDG_CACHE_HOME", scratch.Native());
    EnvironmentOverride home("HOME", scratch.Native());
    std::string file, family;
    YSystemFontList::MatchInstalledFont(pattern, file, family);
    return file;
}

// The DejaVu files of fonts-dejavu-core that the font tests copy.
struct DejaVuFiles
{
    std::string sans, sansBold, mono;

    static const DejaVuFiles& Get()
    {
        static const DejaVuFiles files{InstalledFontFile("DejaVu Sans:style=Book"),
                                       InstalledFontFile("DejaVu Sans:style=Bold"),
                                       InstalledFontFile("DejaVu Sans Mono:style=Book")};
        return files;
    }
};

// Font folders of a test's own: a data root for the framework's folders and the font
// cache, and a fontconfig configuration (FONTCONFIG_FILE) that names one folder of the
// temporary tree as the system's fonts. The font library runs while the fixture lives.
class FontFolders
{
public:
    FontFolders()
    {
        DejaVuFiles::Get();
        folder.MakeFolder("system");
        folder.WriteFile("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + folder.Native("system") +
                                           "</dir><cachedir>" + folder.Native("fccache") + "</cachedir></fontconfig>\n");
        overrides.push_back(std::make_unique<EnvironmentOverride>("FONTCONFIG_FILE", folder.Native("fonts.conf")));
        overrides.push_back(std::make_unique<EnvironmentOverride>("XDG_DATA_HOME", folder.Native("user")));
        overrides.push_back(std::make_unique<EnvironmentOverride>("YLIB_COMMON_DATA_HOME", folder.Native("common")));
        overrides.push_back(std::make_unique<EnvironmentOverride>("HOME", folder.Native("home")));
        SetDataVendorName(YString::Literal("FontTests"));
        ForgetSpecialFolders();
        StartFontLibrary();
        // An earlier test of the program may have kept the library running with the
        // files of its own folders listed: the next use scans this test's folders.
        YSystemFontList::Forget();
    }
    ~FontFolders()
    {
        StopFontLibrary();
        ForgetSpecialFolders();
    }

    // Copies an installed font file into a folder of the tree ("system", or the
    // framework's "Fonts" folder with Framework()); returns the copy's path.
    std::string Copy(const std::string& source, const std::string& relativeFolder, const std::string& name = "")
    {
        folder.MakeFolder(relativeFolder);
        const std::string target =
            folder.Native(relativeFolder) + "/" + (name.empty() ? std::filesystem::path(source).filename().string() : name);
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
        return target;
    }
    std::string Framework() const { return "common/FontTests/Fonts"; }
    std::string CachePath() const { return folder.Native("user/FontTests/SystemFonts11all.cache"); }

    TemporaryFolder folder;

private:
    std::vector<std::unique_ptr<EnvironmentOverride>> overrides;
};
