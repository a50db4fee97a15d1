/*
 * Redirects HOME and XDG_CONFIG_HOME to a temporary folder and checks which paths GetUserFolder
 * returns with and without a user-dirs.dirs file there.
 */
#include "platform/YUserFolders.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

TEST(YUserFolders, ReadFromUserDirsWithFallbacks)
{
    TemporaryFolder home;
    // Documents has a trailing slash, which the result drops, and Music lies outside the home
    // folder. Desktop, Downloads and Pictures have no entry and so expect their default names.
    home.WriteFile("cfg/user-dirs.dirs", "# comment\n"
                                         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n"
                                         "XDG_MUSIC_DIR=\"/srv/music\"\n"
                                         "XDG_VIDEOS_DIR=\"relative\"\n");
    EnvironmentOverride homeOverride("HOME", home.Native());
    EnvironmentOverride configOverride("XDG_CONFIG_HOME", home.Native("cfg"));

    EXPECT_EQ(GetUserFolder(YUserFolder::Home), home.Native());
    EXPECT_EQ(GetUserFolder(YUserFolder::Documents), home.Native("Dokumente"));
    EXPECT_EQ(GetUserFolder(YUserFolder::Music), "/srv/music");
    EXPECT_EQ(GetUserFolder(YUserFolder::Videos), home.Native("Videos")); // not absolute: the fallback
    EXPECT_EQ(GetUserFolder(YUserFolder::Desktop), home.Native("Desktop"));
    EXPECT_EQ(GetUserFolder(YUserFolder::Downloads), home.Native("Downloads"));
    EXPECT_EQ(GetUserFolder(YUserFolder::Pictures), home.Native("Pictures"));
}

TEST(YUserFolders, MissingConfigurationGivesTheUsualNames)
{
    TemporaryFolder home;
    EnvironmentOverride homeOverride("HOME", home.Native());
    // The test creates no folder of this name, so there is no file to read.
    EnvironmentOverride configOverride("XDG_CONFIG_HOME", home.Native("none"));
    EXPECT_EQ(GetUserFolder(YUserFolder::Documents), home.Native("Documents"));
}
