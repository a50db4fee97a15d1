#pragma once

#include "core/YString.h"

#include <cstdint>

// A message meant for the user: an error or notice to acknowledge, or a question with
// up to three answers. The style keeps the values of the system's message-box styles.
struct YUserMessage
{
    static constexpr uint32_t IconError = 0x10;    // stop sign
    static constexpr uint32_t IconWarning = 0x30;  // exclamation mark
    static constexpr uint32_t IconQuestion = 0x20; // question mark
    static constexpr uint32_t IconInformation = 0x40;
    static constexpr int32_t MaxAnswers = 3;

    YString text;
    YString caption; // empty: the default caption
    uint32_t style = IconWarning;
    YString answers[MaxAnswers]; // the buttons in order; none given: a single "OK"
    int32_t answerCount = 0;
    int32_t defaultAnswer = 0;

    // The number of answers the user can choose from (at least the acknowledging one).
    int32_t GetChoiceCount() const;
};

// The one way by which the framework puts a message in front of the user and waits
// for the answer. By default the message goes to standard error and the default
// answer is taken (no desktop is assumed); the window system or a test installs its
// own handler.
class YMessageHook
{
public:
    // Returns the index of the answer taken.
    using Handler = int32_t (*)(const YUserMessage& message);

    // Shows the message and returns the answer taken; an answer the message does not
    // offer counts as its default answer.
    static int32_t Show(const YUserMessage& message);

    // Replaces the handler; nullptr restores the default (standard error, default answer).
    static void SetHandler(Handler handler);
};
