#pragma once

#include "core/YArray.h"
#include "data/YCodePage.h"
#include "data/YTextCodec.h"

#include <atomic>

// The codec of one code page. Encoding looks characters up in a reverse map that is
// built on first use; a character the code page does not hold is left out.
class YCodePageCodec final : public YTextCodec
{
public:
    // The codec of the code page at the index of YCodePage::Table.
    static const YCodePageCodec& Get(int32_t index);

    YString GetName() const override;
    const YCodePage& GetCodePage() const { return m_Page; }
    // Drops the reverse map; the next encoding builds it again.
    void ClearReverseMap() const;

protected:
    void DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                     UnitSink& sink) const override;
    void EncodeText(const YTextView& text, ByteSink& sink, bool forStream) const override;

private:
    struct ReverseEntry
    {
        char16_t Character;
        uint8_t Byte;
    };
    // 32 buckets chosen by the character's low five bits, each sorted by character.
    struct ReverseMap
    {
        YArray<ReverseEntry, 4> Buckets[32];
    };

    struct AllCodecs;

    explicit YCodePageCodec(const YCodePage& page) : m_Page(page) {}
    ~YCodePageCodec() { ClearReverseMap(); }

    const ReverseMap& GetReverseMap() const;
    static bool FindByte(const ReverseMap& map, char16_t c, uint8_t& byte);

    const YCodePage& m_Page;
    mutable std::atomic<ReverseMap*> m_Reverse{nullptr};
};
