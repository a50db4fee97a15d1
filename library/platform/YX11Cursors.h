#pragma once

#include "platform/YNativeLayer.h"
#include "platform/YX11Connection.h"

#include <map>

// The pointer's pictures: the standard shapes from the cursor font (or the cursor theme
// where Xcursor provides one), an empty one for the hidden cursor, and cursors made from
// images (ARGB through Xcursor).
class YX11Cursors
{
public:
    explicit YX11Cursors(const YX11Connection& connection);
    ~YX11Cursors();
    YX11Cursors(const YX11Cursors&) = delete;
    YX11Cursors& operator=(const YX11Cursors&) = delete;

    // The cursor of a shown standard shape (see YNativeLayerBase::StandardCursorShown),
    // made once; 13 is the hidden cursor.
    YX11Id GetStandard(int32_t shape);
    // A cursor of width * height opaque or fully transparent pixels (0xAARRGGBB); 0 when the
    // server cannot show images as cursors.
    YX11Id Create(const uint32_t* pixels, int32_t width, int32_t height, int32_t hotX, int32_t hotY);
    void Destroy(YX11Id cursor);

private:
    YX11Id MakeHidden() const;

    const YX11Connection& m_Connection;
    std::map<int32_t, YX11Id> m_Standard;
};
