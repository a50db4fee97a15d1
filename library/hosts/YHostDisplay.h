#pragma once

// The window layer of a host's process: the X11 layer on the host's display ($DISPLAY),
// installed when nothing else installed a layer, before the plug-in's GUI module and its
// windows are made on it, and taken out again when the library goes. Without a display
// the in-memory layer stays, and no editor can be embedded. Once the layer lost its
// server, the next call connects it to the display $DISPLAY names then. Host's UI thread.
class YHostDisplay
{
public:
    static void Ensure();
};
