#pragma once

// Registers VARNO's fifteen editor images in the global image table under the names that
// the product description's controls use. The first call does it; later calls (a second
// editor or plug-in instance) do nothing.
void RegisterProductImages();
