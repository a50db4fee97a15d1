#include "gui/YHostLoopDrive.h"

#include "gui/YHostRunLoop.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YLibraryObject.h"
#include "platform/YNativeLayer.h"

#include <algorithm>

namespace
{
// The drives with members. They go at the library's end, not with the static objects: a
// host that ends its process with editors open leaves nothing here for a static destructor
// to unregister from its loop.
std::vector<std::shared_ptr<YHostLoopDrive>>& Drives()
{
    static constinit YLibraryObject<std::vector<std::shared_ptr<YHostLoopDrive>>> drives;
    return drives.Get();
}
} // namespace

YHostLoopDrive* YHostLoopDrive::Join(const YHostWindowAttachment& member, YHostRunLoop& loop,
                                     YWin32WindowSystem& system)
{
    std::vector<std::shared_ptr<YHostLoopDrive>>& drives = Drives();
    const auto found = std::find_if(drives.begin(), drives.end(), [&](const std::shared_ptr<YHostLoopDrive>& drive) {
        return drive->identity == loop.GetIdentity();
    });
    const std::shared_ptr<YHostLoopDrive> drive =
        found != drives.end() ? *found : std::make_shared<YHostLoopDrive>(loop.GetIdentity(), system);
    drive->members.push_back(Member{&member, &loop});
    if (!drive->registered && !drive->Register())
    {
        drive->members.pop_back();
        return nullptr;
    }
    if (found == drives.end())
        drives.push_back(drive);
    return drive.get();
}

void YHostLoopDrive::Leave(const YHostWindowAttachment& member)
{
    const auto leaving = std::find_if(members.begin(), members.end(),
                                      [&](const Member& m) { return m.attachment == &member; });
    if (leaving == members.end())
        return;
    YHostRunLoop& through = *leaving->loop;
    const bool heldRegistration = leaving == members.begin() && registered;
    members.erase(leaving);
    // The leaving member's loop object goes after it: a registration made through it is
    // taken back now and, while others remain, made again through the next one's (unless
    // that is the same object).
    if (heldRegistration && (members.empty() || members.front().loop != &through))
    {
        through.Stop();
        registered = false;
        if (!members.empty())
            Register();
    }
    if (!members.empty())
        return;
    // A pump in progress holds the drive until it returns.
    std::erase_if(Drives(), [this](const std::shared_ptr<YHostLoopDrive>& drive) { return drive.get() == this; });
}

bool YHostLoopDrive::Register()
{
    YHostRunLoop& loop = *members.front().loop;
    const int descriptor = YNativeLayer::Get().GetEventDescriptor();
    const std::weak_ptr<YHostLoopDrive> self = weak_from_this();
    const auto pump = [self] {
        if (const std::shared_ptr<YHostLoopDrive> drive = self.lock())
            drive->Pump();
    };
    // The timer also catches events that the layer read from its descriptor meanwhile
    // (they wait in its queue and leave the descriptor quiet) and messages that other
    // threads posted.
    registered = (descriptor < 0 || loop.WatchDescriptor(descriptor, pump)) &&
                 loop.StartTimer(system.GetOwner()->GetFramePeriod(), pump);
    if (!registered)
        loop.Stop();
    return registered;
}

void YHostLoopDrive::Pump()
{
    system.ProcessPendingMessages();
    // A lost server leaves the descriptor readable for ever (the loop would call at once,
    // again and again), and nothing of the windows shows any more: the loop lets go of both.
    if (registered && YNativeLayer::Get().IsConnectionLost())
    {
        members.front().loop->Stop();
        registered = false;
    }
}
