#include "platform/YX11DragDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(YX11DragDrop, UriListsOfLocalFiles)
{
    struct Case
    {
        std::string list;
        std::vector<std::u16string> paths; // empty: refused
    };
    const Case cases[] = {
        {"file:///home/user/a.wav\r\n", {u"/home/user/a.wav"}},
        {"file:///a.wav\r\nfile:///b%20c.wav\r\n", {u"/a.wav", u"/b c.wav"}},
        {"file:///a.wav\nfile:///b.wav", {u"/a.wav", u"/b.wav"}}, // bare LF, no end of line
        {"# from a file manager\r\n\r\nfile:///x\r\n", {u"/x"}},
        {"file://localhost/srv/x.wav\r\n", {u"/srv/x.wav"}},
        {"file://studio/srv/x.wav\r\n", {u"/srv/x.wav"}}, // this machine's name
        {"FILE:///upper\r\n", {u"/upper"}},
        {"file:///K%C3%A4se%2Fnicht.wav\r\n", {u"/K\u00E4se/nicht.wav"}},
        {"file:///100%25.wav\r\n", {u"/100%.wav"}},
        // A name longer than any fixed buffer arrives whole.
        {"file:///" + std::string(3000, 'n') + "\r\n", {u"/" + std::u16string(3000, u'n')}},
        // Refused as a whole.
        {"", {}},
        {"# only a comment\r\n", {}},
        {"http://example.com/a.wav\r\n", {}},
        {"file:///a.wav\r\nhttps://example.com/b.wav\r\n", {}},
        {"file://otherhost/a.wav\r\n", {}},
        {"file:a.wav\r\n", {}},
        {"file://\r\n", {}},
        {"/home/user/a.wav\r\n", {}},
        {"file:///a%2\r\n", {}},    // cut-short escape
        {"file:///a%zz\r\n", {}},   // not hex
        {"file:///a%00b\r\n", {}},  // a zero would cut the name short
        {"file:///a%FF\r\n", {}},   // not UTF-8
        {"file:///a\tb\r\n", {}},   // raw control character
        {"file:///a?b=1\r\n", {}},  // query
        {"file:///a#frag\r\n", {}}, // fragment
    };
    for (const Case& c : cases)
    {
        std::vector<std::u16string> paths{u"kept"};
        const bool accepted = YX11DragDrop::ParseFileUriList(c.list, "studio", paths);
        EXPECT_EQ(accepted, !c.paths.empty()) << c.list.substr(0, 80);
        EXPECT_EQ(paths, accepted ? c.paths : std::vector<std::u16string>{u"kept"}) << c.list.substr(0, 80);
    }
}

TEST(YX11DragDrop, WithoutAHostNameOnlyLocalhostAndEmptyHostsCount)
{
    std::vector<std::u16string> paths;
    EXPECT_FALSE(YX11DragDrop::ParseFileUriList("file://studio/a\r\n", "", paths));
    EXPECT_TRUE(YX11DragDrop::ParseFileUriList("file://localhost/a\r\n", "", paths));
    EXPECT_EQ(paths, std::vector<std::u16string>{u"/a"});
}
