/*
 * Shows messages through YMessageHook and checks the answer returned and the text printed. An
 * answer that the message does not offer is replaced by its default. The handler is set for the
 * whole process, so a test that installs one has to remove it before it ends.
 */
#include "core/YMessageHook.h"

#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

namespace
{
YUserMessage Question()
{
    YUserMessage message;
    message.text = YString("Are you sure?");
    message.caption = YString("Question");
    message.style = YUserMessage::IconQuestion;
    message.answers[0] = YString("Yes");
    message.answers[1] = YString("No");
    message.answerCount = 2;
    message.defaultAnswer = 1;
    return message;
}

// Question() offers answers 0 and 1, so 7 is out of range for it.
int32_t AnswerOutOfRange(const YUserMessage&)
{
    return 7;
}
}

TEST(YMessageHook, DefaultPrintsToStandardErrorAndTakesTheDefaultAnswer)
{
    testing::internal::CaptureStderr();
    const int32_t answer = YMessageHook::Show(Question());
    YUserMessage notice;
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // 'e' would become part of \x9F.
    notice.text = YString::FromUtf8("Stra\xC3\x9F" "e");
    YMessageHook::Show(notice);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Question: Are you sure? [Yes / No] -> No\nStra\xC3\x9F" "e\n");
    EXPECT_EQ(answer, 1);
}

TEST(YMessageHook, RecorderTakesTheScriptedAnswers)
{
    MessageRecorder user;
    user.ScriptAnswers({0});
    EXPECT_EQ(YMessageHook::Show(Question()), 0); // scripted
    EXPECT_EQ(YMessageHook::Show(Question()), 1); // script used up: the default
    ASSERT_EQ(user.GetTexts(), (std::vector<std::string>{"Are you sure?", "Are you sure?"}));
    EXPECT_EQ(user.GetMessages()[0].style, YUserMessage::IconQuestion);
    EXPECT_EQ(user.GetMessages()[0].answers[1].ToUtf8(), "No");
}

TEST(YMessageHook, AnswersTheMessageDoesNotOfferBecomeTheDefault)
{
    YMessageHook::SetHandler(&AnswerOutOfRange);
    EXPECT_EQ(YMessageHook::Show(Question()), 1);
    YUserMessage bad = Question();
    bad.defaultAnswer = 5; // even a broken default gives an offered answer
    // The handler's 7 is not offered and neither is the default 5, so the first answer, 0, is
    // returned.
    EXPECT_EQ(YMessageHook::Show(bad), 0);
    // Left in place, the handler would go on answering 7 in later tests.
    YMessageHook::SetHandler(nullptr);
}
