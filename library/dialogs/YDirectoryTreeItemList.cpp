#include "dialogs/YDirectoryTreeItemList.h"

#include "core/YException.h"
#include "core/YAccentFolding.h"
#include "dialogs/YDirectoryTreeItem.h"

namespace
{
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t FoldCharacter(char16_t c)
{
    c = FoldAccentedChar(c);
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Natural order of file names: every run of digits compares by its value (so "a2" comes
// before "a10"), any other character without regard to case and accents. Of two runs of
// equal value the shorter (fewer leading zeros) comes first only when nothing else
// decides.
} // namespace

int32_t YDirectoryTreeItemList::CompareNames(const YString& a, const YString& b)
{
    const int32_t lengthA = a.GetLength();
    const int32_t lengthB = b.GetLength();
    int32_t i = 0;
    int32_t j = 0;
    int32_t zerosOrder = 0;
    while (i < lengthA && j < lengthB)
    {
        if (IsDigit(a[i]) && IsDigit(b[j]))
        {
            const int32_t startA = i;
            const int32_t startB = j;
            while (i < lengthA && a[i] == u'0')
                ++i;
            while (j < lengthB && b[j] == u'0')
                ++j;
            const int32_t valueA = i;
            const int32_t valueB = j;
            while (i < lengthA && IsDigit(a[i]))
                ++i;
            while (j < lengthB && IsDigit(b[j]))
                ++j;
            // Without leading zeros the longer run is the larger number; runs of one
            // length compare digit by digit.
            if (i - valueA != j - valueB)
                return (i - valueA) - (j - valueB);
            for (int32_t k = 0; k < i - valueA; ++k)
                if (a[valueA + k] != b[valueB + k])
                    return int32_t(a[valueA + k]) - int32_t(b[valueB + k]);
            if (zerosOrder == 0)
                zerosOrder = (i - startA) - (j - startB);
            continue;
        }
        const char16_t x = FoldCharacter(a[i]);
        const char16_t y = FoldCharacter(b[j]);
        if (x != y)
            return int32_t(x) - int32_t(y);
        ++i;
        ++j;
    }
    if (i < lengthA || j < lengthB)
        return (lengthA - i) - (lengthB - j);
    return zerosOrder;
}

void YDirectoryTreeItemList::Sort()
{
    YPointerArray<YDirectoryTreeItem>::Sort([](const YDirectoryTreeItem* a, const YDirectoryTreeItem* b) {
        if (a->GetKind() != b->GetKind())
            return a->GetKind() - b->GetKind();
        if (a->IsScannable() != b->IsScannable())
            return int32_t(a->IsScannable()) - int32_t(b->IsScannable());
        return CompareNames(a->GetName(), b->GetName());
    });
}

void YDirectoryTreeItemList::RemoveAt(int32_t index, bool keep, bool shrink)
{
    if (index < 0 || index >= GetCount())
        throw YException(YString(), YString("Index out of range."), 0);
    YDirectoryTreeItem* removed = (*this)[index];
    YDirectoryTreeItem* parent = removed->GetParent();
    if (!keep)
        delete removed;
    YArray::RemoveAt(index, true, false);
    if (shrink)
        Shrink();
    if (parent && &parent->GetChildren() == this)
        parent->LinkChildren();
}
