// YFile's opening of programs, documents, folders, web pages and mail.
#include "data/YFile.h"

#include "core/YEntryGuard.h"
#include "core/YStringArray.h"
#include "platform/YLauncher.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A path to an executable regular file. Bare names are never looked up along PATH: a
// text from outside (an address, a folder name) must not become a program to start.
bool IsProgramPath(const std::string& target)
{
    struct stat status;
    return target.find('/') != std::string::npos && ::stat(target.c_str(), &status) == 0 &&
           S_ISREG(status.st_mode) && ::access(target.c_str(), X_OK) == 0;
}

// Percent-encodes the UTF-8 bytes of a text for a mail address, keeping the letters,
// digits, "-._~" and the characters in keep.
YString PercentEncoded(const YString& text, const char* keep)
{
    static const char* const Digits = "0123456789ABCDEF";
    const std::string bytes = text.ToUtf8();
    std::string encoded;
    for (const unsigned char c : bytes)
    {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || (c != 0 && std::string(keep).find(char(c)) != std::string::npos);
        if (plain)
        {
            encoded += char(c);
            continue;
        }
        encoded += '%';
        encoded += Digits[c >> 4];
        encoded += Digits[c & 15];
    }
    return YString::FromUtf8(encoded.c_str());
}
} // namespace

int32_t YFile::Execute(const YString& target, const YStringArray* arguments, const YString& workingDirectory, bool wait,
                       bool shellOnly)
{
    YLaunchRequest request;
    request.workingDirectory = GetSystemPath(workingDirectory);
    request.wait = wait;
    const std::string targetText = GetSystemPath(target);
    if (!shellOnly && IsProgramPath(targetText))
    {
        request.arguments.push_back(targetText);
        if (arguments)
            for (const YString& argument : *arguments)
                request.arguments.push_back(argument.ToUtf8());
        const YLaunchResult started = YLauncher::Launch(request);
        if (started.error == 0)
            return started.exitCode;
        // A program that cannot be started is offered to the desktop like a document.
    }
    // The opener takes the target alone; a target that looks like an option is made
    // into a relative path so that it stays a target.
    request.arguments = {YLauncher::OpenProgram, targetText.starts_with('-') ? "./" + targetText : targetText};
    const YLaunchResult opened = YLauncher::Launch(request);
    if (opened.error != 0)
        ThrowError("Could not execute file \"{0}\".", target, YString(), opened.error);
    return opened.exitCode;
}

void YFile::ExecuteWWW(const YString& address)
{
    if (address.GetLength() == 0)
        return;
    RunGuarded("YFile::ExecuteWWW", [&] { Execute(address, nullptr, YString(), false, true); });
}

void YFile::ExecuteWWW(const YString* address)
{
    ExecuteWWW(*address);
}

void YFile::ExecuteMail(const YString& address, const YString& subject)
{
    YString mail = YString("mailto:") + PercentEncoded(address, "@").View();
    if (subject.GetLength() > 0)
        mail += (YString("?subject=") + PercentEncoded(subject, "").View()).View();
    RunGuarded("YFile::ExecuteMail", [&] { Execute(mail, nullptr, YString(), false, true); });
}
