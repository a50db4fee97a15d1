#pragma once

#include "core/YString.h"
#include "support/SoleInstance.h"

#include <mutex>
#include <string>
#include <vector>

// Records, while it lives, every text handed to LogSystemException (as UTF-8).
// One recorder at a time; the hook does nothing again when it is destroyed.
class SystemExceptionRecorder : public SoleInstance<SystemExceptionRecorder>
{
public:
    SystemExceptionRecorder();
    ~SystemExceptionRecorder();
    SystemExceptionRecorder(const SystemExceptionRecorder&) = delete;
    SystemExceptionRecorder& operator=(const SystemExceptionRecorder&) = delete;

    std::vector<std::string> GetTexts() const;

private:
    static void Record(const YString& text);

    mutable std::mutex lock;
    std::vector<std::string> texts;
};
