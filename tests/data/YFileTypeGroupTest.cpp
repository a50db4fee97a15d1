/*
 * Checks which file names a group of extension filters accepts. A YFileTypeGroup holds filters,
 * each with its list of extensions, and one filter that agrees is enough to accept a name.
 * CheckGroup runs a table of names against a group, and the last test covers who owns the filters
 * in a YFileFilterList.
 */
#include "data/YFileTypeGroup.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct AcceptCase
{
    const char* name;
    bool accepted;
};

void CheckGroup(const YFileTypeGroup& group, const std::vector<AcceptCase>& cases)
{
    for (const AcceptCase& c : cases)
        EXPECT_EQ(group.Accept(YString::FromUtf8(c.name)), c.accepted) << c.name;
}
} // namespace

TEST(YFileTypeGroup, ProcessWideGroups)
{
    // Case is ignored, and only the last part of the path counts: "/x.wav/readme" has its dot in a
    // folder name and so has no extension.
    CheckGroup(YFileTypeGroup::AudioFiles(), {{"take.WAV", true},
                                              {"loop.Flac", true},
                                              {"/x/sample.yaf", true},
                                              {"a.AIFF", true},
                                              {"song.ogg", false},
                                              {"nodot", false},
                                              {"/x.wav/readme", false}});
    CheckGroup(YFileTypeGroup::ImageFiles(), {{"/x/logo.png", true}, {"/x.png/readme", false}, {"a.YIMG", true}});
    CheckGroup(YFileTypeGroup::TextFiles(), {{"manual.pdf", true}, {"notes.TXT", true}, {"a.png", false}});
    CheckGroup(YFileTypeGroup::NeuralAmpFiles(), {{"amp.nam", true}, {"amp.wav", false}});
    EXPECT_EQ(YFileTypeGroup::AudioFiles().GetFilters().GetCount(), 1);
    EXPECT_EQ(YFileTypeGroup::AudioFiles().GetFilters()[0]->GetName(), "Audio files");
}

TEST(YFileTypeGroup, FiltersSplitAndSortTheirExtensions)
{
    // The empty piece between the two semicolons is dropped, so this text gives three extensions,
    // which come back sorted.
    const YFileFilter filter(YString("Sound"), YString("wav;AIFF;;mp3"));
    ASSERT_EQ(filter.GetExtensions().GetCount(), 3);
    EXPECT_EQ(filter.GetExtensions()[0], "AIFF");
    EXPECT_EQ(filter.GetExtensions()[1], "mp3");
    EXPECT_EQ(filter.GetExtensions()[2], "wav");
    EXPECT_TRUE(filter.AcceptsExtension(YString("aiff")));
    EXPECT_FALSE(filter.AcceptsExtension(YString()));
    // A filter without extensions accepts a name that has none, which the filter above refuses.
    EXPECT_TRUE(YFileFilter(YString("All"), YString()).AcceptsExtension(YString()));
}

TEST(YFileTypeGroup, EmptyListsAcceptEverythingEmptyGroupsNothing)
{
    // Without filters nothing can agree, so the group refuses every name here.
    YFileTypeGroup empty;
    CheckGroup(empty, {{"a.wav", false}, {"nodot", false}});

    YFileTypeGroup group;
    group.AddFilter(YString("PNG files"), YString("png"));
    CheckGroup(group, {{"a.PNG", true}, {"a.wav", false}, {".preset", false}});
    group.AddFilter(YString("All files"), YString());
    group.AddFilter(YString("Presets"), YString("preset"));
    // "a.wav" and "nodot" now pass through the "All files" filter, whose extension list is empty.
    CheckGroup(group, {{"a.wav", true}, {"nodot", true}, {".preset", true}});
}

TEST(YFileTypeGroup, FilterListClearDeletesOrDetaches)
{
    YFileFilter* kept = new YFileFilter(YString("Kept"), YString("x"));
    {
        YFileFilterList list;
        list.Add(kept);
        // Ownership goes back to the test here, which has to delete the filter itself. An entry
        // still in the list at the end of the scope goes with the list.
        list.Clear(true, true);
        EXPECT_EQ(list.GetCount(), 0);
        list.Add(new YFileFilter(YString("Deleted"), YString("y"))); // deleted by the list's destructor
    }
    EXPECT_EQ(kept->GetName(), "Kept"); // still alive: detached, not deleted
    delete kept;
}
