#pragma once

// A hold on the window layer of a host's process: the X11 layer on the host's display
// ($DISPLAY). An editor a host shows holds the host's display from its window's creation
// on; the last one going closes the display's connection, after the GUI. The first
// holder opens it and installs it when no other layer is installed (without a display the
// in-memory layer stays, and no editor can be embedded); the last one takes it out again and
// closes the connection, so that nothing of it is left for the library's end. The timers
// made before move onto the layer and off it again. Host's UI thread.
class YHostDisplay
{
public:
    YHostDisplay();
    ~YHostDisplay();
    YHostDisplay(const YHostDisplay&) = delete;
    YHostDisplay& operator=(const YHostDisplay&) = delete;

    // Once the layer opened here lost its server (under an earlier editor), connects it to
    // the display $DISPLAY names now, for the next editor.
    static void Reconnect();
};
