#pragma once

#include "core/YString.h"

#include <cstdint>

class YStream;

// Made-up preset names from two word lists in the user's data folder ("WORDLIST1.txt"
// and "WORDLIST2.txt": 8-bit text, one word per line), for the extended preset tools.

// A word of the list: the line after the one holding a random byte of the file.
YString GetRandomWord(int32_t listNumber);
// A word of list 1, a blank and a word of list 2, in sentence case ("Deep ocean").
YString GetRandomPresetName();

// The word GetRandomWord takes for the random value r: the line after the one that
// holds byte r modulo the size, trimmed of codes 32 and below. An empty list throws
// "The word list is empty."; a value in the last line throws "Could not load a line
// from stream.".
YString ReadWordAfter(YStream& list, uint32_t r);
