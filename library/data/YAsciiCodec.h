#pragma once

#include "data/YTextCodec.h"

// Bytes as characters of the same value (Latin-1). Encoding turns characters above 255
// into their unaccented base letter where there is one, else into their low 8 bits;
// writing into a stream takes the low 8 bits of every character.
class YAsciiCodec : public YTextCodec
{
public:
    YString GetName() const override;
    static const YAsciiCodec& Get();

protected:
    void DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                     UnitSink& sink) const override;
    void EncodeText(const YTextView& text, ByteSink& sink, bool forStream) const override;
};
