#pragma once

// Makes the vendor's folders of the user's and the machine's data the product's data
// roots (settings, presets, styles, the font cache) and the home of its FFT wisdom, the
// measured plans that later instances and sessions start with. The bundle does so when it
// loads; so does every tool that must find the product's files.
void UseVARNODataRoots();
