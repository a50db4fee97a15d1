#pragma once

// VARNO's embedded documents (generated into product/data/VARNOEmbeddedData.cpp by
// scripts/generate-varno-data.sh): the zlib-compressed XML product description and the
// zlib-compressed YBX module chain.
extern const unsigned char VARNODescriptionData[];
extern const int VARNODescriptionDataSize;
extern const unsigned char VARNOChainData[];
extern const int VARNOChainDataSize;
