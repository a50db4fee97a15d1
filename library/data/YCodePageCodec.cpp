/*
 * Converts between UTF-16 units and the single-byte character sets of the code page table.
 * Decoding indexes the page's upper half directly, while encoding goes through a reverse map that
 * each codec builds lazily and publishes through an atomic pointer. One mutex shared by the codecs
 * covers building and clearing. Lookups hold no lock, so a codec's map must not be cleared while
 * another thread encodes with it.
 */
#include "data/YCodePageCodec.h"

#include "platform/YLibraryObject.h"

#include <mutex>

namespace
{
// Serialises building and clearing the reverse maps.
constinit std::mutex g_ReverseMapMutex;
} // namespace

// The codec of every code page, made on first use and freed at the library's end.
struct YCodePageCodec::AllCodecs
{
    AllCodecs()
    {
        for (int32_t i = 0; i < YCodePage::Count; ++i)
            Codecs[i] = new YCodePageCodec(YCodePage::Table[i]);
    }
    ~AllCodecs()
    {
        for (const YCodePageCodec* codec : Codecs)
            delete codec;
    }
    AllCodecs(const AllCodecs&) = delete;
    AllCodecs& operator=(const AllCodecs&) = delete;
    const YCodePageCodec* Codecs[YCodePage::Count];
};

const YCodePageCodec& YCodePageCodec::Get(int32_t index)
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<AllCodecs> s_Codecs;
    return *s_Codecs.Get().Codecs[index];
}

YString YCodePageCodec::GetName() const
{
    return YString::Literal(m_Page.Names[0]);
}

void YCodePageCodec::DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState&,
                                 UnitSink& sink) const
{
    while (position < size)
    {
        const uint8_t b = bytes[position++];
        // When Put returns false the loop stops with this byte already counted in the position.
        if (!sink.Put(b < 128 ? char16_t(b) : m_Page.Upper[b - 128]))
            return;
    }
}

void YCodePageCodec::EncodeText(const YTextView& text, ByteSink& sink, bool) const
{
    const ReverseMap* map = nullptr;
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const char16_t c = text[i];
        if (c < 128)
        {
            sink.PutByte(uint8_t(c));
            continue;
        }
        // Fetched at the first character from 128 up and kept for the rest of the call, so plain
        // ASCII text never builds the map.
        if (!map)
            map = &GetReverseMap();
        uint8_t byte;
        if (FindByte(*map, c, byte))
            sink.PutByte(byte);
    }
}

const YCodePageCodec::ReverseMap& YCodePageCodec::GetReverseMap() const
{
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // filled buckets.
    if (const ReverseMap* map = m_Reverse.load(std::memory_order_acquire))
        return *map;
    std::lock_guard lock(g_ReverseMapMutex);
    // Another thread may have built the map while this one waited for the lock.
    if (const ReverseMap* map = m_Reverse.load(std::memory_order_acquire))
        return *map;
    auto* map = new ReverseMap;
    for (int32_t b = 128; b < 256; ++b)
    {
        const char16_t c = m_Page.Upper[b - 128];
        // U+00E9, for example, goes to bucket 9 (0xE9 & 31).
        YArray<ReverseEntry, 4>& bucket = map->Buckets[c & 31];
        int32_t at = 0;
        while (at < bucket.GetCount() && bucket[at].Character < c)
            ++at;
        // A character held more than once (U+FFFD) keeps its first byte.
        if (at == bucket.GetCount() || bucket[at].Character != c)
            bucket.InsertAt(at, ReverseEntry{c, uint8_t(b)});
    }
    m_Reverse.store(map, std::memory_order_release);
    return *map;
}

bool YCodePageCodec::FindByte(const ReverseMap& map, char16_t c, uint8_t& byte)
{
    for (const ReverseEntry& entry : map.Buckets[c & 31])
    {
        if (entry.Character == c)
        {
            byte = entry.Byte;
            return true;
        }
        // Buckets are in ascending order, so a larger character proves that the wanted one is
        // absent.
        if (entry.Character > c)
            break;
    }
    return false;
}

void YCodePageCodec::ClearReverseMap() const
{
    std::lock_guard lock(g_ReverseMapMutex);
    delete m_Reverse.exchange(nullptr);
}
