#pragma once

#include <cstdint>

// The texture that the OpenGL drawer makes from a bitmap or mask the first time it draws
// it. The image owns the descriptor and deletes it with its pixels; making, uploading and
// refreshing the texture is the drawer's.
struct YOpenGLTexture
{
    uint32_t name = 0; // the texture object, 0 before the first upload
    int32_t width = 0; // the size of the uploaded texture (a power of two where needed)
    int32_t height = 0;
    bool sharp = false; // magnified without smoothing (the image's sharp bit)
};
