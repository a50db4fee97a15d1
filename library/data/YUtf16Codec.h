#pragma once

#include "data/YTextCodec.h"

// UTF-16, little-endian, units taken as they are. Streams begin with the byte-order mark
// FF FE.
class YUtf16Codec : public YTextCodec
{
public:
    YString GetName() const override;
    static const YUtf16Codec& Get();

    // Accepts only FF FE; throws YException "Invalid UTF8 header." otherwise.
    void ReadHeader(YStream& stream) const override;
    void WriteHeader(YStream& stream) const override;

protected:
    void DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                     UnitSink& sink) const override;
    void EncodeText(const YTextView& text, ByteSink& sink, bool forStream) const override;
    int32_t GetMaxBytesPerUnit() const override { return 2; }
    int32_t GetTerminatorSize() const override { return 2; }
};
