#pragma once

#include <cstdint>
#include <string>

class YBuffer;
class YCharFilter;
class YIntegerList;
class YStringArray;

// The shared empty constant: every empty text points here.
inline constexpr char YEmptyText[1] = "";

// A read-only look at the characters of any text: either 8-bit (a constant text,
// each byte one character) or UTF-16. Views do not own what they point at.
struct YTextView
{
    const void* Data = YEmptyText;
    int32_t Length = 0;
    bool Wide = false;

    constexpr YTextView() = default;
    constexpr YTextView(const void* data, int32_t length, bool wide) : Data(data), Length(length), Wide(wide) {}
    YTextView(const char* text);     // zero-terminated 8-bit text
    YTextView(const char16_t* text); // zero-terminated UTF-16 text

    const char* Text8() const { return static_cast<const char*>(Data); }
    const char16_t* Text16() const { return static_cast<const char16_t*>(Data); }
    char16_t operator[](int32_t index) const
    {
        return Wide ? Text16()[index] : char16_t(static_cast<unsigned char>(Text8()[index]));
    }
    // Copies count characters from index (widened when 8-bit) to target.
    void CopyTo(char16_t* target, int32_t index, int32_t count) const;
    // The characters from start (clamped to the text) to the end.
    YTextView From(int32_t start) const
    {
        start = start < 0 ? 0 : (start > Length ? Length : start);
        return Wide ? YTextView(Text16() + start, Length - start, true) : YTextView(Text8() + start, Length - start, false);
    }
};

// Comparisons with case and accent folding (see core/YStringCompare.h).
int32_t CompareNoCase(const YTextView& a, const YTextView& b, int32_t n);
int32_t CompareFolded(const YTextView& a, const YTextView& b, int32_t n);
int32_t CompareNatural(const YTextView& a, const YTextView& b, int32_t n);

// The framework's text: UTF-16 code units (one unit is one character) with a length
// and one of three storage modes:
//  - Constant: points at an 8-bit ASCII text of the program; never written or freed.
//  - Inline:   up to N - 1 characters inside the object itself.
//  - Shared:   a heap block (capacity in bytes, atomic reference count, then the text);
//              copies of a long text share the block, and every in-place edit first
//              makes the text private (copy on write).
// No field points into the object itself, so a text may be moved by copying its bytes.
// Forms in use: YString (60 units), YString24 (key and variant texts), YString4 (short
// names of parameter records).
template <int N>
class YStringT
{
    static_assert(N >= 4, "the inline buffer must hold at least a pointer");

public:
    enum StorageMode : int32_t
    {
        Constant = 0,
        Inline = 1,
        Shared = 2
    };
    static constexpr int32_t InlineLimit = N - 1;
    // No pointer into itself: an inline text is found through the mode, not an address.
    using IsTriviallyRelocatable = std::true_type;

    constexpr YStringT() : length(0), mode(Constant), literal(YEmptyText) {}
    YStringT(const YStringT& other) : YStringT() { CopyFrom(other.View(), other.SharedBlock()); }
    template <int M>
    YStringT(const YStringT<M>& other) : YStringT()
    {
        CopyFrom(other.View(), other.SharedBlock());
    }
    YStringT(YStringT&& other) noexcept;
    YStringT(const char* text);                       // copied: inline or a new block
    YStringT(const char* text, int32_t length);       // the first length bytes, copied
    YStringT(const char16_t* text);                   // copied: inline or a new block
    YStringT(const char16_t* text, int32_t length);   // the first length units, copied
    explicit YStringT(const YTextView& view);
    constexpr ~YStringT()
    {
        if (mode == Shared)
            ReleaseBlock();
    }

    YStringT& operator=(const YStringT& other) { return Assign(other.View(), other.SharedBlock()); }
    template <int M>
    YStringT& operator=(const YStringT<M>& other)
    {
        return Assign(other.View(), other.SharedBlock());
    }
    YStringT& operator=(YStringT&& other) noexcept;
    YStringT& operator=(const char* text);
    YStringT& operator=(const char16_t* text);

    // A text that points at a constant of the program (kept, never copied or freed).
    static constexpr YStringT Literal(const char* text)
    {
        return text ? YStringT(LiteralTag(), text) : YStringT();
    }
    void SetLiteral(const char* text);
    void Clear(); // becomes the empty constant

    // --- Reading ---
    int32_t GetLength() const { return length; }
    bool IsEmpty() const { return length == 0; }
    StorageMode GetStorageMode() const { return static_cast<StorageMode>(mode); }
    bool Is8Bit() const { return mode == Constant; }
    // The 8-bit characters of a constant text; null for a UTF-16 text.
    const char* Get8() const { return mode == Constant ? literal : nullptr; }
    // The UTF-16 characters (zero-terminated); null for a constant text (see Is8Bit,
    // View, or MakePrivate to widen it).
    const char16_t* Get16() const { return mode == Inline ? inlineText : (mode == Shared ? heapText : nullptr); }
    YTextView View() const
    {
        return mode == Constant ? YTextView(literal, length, false) : YTextView(Get16(), length, true);
    }
    operator YTextView() const { return View(); }
    char16_t operator[](int32_t index) const { return View()[index]; }
    // Heap block details (0 when the text is not in a heap block).
    int32_t GetBlockSize() const;
    int32_t GetReferenceCount() const;

    // The text as UTF-8 (for file names and other system interfaces).
    std::string ToUtf8() const;
    // A text from UTF-8; a malformed sequence becomes U+FFFD and the next byte is read anew.
    static YStringT FromUtf8(const char* text, int32_t length = -1);

    // Exact comparison of the code units (no folding).
    bool Equals(const YTextView& other) const;
    template <int M>
    bool operator==(const YStringT<M>& other) const
    {
        return Equals(other.View());
    }
    bool operator==(const char* text) const { return Equals(YTextView(text)); }
    bool operator==(const char16_t* text) const { return Equals(YTextView(text)); }

    // Compares count characters from start with other from otherStart, folding case and
    // accents (CompareNoCase) or accents only (CompareFolded); 0 when equal.
    int32_t CompareNoCase(int32_t start, const YTextView& other, int32_t otherStart, int32_t count) const
    {
        return count <= 0 ? 0 : ::CompareNoCase(View().From(start), other.From(otherStart), count);
    }
    int32_t CompareFolded(int32_t start, const YTextView& other, int32_t otherStart, int32_t count) const
    {
        return count <= 0 ? 0 : ::CompareFolded(View().From(start), other.From(otherStart), count);
    }
    // Natural order of two whole texts (numbers by value); the sort order of file lists.
    static int32_t CompareNatural(const YTextView& a, const YTextView& b) { return ::CompareNatural(a, b, 0x7fffffff); }

    // --- Editing in place (each first makes the text private) ---
    void MakePrivate();
    void Reserve(int32_t count);
    // Writable characters after MakePrivate/Reserve; SetLength writes the terminator.
    char16_t* GetBuffer();
    void SetLength(int32_t newLength);
    void Append(const YTextView& other);
    void Append(char16_t character);
    YStringT& operator+=(const YTextView& other)
    {
        Append(other);
        return *this;
    }
    YStringT& operator+=(char16_t character)
    {
        Append(character);
        return *this;
    }
    void Delete(int32_t position, int32_t count);
    void Replace(int32_t index, int32_t count, const YTextView& text);
    int32_t ReplaceChar(const char16_t& from, const char16_t& to);
    void MakeLower();
    void TrimLeft();
    void TrimRight();
    void RemoveWhiteSpace();
    // Removes the control characters 1 to 8 and 11 to 31: tab and line feed stay, a
    // carriage return goes. Cleans texts read whole from streams and the clipboard.
    void RemoveControlChars();
    // Replaces every character from U+00C0 by its base letter (FoldAccentedChar).
    void FoldAccents();

    // --- New texts ---
    YStringT Mid(int32_t start, int32_t count) const;
    static YStringT FromInt(int64_t value, int8_t radix = 10, int8_t minimumWidth = 0, const char16_t& pad = u' ');
    static YStringT FromDouble(double value, int8_t decimals);

    // --- Searching (core/YStringSearch.cpp; ordinary texts only) ---
    // First occurrence of needle at or after start, comparing 'A'-'Z' without regard to
    // case (no accent folding); -1 when there is none.
    int32_t FindNoCase(YStringT needle, int32_t start) const;
    // Last occurrence that begins at or before start; -1 when there is none.
    int32_t FindLastNoCase(YStringT needle, int32_t start) const;
    // Replaces every occurrence of the character, found as by FindNoCase, by text; the
    // inserted text is never searched. Returns the number of replacements.
    int32_t ReplaceCharacter(const char16_t& character, const YStringT& text);

    // --- Splitting and conversions (core/YStringSplit.cpp, core/YTextConversions.cpp;
    //     ordinary texts only) ---
    // Appends the fields between separators to out; a filler stands for each empty field
    // (a separator at the very end adds nothing).
    void Split(const char16_t& separator, YStringArray& out, const YStringT& filler) const;
    // Split with every character of code 32 or below as separator.
    void SplitWords(YStringArray& out, const YStringT& filler) const;
    // Appends one integer per field between separators (optional "-", then digits up to
    // the first other character); an empty field appends defaultValue, and a separator
    // at the very end adds nothing.
    void SplitIntegers(char16_t separator, YIntegerList& out, int32_t defaultValue) const;
    // Shortens a name to at most maximum characters by turning its words into
    // capitalised fragments ("Output Gain Level", 9: "OutGaiLev").
    YStringT Abbreviate(int32_t maximum) const;
    // Keeps only the characters that the filter accepts.
    void Filter(const YCharFilter& filter);
    // The text as bytes: characters from 256 up become their base letter's low byte.
    YBuffer& ToNarrow(YBuffer& out, bool terminate) const;
    // The text as 16-bit units.
    YBuffer& ToWideBuffer(YBuffer& out, bool terminate) const;

private:
    template <int M>
    friend class YStringT;

    // The heap block a copy may share (null unless mode Shared).
    void* SharedBlock() const { return mode == Shared ? BlockOf(heapText) : nullptr; }
    struct LiteralTag
    {
    };
    constexpr YStringT(LiteralTag, const char* text) : length(ConstantLength(text)), mode(Constant), literal(text) {}
    static constexpr int32_t ConstantLength(const char* text)
    {
        int32_t count = 0;
        while (text[count] != 0)
            ++count;
        return count;
    }
    static void* BlockOf(const char16_t* text);
    void CopyFrom(const YTextView& source, void* sharedBlock);
    YStringT& Assign(const YTextView& source, void* sharedBlock);
    void SetCopy(const YTextView& source);
    bool InOwnStorage(const YTextView& view) const;
    void ReleaseBlock();

    int32_t length;
    int32_t mode;
    union
    {
        const char* literal;
        char16_t* heapText;
        char16_t inlineText[N];
    };
};

extern template class YStringT<60>;
extern template class YStringT<24>;
extern template class YStringT<4>;

using YString = YStringT<60>;
using YString24 = YStringT<24>;
using YString4 = YStringT<4>;

// Concatenation into a new ordinary text.
YString operator+(const YTextView& left, const YTextView& right);
