#include "vst3host/YHostGesture.h"

namespace vst3host
{
bool HostHeardTheDrag(const std::string& calls, double before, double after, bool stepped)
{
    const bool gesture = calls.size() >= 3 && calls.front() == 'B' && calls.back() == 'E' &&
                         calls.find_first_not_of('P', 1) == calls.size() - 1;
    return gesture && (stepped ? after != before : after > before);
}
} // namespace vst3host
