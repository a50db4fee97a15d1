// Decodes arbitrary bytes with every codec and encodes the text again: decoding must
// never fail or read outside the input, and encoding must stay inside its block.
#include "data/YCodePage.h"
#include "data/YCodePageCodec.h"
#include "data/YTextCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* builtIn[] = {"", "utf8", "utf16"};
    const int32_t choice = data[0] % (3 + YCodePage::Count);
    const YTextCodec& codec =
        choice < 3 ? GetTextCodec(YTextView(builtIn[choice])) : YCodePageCodec::Get(choice - 3);
    const YString text = codec.Decode(data + 1, int64_t(size - 1));
    if (text.GetLength() > int32_t(size))
        __builtin_trap();
    const YBuffer bytes = codec.Encode(text, true);
    codec.Decode(bytes);
    return 0;
}
