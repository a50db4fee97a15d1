#pragma once

#include "platform/YX11Connection.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

union _XEvent;

// The desktop's clipboard (the CLIPBOARD selection) as text. Setting text makes a hidden
// window of ours the owner, which answers other programs' requests for TARGETS and
// UTF8_STRING while the events are pumped: a text longer than one piece goes in pieces
// (INCR), each sent when the requestor has taken the last one. Reading asks the owner for
// UTF8_STRING, then, when it has none, for STRING (Latin-1), and takes the answer whole
// or in pieces, waiting a bounded time for each. What another program answers is
// untrusted: text that is not well-formed, longer than asked for, of another type or
// slower than the bounds is refused (logged, read as empty).
class YX11Clipboard
{
public:
    static constexpr int DefaultTimeoutMs = 1000;
    // The most bytes of text one piece carries (less where the server takes less).
    static constexpr size_t PieceBytes = size_t(256) << 10;
    // A transfer in pieces may take this many timeouts in all; an owner's transfer that
    // waits longer for its requestor is dropped.
    static constexpr int TransferTimeouts = 10;

    explicit YX11Clipboard(const YX11Connection& connection, int timeoutMs = DefaultTimeoutMs);
    ~YX11Clipboard();
    YX11Clipboard(const YX11Clipboard&) = delete;
    YX11Clipboard& operator=(const YX11Clipboard&) = delete;

    void SetText(std::u16string_view text);
    // The clipboard's text, at most maxUnits UTF-16 units; empty when it holds none, the
    // owner does not answer in time, or the answer is refused.
    std::u16string GetText(size_t maxUnits);

    // Handles the selection events of our window (requests, loss of ownership) and the
    // property changes of requestors we send pieces to; false for any other event.
    bool HandleEvent(_XEvent& event);

private:
    using Clock = std::chrono::steady_clock;
    // A text we send in pieces to a requestor's property.
    struct Transfer
    {
        YX11Id requestor = 0;
        YX11Id property = 0;
        long eventMask = 0; // our connection's events of the requestor before
        std::shared_ptr<const std::string> text;
        size_t sent = 0;
        Clock::time_point last;
    };

    enum class Answer
    {
        Given,
        Refused, // the owner has no text of the target
        Silent   // no answer in time
    };
    // Asks the owner for the clipboard as the target, into our transfer property.
    Answer Convert(YX11Id target, Clock::time_point deadline);
    // The wait for the next answer: the timeout, but not beyond the deadline.
    int WaitMs(Clock::time_point deadline) const;
    // Takes the converted text (whole or in pieces) of at most maxBytes, with its type.
    bool ReadAnswer(size_t maxBytes, Clock::time_point deadline, std::string& bytes, YX11Id& type);
    bool ReadPieces(size_t maxBytes, Clock::time_point deadline, std::string& bytes, YX11Id& type);
    // UTF8_STRING or STRING (Latin-1) bytes as at most maxUnits units; false for others.
    bool Decode(const std::string& bytes, YX11Id type, size_t maxUnits, std::u16string& text) const;

    void AnswerRequest(_XEvent& event);
    // Announces the text in pieces to the requestor; false when it cannot be watched.
    bool StartTransfer(YX11Id requestor, YX11Id property);
    // The requestor took a piece: the next one, or the end.
    bool ContinueTransfer(_XEvent& event);
    void EndTransfer(size_t index);
    void DropStaleTransfers();
    bool OwnsClipboard() const;
    // The most bytes one property change may carry, and the most of one piece.
    size_t GetMaxTransferBytes() const;
    size_t GetPieceBytes() const;
    std::chrono::milliseconds TransferTime() const { return std::chrono::milliseconds(m_TimeoutMs) * TransferTimeouts; }

    const YX11Connection& m_Connection;
    const int m_TimeoutMs;
    YX11Id m_Window = 0;
    bool m_Owner = false;
    std::shared_ptr<const std::string> m_Text; // UTF-8, while we own the clipboard
    std::vector<Transfer> m_Transfers;
};
