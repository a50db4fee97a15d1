#pragma once

#include "core/YMessageHook.h"
#include "support/SoleInstance.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

// Stands in for the user while it lives: records every message shown through
// YMessageHook and answers from a script, then with each message's default answer.
// One recorder at a time; the default handler is back when it is destroyed.
class MessageRecorder : public SoleInstance<MessageRecorder>
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The answers to give to the next messages, in order.
    void ScriptAnswers(std::initializer_list<int32_t> answers);

    std::vector<YUserMessage> GetMessages() const;
    // The texts of the messages shown so far, as UTF-8.
    std::vector<std::string> GetTexts() const;

private:
    static int32_t Answer(const YUserMessage& message);

    mutable std::mutex lock;
    std::vector<YUserMessage> messages;
    std::deque<int32_t> script;
};
