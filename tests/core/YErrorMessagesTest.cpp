/*
 * Checks the message box for errors and the texts that describe system error numbers.
 * MessageRecorder takes the place of the user and keeps what would have been shown, while the
 * errno tests set the number themselves before asking for its text.
 */
#include "core/YErrorMessages.h"

#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace
{
bool g_openDuringBox = false;

// The handler runs while the box counts as open, so the flag has to be read here; after
// ShowErrorMessage returns it is already cleared.
int32_t NoteWhetherFlagIsSet(const YUserMessage& message)
{
    g_openDuringBox = IsErrorMessageOpen();
    return message.defaultAnswer;
}
}

TEST(ShowErrorMessage, ShowsAWarningWithoutCaption)
{
    const MessageRecorder user;
    ShowErrorMessage(YString("Could not create plugin VARNO.\n\nError: No memory."));
    ShowErrorMessage(YString());

    const std::vector<YUserMessage> messages = user.GetMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text.ToUtf8(), "Could not create plugin VARNO.\n\nError: No memory.");
    EXPECT_TRUE(messages[1].text.IsEmpty());
    for (const YUserMessage& message : messages)
    {
        EXPECT_TRUE(message.caption.IsEmpty());
        EXPECT_EQ(message.style, 0x30u);
        EXPECT_EQ(message.GetChoiceCount(), 1);
    }
}

TEST(ShowErrorMessage, FlagIsSetOnlyWhileTheBoxIsOpen)
{
    EXPECT_FALSE(IsErrorMessageOpen());
    YMessageHook::SetHandler(&NoteWhetherFlagIsSet);
    ShowErrorMessage(YString("text"));
    YMessageHook::SetHandler(nullptr);
    EXPECT_TRUE(g_openDuringBox);
    EXPECT_FALSE(IsErrorMessageOpen());
}

TEST(GetLastErrorText, DescribesTheLastErrorAndKeepsIt)
{
    errno = ENOENT;
    EXPECT_EQ(GetLastErrorText().ToUtf8(), "No such file or directory");
    // Asking for the text must leave errno alone, so a caller can still examine the number
    // afterwards.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(GetSystemErrorText(EACCES).ToUtf8(), "Permission denied");
}

TEST(GetLastErrorText, NoDescriptionWithoutAKnownError)
{
    // Zero, a negative number and one beyond the known errors all give the same fixed text.
    for (const int number : {0, -1, 123456})
    {
        errno = number;
        EXPECT_EQ(GetLastErrorText().ToUtf8(), "No error description available.") << number;
        EXPECT_EQ(GetSystemErrorText(number).ToUtf8(), "No error description available.") << number;
    }
}
