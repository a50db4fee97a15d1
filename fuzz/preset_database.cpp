// Feeds arbitrary bytes to the preset manager as a preset folder file: loading (with
// its packing and write-back), unpacking every preset, stepping from a fuzzed current
// preset key, random presets and the randomizer. Nothing may crash or hang, and a save
// must load back equal in a second manager (see CheckSavedPresets).
#include "FuzzPresetRoundTrip.h"
#include "FuzzTempFolder.h"
#include <string>
#include <unistd.h>

#include "core/YException.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "params/YPresetable.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"

namespace
{
// Accepts every tree and reads it a little, as a settings object would.
struct CountingTarget : YPresetable
{
    int64_t attributes = 0;
    bool LoadPreset(YDataNode& settings, YControl*) override
    {
        attributes += settings.GetAttributeCount();
        return true;
    }
};

const std::string& Folder()
{
    static const std::string folder = MakeFuzzTempFolder("presets");
    return folder;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode::MaxDataSize = 4 << 20;
    YSharedRandom::Seed(size);
    // The first byte gives the length of the current preset's key that follows.
    const size_t keyLength = size > 0 ? std::min<size_t>(data[0] % 32, size - 1) : 0;
    YString key;
    for (size_t i = 0; i < keyLength; ++i)
        key += char16_t(data[1 + i]);
    const size_t start = size > 0 ? 1 + keyLength : 0;

    const YString path = YString::FromUtf8((Folder() + "/fuzz.presets").c_str());
    {
        YFileStream file(path, YFileStream::WriteNew);
        file.Write(data + start, int64_t(size - start));
        file.Close();
    }
    CountingTarget target;
    YPresetManager manager;
    manager.SetTarget(&target, YString::Literal("fuzz"), nullptr, path);
    try
    {
        manager.LoadXML();
        std::vector<YDataNode*> list;
        CollectPresets(manager.GetPresets(), false, list);
        for (YDataNode* preset : list)
        {
            YDataNode unpacked;
            try
            {
                UnpackPreset(*preset, unpacked);
            }
            catch (const YException&)
            {
            }
        }
        manager.GetCurrentPreset().Identifier = key;
        manager.LoadRelativePreset(nullptr, 1);
        manager.GetCurrentPreset().Identifier = key;
        manager.LoadRelativePreset(nullptr, -1);
        manager.LoadRandomPreset(nullptr);
        manager.GenerateRandomSettings();

        manager.SaveXML();
        CountingTarget otherTarget;
        YPresetManager other;
        other.SetTarget(&otherTarget, YString::Literal("fuzz"), nullptr, path);
        other.LoadXML();
        CheckSavedPresets(manager, other, &otherTarget, path);
    }
    catch (const YException&)
    {
    }
    ::unlink((Folder() + "/fuzz.presets").c_str());
    ::unlink((Folder() + "/fuzz.presets.unreadable").c_str());
    return 0;
}
