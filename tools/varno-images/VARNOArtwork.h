#pragma once

// VARNO's fifteen editor images: their sizes, frame counts and YIMG types, and the
// painters that draw every frame.
#include "ArtFont.h"
#include "ArtFrame.h"
#include "EditorLayout.h"

#include <cstdint>
#include <string>

// The fonts of the artwork, one per size and weight.
struct ArtFonts
{
    ArtFont letter{true, 24};       // the snapshot buttons' A and B
    ArtFont legend{true, 17, 1};    // COPY, BYPASS
    ArtFont state{true, 24, 1};     // oversampling factors, instrument and mode names, - and +
    ArtFont label{true, 26, 3};     // the words beside the controls
    ArtFont caption{true, 18, 2};   // OVERSAMPLING, the knobs' scale ends, the vendor
    ArtFont title{true, 124, 18};   // the product's name
    ArtFont subtitle{false, 22, 6}; // what the product is
};

struct ArtContext
{
    const EditorLayout& layout;
    ArtFonts& fonts;
};

using Painter = void (*)(ArtFrame&, int32_t state, int32_t states, ArtContext&);

struct ImageLayout
{
    const char* name;
    int32_t width, height, frameHeight, type;
    int32_t states; // frames stacked vertically in the artwork
    Painter painter;

    int32_t FrameHeight() const { return height / states; }
};

extern const ImageLayout VARNOArtwork[15];

// The image of that name; "Unknown image ..." when there is none.
const ImageLayout& FindArtwork(const std::string& name);
