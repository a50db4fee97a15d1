#include "dialogs/YDirectorySettings.h"

#include "core/YEntryGuard.h"
#include "core/YKeywordSet.h"
#include "data/YDataNode.h"
#include "data/YFile.h"

#include <algorithm>

namespace
{
constexpr const char* FontNames[] = {"normal", "bold", "italic", "small", "large1", "large2", "large3", "large4"};
const YKeywordSet fontNames(FontNames);
} // namespace

void YDirectorySettings::Read(const YDataNode& root)
{
    fontIndex = std::max(0, fontNames.IndexOf(root.GetAttributeText(YHashedString("font"), YString())));
    const YDataNode::Attribute* found = root.GetAttributes().Find(YHashedString("priority"));
    const int64_t value = found ? found->Value.ToInt64() : 0;
    priority = int8_t(std::clamp<int64_t>(value, INT8_MIN, INT8_MAX));
}

bool YDirectorySettings::ReadFolder(const YString& folder)
{
    const YString path = YFile::JoinPath(folder, YString(FileName));
    if (!YFile::IsFile(path))
        return false;
    return RunGuarded("Load directory settings", [&] {
        YDataNode root;
        root.LoadFromFile(path, FileBounds);
        Read(root);
        return true;
    }, false);
}
