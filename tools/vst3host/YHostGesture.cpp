/*
 * Plays a mouse drag into the editor's window and judges the outcome from the calls the host heard
 * and from the picture shown. The waiting functions hand the caller's pump a check that stores its
 * latest reading outside itself, so a wait that times out still leaves the last state seen for the
 * final verdict.
 */
#include "vst3host/YHostGesture.h"

#include <cstdio>

namespace vst3host
{
bool HostHeardTheDrag(const std::string& calls, double before, double after, bool stepped)
{
    // With "BPPE" the first letter after B that is not P sits at index 3, the last one, so it
    // passes; "BPBE" stops at 2 and fails.
    const bool gesture = calls.size() >= 3 && calls.front() == 'B' && calls.back() == 'E' &&
                         calls.find_first_not_of('P', 1) == calls.size() - 1;
    return gesture && (stepped ? after != before : after > before);
}

void DragUp(HostWindow& window, int32_t x, int32_t y, const HostWindow::Pump& pump)
{
    window.MovePointer(x, y);
    window.PressButton(true);
    for (int32_t step = 1; step <= 8; ++step)
    {
        window.MovePointer(x, y - 5 * step);
        // The check stays false so that the pump runs its whole 20 ms and the editor can handle
        // each motion before the next.
        pump([] { return false; }, 20);
    }
    window.PressButton(false);
}

std::string CallsUntilGestureEnd(const HostWindow::Pump& pump, const std::function<std::string()>& heard,
                                 int milliseconds)
{
    std::string calls;
    pump(
        [&] {
            calls = heard();
            return !calls.empty() && calls.back() == 'E';
        },
        milliseconds);
    return calls;
}

bool WaitForPicture(HostWindow& window, const HostWindow::Pump& pump, bool shown, std::vector<uint32_t>& pixels,
                    int milliseconds)
{
    bool waited = false;
    pump(
        [&] {
            // The picture counts as settled when two captures in a row are equal. The first check
            // compares with whatever the caller left in pixels.
            std::vector<uint32_t> last = std::move(pixels);
            pixels = window.Capture();
            waited = ShowsAPicture(pixels) == shown && (!shown || pixels == last);
            return waited;
        },
        milliseconds);
    return waited;
}

bool OnlyTheControlChanged(HostWindow& window, const std::vector<uint32_t>& shown, const PixelArea& area,
                           const HostWindow::Pump& pump, int milliseconds, std::vector<uint32_t>& second)
{
    pump(
        [&] {
            second = window.Capture();
            return ComparePictures(shown, second, window.GetWidth(), area).Inside > 0;
        },
        milliseconds);
    const PictureDifference difference = ComparePictures(shown, second, window.GetWidth(), area);
    std::printf("second picture: %lld pixels changed inside the knob (%d,%d to %d,%d), %lld outside\n",
                static_cast<long long>(difference.Inside), area.Left, area.Top, area.Right, area.Bottom,
                static_cast<long long>(difference.Outside));
    return difference.Inside > 0 && difference.Outside == 0;
}
} // namespace vst3host
