#include "window/YWorkArea.h"

#include <mutex>

namespace
{
std::mutex areaLock;
YRect workArea{0, 0, 1919, 1079};
}

void GetWorkArea(YRect& area)
{
    std::lock_guard<std::mutex> lock(areaLock);
    area = workArea;
}

void SetWorkArea(const YRect& area)
{
    std::lock_guard<std::mutex> lock(areaLock);
    workArea = area;
}
