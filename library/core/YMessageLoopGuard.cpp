#include "core/YMessageLoopGuard.h"

#include "core/YException.h"
#include "core/YScopedLock.h"
#include "platform/YThreadId.h"

YMessageLoopGuard::YMessageLoopGuard(YMessageLoopRecord* record, Mode mode) : m_Record(record), m_Mode(mode)
{
    if (!m_Record)
        return;
    const uint64_t self = YThreadId::GetCurrent();
    YScopedLock lock(m_Record->Lock);
    if (m_Mode == Counting)
    {
        ++m_Record->Count;
        m_Record->ThreadId = self;
    }
    else if (m_Record->ThreadId != self && m_Record->Count > 0)
    {
        throw YException(YString(), YString("MessageLoopCounter not available."), 0);
    }
}

YMessageLoopGuard::~YMessageLoopGuard()
{
    if (!m_Record || m_Mode != Counting)
        return;
    m_Record->Lock.Lock(true, true, false);
    --m_Record->Count;
    m_Record->Lock.Unlock(true);
}
