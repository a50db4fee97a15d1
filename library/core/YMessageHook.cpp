#include "core/YMessageHook.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace
{
int32_t ValidAnswer(const YUserMessage& message, int32_t answer)
{
    const int32_t count = message.GetChoiceCount();
    if (answer >= 0 && answer < count)
        return answer;
    return message.defaultAnswer >= 0 && message.defaultAnswer < count ? message.defaultAnswer : 0;
}

// Writes "caption: text" (and the answers of a question) as one line block to
// standard error and takes the default answer.
int32_t PrintToStandardError(const YUserMessage& message)
{
    std::string line;
    if (!message.caption.IsEmpty())
        line = message.caption.ToUtf8() + ": ";
    line += message.text.ToUtf8();
    const int32_t answer = ValidAnswer(message, message.defaultAnswer);
    if (message.answerCount > 1)
    {
        line += " [";
        for (int32_t index = 0; index < message.GetChoiceCount(); ++index)
            line += (index > 0 ? " / " : "") + message.answers[index].ToUtf8();
        line += "] -> " + message.answers[answer].ToUtf8();
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
    return answer;
}

std::atomic<YMessageHook::Handler> g_handler{&PrintToStandardError};
}

int32_t YUserMessage::GetChoiceCount() const
{
    return answerCount < 1 ? 1 : (answerCount > MaxAnswers ? MaxAnswers : answerCount);
}

int32_t YMessageHook::Show(const YUserMessage& message)
{
    return ValidAnswer(message, g_handler.load(std::memory_order_acquire)(message));
}

void YMessageHook::SetHandler(Handler handler)
{
    g_handler.store(handler ? handler : &PrintToStandardError, std::memory_order_release);
}
