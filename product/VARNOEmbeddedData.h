#pragma once

// VARNO's embedded documents (generated at build time by tools/varno-embed from
// product/data/*.xml): the zlib-compressed XML product description and the
// zlib-compressed YBX module chain.
extern const unsigned char VARNODescriptionData[];
extern const int VARNODescriptionDataSize;
extern const unsigned char VARNOChainData[];
extern const int VARNOChainDataSize;

// The editor's images as YIMG blocks (drawn at build time by tools/varno-images), in name
// order.
struct VARNOEmbeddedImage
{
    const char* name;
    const unsigned char* data;
    int size;
};
extern const VARNOEmbeddedImage VARNOImages[];
extern const int VARNOImageCount;
