/*
 * Routes the messages of YMessageHook to the live recorder, which stores them and picks the
 * answers. The handler is static, so it reaches the object through Active(); one mutex guards both
 * messages and script.
 */
#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    YMessageHook::SetHandler(&Answer);
}

MessageRecorder::~MessageRecorder()
{
    YMessageHook::SetHandler(nullptr);
}

void MessageRecorder::ScriptAnswers(std::initializer_list<int32_t> answers)
{
    const std::lock_guard<std::mutex> guard(lock);
    script.insert(script.end(), answers);
}

std::vector<YUserMessage> MessageRecorder::GetMessages() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return messages;
}

std::vector<std::string> MessageRecorder::GetTexts() const
{
    std::vector<std::string> texts;
    // Works on the copy from GetMessages, which takes the lock itself; holding it here too would
    // deadlock.
    for (const YUserMessage& message : GetMessages())
        texts.push_back(message.text.ToUtf8());
    return texts;
}

int32_t MessageRecorder::Answer(const YUserMessage& message)
{
    MessageRecorder& self = Active();
    const std::lock_guard<std::mutex> guard(self.lock);
    self.messages.push_back(message);
    if (self.script.empty())
        return message.defaultAnswer;
    const int32_t answer = self.script.front();
    self.script.pop_front();
    return answer;
}
