#pragma once

// Processor and scheduler hints for code that spins before it sleeps.
class YProcessor
{
public:
    // One spin-wait pause instruction.
    static void Pause();
    // Gives the rest of the time slice to another ready thread.
    static void SwitchToThread();
};
