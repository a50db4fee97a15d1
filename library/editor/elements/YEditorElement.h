#pragma once

#include <cstdint>

class YDataNode;
class YImageLibrary;

// The factors from description pixels to screen pixels, horizontal and vertical.
struct YZoomPair
{
    double x = 1.0;
    double y = 1.0;
};

// What every editor element adds to the control it is built on: the loader that reads
// its description element once, right after construction, and the zoom pair that the
// editor rewrites when it scales (an element never changes its own pair).
class YEditorElement
{
public:
    YEditorElement() = default;
    YEditorElement(const YEditorElement&) = delete;
    YEditorElement& operator=(const YEditorElement&) = delete;
    virtual ~YEditorElement() = default;

    // Reads the element's attributes and loads its images; a bad description throws
    // YException with the element's message.
    virtual void Load(YDataNode& element, YImageLibrary* library) = 0;
    // Nothing shows the element for now (its editor closed): lets go of its pictures and
    // what was made from them; the next paint makes them again.
    virtual void ReleasePictures() {}

    YZoomPair& GetZoom() { return zoom; }
    const YZoomPair& GetZoom() const { return zoom; }

protected:
    YZoomPair zoom;
};
