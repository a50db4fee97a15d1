/*
 * Maps bytes to characters and back without keeping any state between calls, so Get can hand the
 * same constant instance to every caller.
 */
#include "data/YAsciiCodec.h"

#include "core/YAccentFolding.h"

YString YAsciiCodec::GetName() const
{
    return YString::Literal("ascii");
}

const YAsciiCodec& YAsciiCodec::Get()
{
    static const YAsciiCodec s_Codec;
    return s_Codec;
}

void YAsciiCodec::DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState&,
                              UnitSink& sink) const
{
    // position has already moved past the byte when Put returns false, so a later call resumes
    // with the next byte.
    while (position < size)
        if (!sink.Put(bytes[position++]))
            return;
}

void YAsciiCodec::EncodeText(const YTextView& text, ByteSink& sink, bool forStream) const
{
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const char16_t c = text[i];
        sink.PutByte(uint8_t((c < 256 || forStream ? c : FoldAccentedChar(c)) & 0xFF));
    }
}
