#include "presets/YPresetNames.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YSharedRandom.h"
#include "data/YFileStream.h"
#include "data/YModule.h"
#include "data/YStreamUtilities.h"

namespace
{
// A word list holds a word a line; a longer line is no word.
constexpr int64_t MaxLineLength = 4096;
} // namespace

YString ReadWordAfter(YStream& list, uint32_t r)
{
    const int64_t size = list.GetSize();
    if (size <= 0)
        throw YException(YString(), YString::Literal("The word list is empty."), YErrorInvalidArgument);
    const int64_t offset = int64_t(r) < size ? int64_t(r) : int64_t(r) % size;
    list.Seek(offset, YStream::FromStart);
    LoadTextLine(list, MaxLineLength); // the rest of the line that holds the offset
    YString word = LoadTextLine(list, MaxLineLength);
    word.TrimLeft();
    word.TrimRight();
    return word;
}

YString GetRandomWord(int32_t listNumber)
{
    const YString fileName = YFormat("WORDLIST{0}.txt").ArgInt(listNumber).GetText();
    YFileStream list(YModule::GetDataPath_File_User(fileName, false), YFileStream::ReadExisting);
    return ReadWordAfter(list, YSharedRandom::Draw());
}

YString GetRandomPresetName()
{
    const YString second = GetRandomWord(2);
    const YString first = GetRandomWord(1);
    YString name = first + YString::Literal(" ") + second;
    // Sentence case: ASCII capitals lowered, then a small first letter raised.
    name.MakeLower();
    char16_t* characters = name.GetBuffer();
    if (name.GetLength() > 0 && characters[0] >= u'a' && characters[0] <= u'z')
        characters[0] = char16_t(characters[0] - 32);
    return name;
}
