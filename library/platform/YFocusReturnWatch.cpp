#include "platform/YFocusReturnWatch.h"

YFocusReturnWatch::YFocusReturnWatch(uint64_t putSerial) : m_PutSerial(putSerial) {}

YFocusReturnWatch::Step YFocusReturnWatch::Observe(Change change, uint64_t serial)
{
    const bool afterOurs = serial >= m_PutSerial;
    switch (change)
    {
    case Change::Owner:
        if (afterOurs)
            return Step::PutAgain;
        m_OwnerBefore = true;
        return Step::Wait;
    case Change::Target:
        // Ours landed; the window manager's focus of the owner may still follow unless it came first.
        return afterOurs && m_OwnerBefore ? Step::End : Step::Wait;
    case Change::Elsewhere:
        return afterOurs ? Step::End : Step::Wait;
    }
    return Step::End;
}
