#pragma once

#include "core/YString.h"

#include <cstdint>
#include <cstring>
#include <mutex>

// The hash and table building shared by every keyword-set size.
class YKeywordSetBase
{
public:
    // Hash of the first min(length, prefixLength) characters: x starts at 1 and each
    // character code (A-Z lowered, taken as a signed byte) times (position + 5) is
    // xor-ed in.
    template <typename CodeAt>
    static uint32_t Hash(int32_t length, int32_t prefixLength, CodeAt codeAt)
    {
        const int32_t n = length < prefixLength ? length : prefixLength;
        uint32_t x = 1;
        for (int32_t i = 0; i < n; ++i)
        {
            uint32_t code = codeAt(i);
            if (code >= 'A' && code <= 'Z')
                code += 32;
            const int32_t v = static_cast<int8_t>(static_cast<uint8_t>(code));
            x ^= static_cast<uint32_t>(v) * static_cast<uint32_t>(i + 5);
        }
        return x;
    }

protected:
    // Chooses the prefix length and places the names into count slots chained by next.
    static int32_t Build(const char* const* names, int32_t count, int32_t* slot, int32_t* next, int32_t* scratch);
    static int32_t IndexOf(const YString& text, const char* const* names, int32_t count, int32_t prefixLength,
                           const int32_t* slot, const int32_t* next);
};

// A fixed, ordered list of names that turns a stored name back into its index without
// regard to case, through a chained hash table of N slots built on the first lookup.
// Instances are static objects shared by every reader of the list.
template <int32_t N>
class YKeywordSet : public YKeywordSetBase
{
public:
    constexpr explicit YKeywordSet(const char* const (&names)[N]) : m_names(names) {}
    YKeywordSet(const YKeywordSet&) = delete;
    YKeywordSet& operator=(const YKeywordSet&) = delete;

    // The index of the name equal to the text (case-insensitive, accents folded), or -1.
    int32_t IndexOf(const YString& text) const
    {
        EnsureBuilt();
        return YKeywordSetBase::IndexOf(text, m_names, N, m_prefixLength, m_slot, m_next);
    }

    // The name to store for an index; empty for an index outside the list.
    const char* GetName(int32_t index) const { return index >= 0 && index < N ? m_names[index] : ""; }
    // The whole list, in index order.
    const char* const* GetNames() const { return m_names; }
    static constexpr int32_t GetCount() { return N; }
    // The table: how many leading characters the hash reads, the name index held by each
    // slot, and each slot's successor in its chain (N ends a chain).
    int32_t GetPrefixLength() const
    {
        EnsureBuilt();
        return m_prefixLength;
    }
    int32_t GetSlot(int32_t s) const
    {
        EnsureBuilt();
        return m_slot[s];
    }
    int32_t GetNext(int32_t s) const
    {
        EnsureBuilt();
        return m_next[s];
    }

private:
    // Builds the table once; concurrent first lookups all wait for the finished table.
    void EnsureBuilt() const
    {
        std::call_once(m_built, [this] {
            int32_t scratch[N];
            m_prefixLength = Build(m_names, N, m_slot, m_next, scratch);
        });
    }

    const char* const* m_names;
    mutable int32_t m_slot[N] = {};
    mutable int32_t m_next[N] = {};
    mutable int32_t m_prefixLength = 0;
    mutable std::once_flag m_built;
};

using YKeywordSet2 = YKeywordSet<2>;
using YKeywordSet3 = YKeywordSet<3>;
using YKeywordSet4 = YKeywordSet<4>;
using YKeywordSet5 = YKeywordSet<5>;
using YKeywordSet7 = YKeywordSet<7>;
using YKeywordSet8 = YKeywordSet<8>;
using YKeywordSet11 = YKeywordSet<11>;
using YKeywordSet14 = YKeywordSet<14>;
