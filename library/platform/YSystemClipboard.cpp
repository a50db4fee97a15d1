/*
 * Keeps two stores in step under one lock: the Unicode text lives in the native layer, while
 * blocks of other formats live in a map in this process. A write to either side clears the other,
 * so at most one block exists at a time. SetData and GetData first use up a failure armed by
 * FailNextCall, before they touch any contents, and they turn std::bad_alloc into MemoryFailed
 * with errno set.
 */
#include "platform/YSystemClipboard.h"

#include "platform/YLibraryObject.h"
#include "platform/YNativeLayer.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace
{
// What the process keeps beside the layer's text.
struct Clipboard
{
    std::mutex lock;
    std::map<uint32_t, std::vector<uint8_t>> otherBlocks; // formats other than Unicode text
    // Tells an empty text put here from no text at all, since the layer returns an empty string
    // for both.
    bool putEmptyText = false; // the layer's empty text is a Unicode text this process put
    YSystemClipboard::Result nextFailure = YSystemClipboard::Done;
    int nextErrorNumber = 0;

    // Takes a failure asked for by a test: true, with errno set, when there was one.
    bool TakeFailure(YSystemClipboard::Result& failure)
    {
        // Done doubles as "nothing armed". A failure is handed out once and then disarmed, so the
        // call after it runs normally. The caller must hold the lock.
        if (nextFailure == YSystemClipboard::Done)
            return false;
        failure = nextFailure;
        errno = nextErrorNumber;
        nextFailure = YSystemClipboard::Done;
        return true;
    }

    void SetText(std::u16string_view text)
    {
        YNativeLayer::Get().SetClipboardText(text);
        otherBlocks.clear();
        putEmptyText = text.empty();
    }
};

Clipboard& TheClipboard()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<Clipboard> clipboard;
    return clipboard.Get();
}

// The units of a Unicode block without its terminating zero unit.
std::u16string UnitsOf(const uint8_t* bytes, size_t size)
{
    // An odd last byte is dropped: 5 bytes give 2 units. The bytes are copied rather than read in
    // place because they need not be aligned for char16_t.
    std::u16string units(size / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), bytes, units.size() * 2);
    // Only one zero is removed, so a block ending in two zero units keeps the first as part of the
    // text.
    if (!units.empty() && units.back() == u'\0')
        units.pop_back();
    return units;
}
} // namespace

YSystemClipboard::Result YSystemClipboard::SetData(uint32_t format, const uint8_t* bytes, size_t size)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    Result failure = Done;
    if (clipboard.TakeFailure(failure))
        return failure;
    try
    {
        if (format == UnicodeText)
        {
            clipboard.SetText(UnitsOf(bytes, size));
            return Done;
        }
        // The copy is built before the contents are touched, so running out of memory here leaves
        // the old block in place. The later swap allocates nothing.
        std::map<uint32_t, std::vector<uint8_t>> replaced;
        replaced.emplace(format, std::vector<uint8_t>(bytes, bytes + size));
        clipboard.SetText(std::u16string_view());
        // SetText has just recorded an empty text as put by this process. Without this reset, a
        // request for Unicode text would succeed with an empty string instead of answering NoData.
        clipboard.putEmptyText = false;
        clipboard.otherBlocks.swap(replaced);
    }
    catch (const std::bad_alloc&)
    {
        errno = ENOMEM;
        return MemoryFailed;
    }
    return Done;
}

YSystemClipboard::Result YSystemClipboard::GetData(uint32_t format, std::vector<uint8_t>& bytes)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    Result failure = Done;
    if (clipboard.TakeFailure(failure))
        return failure;
    try
    {
        if (format == UnicodeText)
        {
            std::u16string text = YNativeLayer::Get().GetClipboardText(MaxTextUnits);
            if (text.empty() && !clipboard.putEmptyText)
            {
                errno = ENODATA;
                return NoData;
            }
            // The terminator counts in the size: a text of 3 units gives 8 bytes, and an empty
            // text put here gives 2.
            text.push_back(u'\0');
            bytes.resize(text.size() * 2);
            std::memcpy(bytes.data(), text.data(), bytes.size());
            return Done;
        }
        const auto found = clipboard.otherBlocks.find(format);
        if (found == clipboard.otherBlocks.end())
        {
            errno = ENODATA;
            return NoData;
        }
        bytes = found->second;
    }
    catch (const std::bad_alloc&)
    {
        errno = ENOMEM;
        return MemoryFailed;
    }
    return Done;
}

void YSystemClipboard::SetText(std::u16string_view text)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    clipboard.SetText(text);
}

std::u16string YSystemClipboard::GetText()
{
    // Reads only the layer, none of the state the lock guards, and leaves an armed failure for the
    // next SetData or GetData.
    return YNativeLayer::Get().GetClipboardText(MaxTextUnits);
}

void YSystemClipboard::FailNextCall(Result failure, int errorNumber)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    clipboard.nextFailure = failure;
    clipboard.nextErrorNumber = errorNumber;
}

void YSystemClipboard::Empty()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    clipboard.SetText(std::u16string_view());
    // Undoes the mark SetText made for its empty text, so that GetData finds no Unicode text
    // afterwards.
    clipboard.putEmptyText = false;
}
