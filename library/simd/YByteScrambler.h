#pragma once

#include <cstdint>

// The byte scrambler of the compressing streams. Every byte is combined with a running
// key byte that then moves on; the same call scrambles and unscrambles, and a sequence of
// calls that carries the key byte along gives the same bytes as one call over all of them.
// This is obfuscation only, never protection.
constexpr uint8_t ScramblerStartKey = 0x5A;

// Called through its processor-dispatched kernel pointer.
void XorScrambleBytes(uint8_t* bytes, int32_t count, uint8_t* key);
