#pragma once

#include <memory>
#include <vector>

class YHostRunLoop;
class YHostWindowAttachment;
class YWin32WindowSystem;

// What drives the editor windows shown in a host's windows on one loop of the host: the
// window layer's descriptor and one timer at the frame period, registered with that loop
// once however many editor windows it drives. A strict host refuses a descriptor that is
// watched already, and one pump serves every window anyway: the layer hands each event and
// each paint to the window it is for.
//
// The windows' attachments join with the loop object their host handed them and leave
// before that object goes. The registration is made through the first member's object and
// handed on to the next member's when that one leaves; the last one to leave takes it back.
// Once the window layer lost its server, the drive lets go of the loop at its next pump (the
// descriptor would stay readable for ever); a window that joins later registers again.
// GUI thread only.
class YHostLoopDrive : public std::enable_shared_from_this<YHostLoopDrive>
{
public:
    // The drive of the loop the object stands for, made (and registered) when there is none;
    // null, with nothing left registered for the member, when the host refuses.
    static YHostLoopDrive* Join(const YHostWindowAttachment& member, YHostRunLoop& loop, YWin32WindowSystem& system);
    // The member leaves; the drive ends with its last member (it may be gone on return).
    void Leave(const YHostWindowAttachment& member);

    YHostLoopDrive(const void* identity, YWin32WindowSystem& system) : identity(identity), system(system) {}
    YHostLoopDrive(const YHostLoopDrive&) = delete;
    YHostLoopDrive& operator=(const YHostLoopDrive&) = delete;

private:
    struct Member
    {
        const YHostWindowAttachment* attachment;
        YHostRunLoop* loop;
    };

    // Registers through the first member's loop object; false (nothing left registered)
    // when the host refuses.
    bool Register();
    // Delivers what is due to every window of the layer.
    void Pump();

    const void* const identity;
    YWin32WindowSystem& system;
    std::vector<Member> members;
    bool registered = false;
};
