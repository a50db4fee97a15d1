#include "platform/YFocusReturnWatch.h"

YFocusReturnWatch::YFocusReturnWatch(uint64_t putSerial) : m_PutSerial(putSerial) {}

YFocusReturnWatch::Step YFocusReturnWatch::Observe(Change change, uint64_t serial) const
{
    if (serial < m_PutSerial) // overtaken by ours
        return Step::Wait;
    switch (change)
    {
    case Change::Owner:
        return Step::PutAgain;
    case Change::Target: // ours landed; the window manager's answer may still follow
    case Change::Nothing:
        return Step::Wait;
    case Change::Elsewhere:
        return Step::End;
    }
    return Step::End;
}
