#pragma once

#include "platform/YX11Connection.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

union _XEvent;

// The desktop's clipboard (the CLIPBOARD selection) as UTF-8 text. Setting text makes a
// hidden window of ours the owner, which answers other programs' requests for TARGETS
// and UTF8_STRING while the events are pumped. Reading asks the owner for UTF8_STRING and
// waits a bounded time for the answer. What another program answers is untrusted: text
// that is not well-formed UTF-8, longer than asked for or sent in pieces (INCR) is
// refused (logged, read as empty).
class YX11Clipboard
{
public:
    static constexpr int DefaultTimeoutMs = 1000;

    explicit YX11Clipboard(const YX11Connection& connection, int timeoutMs = DefaultTimeoutMs);
    ~YX11Clipboard();
    YX11Clipboard(const YX11Clipboard&) = delete;
    YX11Clipboard& operator=(const YX11Clipboard&) = delete;

    void SetText(std::u16string_view text);
    // The clipboard's text, at most maxUnits UTF-16 units; empty when it holds none, the
    // owner does not answer in time, or the answer is refused.
    std::u16string GetText(size_t maxUnits);

    // Handles the selection events of our window (requests, loss of ownership); false for
    // any other event.
    bool HandleEvent(_XEvent& event);

private:
    void AnswerRequest(_XEvent& event);
    bool OwnsClipboard() const;
    // The most bytes one property change may carry.
    size_t GetMaxTransferBytes() const;

    const YX11Connection& m_Connection;
    const int m_TimeoutMs;
    YX11Id m_Window = 0;
    bool m_Owner = false;
    std::string m_Text; // UTF-8, while we own the clipboard
};
