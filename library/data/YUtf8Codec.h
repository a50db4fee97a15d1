#pragma once

#include "data/YTextCodec.h"

// UTF-8. Decoding never fails: a sequence broken by a byte that does not continue it
// becomes U+0001 and that byte is read anew, stray bytes are skipped and U+FEFF (a
// byte-order mark) is dropped. Encoding drops unpaired surrogates and writes the
// characters U+10FE01 to U+10FEFF as the single byte of their low 8 bits (raw bytes
// carried through text).
class YUtf8Codec : public YTextCodec
{
public:
    YString GetName() const override;
    static const YUtf8Codec& Get();

protected:
    void DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                     UnitSink& sink) const override;
    void EncodeText(const YTextView& text, ByteSink& sink, bool forStream) const override;
    int32_t GetMaxBytesPerUnit() const override { return 3; }

private:
    static bool PutCharacter(uint32_t c, UnitSink& sink);
    static void PutEncoded(uint32_t c, ByteSink& sink);
};
