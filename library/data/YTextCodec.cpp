/*
 * Implements what the codecs have in common: whole-text conversion, line reading and writing, and
 * the lookup by name. A concrete codec supplies DecodeBytes and EncodeText, which push their
 * results one by one into a sink; the small sink classes here decide where those go and when
 * decoding stops. Line reading and text writing run through a YTextBuffer, which does the stream
 * access. The only shared state is the code-page name table, filled under a lock and then read
 * without one.
 */
#include "data/YTextCodec.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringCompare.h"
#include "core/YStringMap.h"
#include "data/YAsciiCodec.h"
#include "data/YCodePageCodec.h"
#include "data/YTextBuffer.h"
#include "data/YUtf16Codec.h"
#include "data/YUtf8Codec.h"
#include "platform/YLibraryObject.h"

#include <atomic>
#include <limits>
#include <mutex>

namespace
{
// ReadLine gathers the characters of a line in pieces of this size.
constexpr int32_t kLinePiece = 64;

// Every code-page name and alias, to its codec; filled on the first lookup of a code page.
struct CodecNameTable
{
    std::mutex Mutex;
    std::atomic<bool> Filled{false};
    YStringMap<const YTextCodec*> Codecs;
};

CodecNameTable& NameTable()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<CodecNameTable> s_Table;
    return s_Table.Get();
}

// Only the first lookups take the lock. The flag is tested again under it, because another thread
// may have filled the table while this one waited.
const YTextCodec* FindCodePageCodec(const YTextView& name)
{
    CodecNameTable& table = NameTable();
    if (!table.Filled.load(std::memory_order_acquire))
    {
        std::lock_guard lock(table.Mutex);
        if (!table.Filled.load(std::memory_order_relaxed))
        {
            for (int32_t i = 0; i < YCodePage::Count; ++i)
            {
                const YCodePageCodec& codec = YCodePageCodec::Get(i);
                for (const char* const* alias = codec.GetCodePage().Names; *alias; ++alias)
                    table.Codecs.Add(YString::Literal(*alias), &codec);
            }
            // Set last and with release order, so a thread that sees the flag through the acquire
            // load also sees the complete table.
            table.Filled.store(true, std::memory_order_release);
        }
    }
    const YTextCodec* const* codec = std::as_const(table.Codecs).Find(name);
    return codec ? *codec : nullptr;
}
} // namespace

YString YTextCodec::Decode(const YBuffer& bytes) const
{
    return Decode(bytes.GetData(), bytes.GetSize());
}

YString YTextCodec::Decode(const uint8_t* bytes, int64_t size) const
{
    // Every unit takes at least one byte.
    if (size >= std::numeric_limits<int32_t>::max())
        throw YException(YString("The text is too long to be decoded."));
    class Collector : public UnitSink
    {
    public:
        explicit Collector(char16_t* out) : out(out) {}
        bool Put(char16_t unit) override
        {
            if (unit == 0)
                return false;
            out[count++] = unit;
            return true;
        }
        char16_t* out;
        int32_t count = 0;
    };
    YString text;
    if (size <= 0)
        return text;
    text.Reserve(int32_t(size));
    Collector collector(text.GetBuffer());
    DecodeState state;
    int64_t position = 0;
    DecodeBytes(bytes, size, position, state, collector);
    // Cuts the text to the units really stored, which may be fewer than reserved because of a zero
    // or of characters taking several bytes.
    text.SetLength(collector.count);
    return text;
}

YBuffer YTextCodec::Encode(const YTextView& text, bool terminate) const
{
    class Filler : public ByteSink
    {
    public:
        explicit Filler(uint8_t* out) : out(out) {}
        void PutByte(uint8_t byte) override { out[count++] = byte; }
        uint8_t* out;
        int64_t count = 0;
    };
    const int32_t terminator = terminate ? GetTerminatorSize() : 0;
    YBuffer block;
    // Reserves the worst case, as the filler checks no bounds; a codec's GetMaxBytesPerUnit must
    // therefore never be too low. The block is cut to the bytes used afterwards.
    block.Resize(int64_t(text.Length) * GetMaxBytesPerUnit() + terminator);
    Filler filler(block.GetData());
    EncodeText(text, filler, false);
    for (int32_t i = 0; i < terminator; ++i)
        filler.PutByte(0);
    block.Resize(filler.count);
    return block;
}

// By default an encoding has no byte-order mark, so nothing is read or written.
void YTextCodec::ReadHeader(YStream&) const
{
}

void YTextCodec::WriteHeader(YStream&) const
{
}

// Gathers the characters of a line in pieces of 64: carriage returns are skipped, a line
// feed or a zero ends the line.
class YTextCodec::LineCollector : public UnitSink
{
public:
    explicit LineCollector(YString& text) : text(text) { text.Clear(); }
    bool Put(char16_t unit) override
    {
        if (unit == u'\r')
            return true;
        if (unit == u'\n' || unit == 0)
        {
            // Tells a line that was ended from one whose bytes merely ran out; both stop
            // DecodeBytes, but only the first is complete.
            ended = true;
            return false;
        }
        piece[count++] = unit;
        if (count == kLinePiece)
            Append();
        return true;
    }
    void Append()
    {
        text.Append(YTextView(piece, count, true));
        count = 0;
    }

    YString& text;
    char16_t piece[kLinePiece];
    int32_t count = 0;
    bool ended = false;
};

bool YTextCodec::ReadLine(YTextBuffer& buffer, YString& text) const
{
    LineCollector collector(text);
    // Lives outside the loop so that a character whose bytes are split between two refills is
    // finished with the next block.
    DecodeState state;
    while (!collector.ended)
    {
        if (buffer.Position() >= buffer.GetCount() && !buffer.Refill())
            break;
        int64_t position = buffer.Position();
        DecodeBytes(buffer.GetBytes(), buffer.GetCount(), position, state, collector);
        // Bytes behind the line's end stay in the buffer for the next call. With one byte a
        // character, "ab\ncd" leaves the position at 3, on the "c".
        buffer.Position() = int32_t(position);
    }
    // Hands over the last, partly filled piece, without which up to 63 characters would be
    // missing.
    collector.Append();
    return collector.ended || !text.IsEmpty();
}

bool YTextCodec::DecodeLine(const uint8_t* bytes, int64_t size, int64_t& position, YString& text) const
{
    LineCollector collector(text);
    DecodeState state;
    DecodeBytes(bytes, size, position, state, collector);
    collector.Append();
    return collector.ended;
}

// A line feed gets no special treatment and counts like any character, so count must not go beyond
// the line. For "a\rbc" and a count of 2 the result is 3, behind the "b".
int64_t YTextCodec::SkipLineCharacters(const uint8_t* bytes, int64_t size, int64_t position, int32_t count) const
{
    class Counter : public UnitSink
    {
    public:
        explicit Counter(int32_t count) : remaining(count) {}
        // The carriage return is tested first, so that it does not lower remaining.
        bool Put(char16_t unit) override { return unit == u'\r' || --remaining > 0; }
        int32_t remaining;
    };
    if (count <= 0)
        return position;
    Counter counter(count);
    DecodeState state;
    DecodeBytes(bytes, size, position, state, counter);
    return position;
}

void YTextCodec::WriteText(YTextBuffer& buffer, const YTextView& text) const
{
    class BufferFiller : public ByteSink
    {
    public:
        explicit BufferFiller(YTextBuffer& buffer) : buffer(buffer) {}
        void PutByte(uint8_t byte) override { buffer.PutByte(byte); }
        // Overridden so that a unit reaches the buffer whole; the inherited version would pass two
        // single bytes, which a flush could separate.
        void PutUnit(char16_t unit) override { buffer.PutUnit(unit); }
        YTextBuffer& buffer;
    };
    BufferFiller filler(buffer);
    EncodeText(text, filler, true);
}

void YTextCodec::WriteLine(YTextBuffer& buffer, const YTextView& text) const
{
    WriteText(buffer, text);
    // The line feed goes through the codec too, so that it takes the encoding's own form, such as
    // 0A 00 in UTF-16.
    WriteText(buffer, YTextView(u"\n"));
}

const YTextCodec& GetTextCodec(const YTextView& name)
{
    // The fixed names come first, so these codecs are found without filling the code-page table.
    if (name.Length == 0)
        return YAsciiCodec::Get();
    if (CompareNoCase(name, "utf8") == 0 || CompareNoCase(name, "utf-8") == 0)
        return YUtf8Codec::Get();
    if (CompareNoCase(name, "utf16") == 0 || CompareNoCase(name, "utf-16") == 0)
        return YUtf16Codec::Get();
    if (const YTextCodec* codec = FindCodePageCodec(name))
        return *codec;
    throw YException(YFormat("No codec found for encoding {0}.").InsertArg(name).GetText(), 0);
}

void ClearTextCodecTables()
{
    CodecNameTable& table = NameTable();
    {
        std::lock_guard lock(table.Mutex);
        // The lock does not hold back lookups that already saw the flag set, which is why no codec
        // may be in use. With the flag cleared, a later lookup fills the table again.
        table.Codecs.Clear();
        table.Filled.store(false);
    }
    for (int32_t i = 0; i < YCodePage::Count; ++i)
        YCodePageCodec::Get(i).ClearReverseMap();
}
