/*
 * Packs copies one behind another into the newest block and opens a further block when a copy with
 * its terminator no longer fits.
 */
#include "core/YStringSet.h"

#include "core/YException.h"
#include "core/YAccentFolding.h"

YStringSet::~YStringSet()
{
    Clear();
}

void YStringSet::Clear()
{
    for (char* block : blocks)
        delete[] block;
    blocks.Free();
    // Marks the block as full, so that even an empty text makes the next Store open a block.
    used = BlockSize;
}

const char* YStringSet::Store(const YString& text)
{
    if (text.Is8Bit())
        return text.Get8();
    const int32_t length = text.GetLength();
    if (length >= BlockSize)
        throw YException(YString(), YString("YStringSet failure"), 0);
    if (used + length + 1 > BlockSize)
    {
        char* block = new char[BlockSize];
        try
        {
            blocks.Add(block);
        }
        catch (...)
        {
            // The list does not hold the block yet, so Clear could not free it.
            delete[] block;
            throw;
        }
        used = 0;
    }
    char* copy = blocks[blocks.GetCount() - 1] + used;
    const YTextView view = text.View();
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = view[i];
        copy[i] = static_cast<char>(c < 256 ? c : FoldAccentedChar(c));
    }
    copy[length] = 0;
    used += length + 1;
    return copy;
}
