#pragma once

#include "core/YString.h"

#include <cstdint>

// A key of named lookups (data-tree attributes, settings, registries): a text with a
// 32-bit hash of it. Keys ignore the case of 'A'-'Z': "Value" and "value" are one key.
// Lookups compare the hashes first and the texts (case and accents folded) only when
// the hashes agree. Copying a key copies the hash and shares the text; nothing rehashes.
class YHashedString
{
public:
    constexpr YHashedString() = default;
    YHashedString(const YTextView& text); // the text is copied (inline up to 23 units)
    YHashedString(const char* text) : YHashedString(YTextView(text)) {}
    YHashedString(const char16_t* text) : YHashedString(YTextView(text)) {}
    template <int M>
    YHashedString(const YStringT<M>& text)
    {
        Assign(text);
    }

    // A key over a literal of the program, held by pointer; the hash is computed now.
    static YHashedString FromLiteral(const char* literal);
    // A key over a literal with its hash computed when the program is built:
    //   static constexpr YHashedString SizeKey = YHashedString::Constant("size");
    static consteval YHashedString Constant(const char* literal)
    {
        return YHashedString(literal, HashLiteral(literal));
    }

    // Gives the key a text (copied by the text rules: literals by pointer, up to 23
    // units inline, longer ones shared) and returns its new hash.
    template <int M>
    uint32_t Assign(const YStringT<M>& newText)
    {
        text = newText;
        return hash = HashText(text);
    }
    uint32_t Assign(const YHashedString& other) { return Assign(other.text); }

    // 0 when the keys are equal. Different hashes give the wrapped difference of the
    // hashes (it carries no order); equal hashes compare the texts without case.
    int32_t Compare(const YHashedString& other) const;
    static int32_t Compare(const YHashedString& a, const YHashedString& b) { return a.Compare(b); }
    bool operator==(const YHashedString& other) const { return Compare(other) == 0; }

    constexpr uint32_t GetHash() const { return hash; }
    const YString24& GetText() const { return text; }

    // Jenkins' one-at-a-time hash over the UTF-16 units with 'A'-'Z' lowered; 0 for "".
    static uint32_t HashText(const YTextView& text);
    static constexpr uint32_t HashLiteral(const char* literal)
    {
        uint32_t h = 0;
        for (; *literal; ++literal)
            h = HashStep(h, static_cast<unsigned char>(*literal));
        return HashFinish(h);
    }
    static constexpr uint32_t HashStep(uint32_t h, char16_t c)
    {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        h += c;
        h += h << 10;
        return h ^ (h >> 6);
    }
    static constexpr uint32_t HashFinish(uint32_t h)
    {
        h += h << 3;
        h ^= h >> 11;
        return h + (h << 15);
    }

private:
    constexpr YHashedString(const char* literal, uint32_t literalHash)
        : hash(literalHash), text(YString24::Literal(literal))
    {
    }

    uint32_t hash = 0;
    YString24 text;
};
