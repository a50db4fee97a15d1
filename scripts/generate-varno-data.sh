#!/usr/bin/env bash
# Makes VARNO's embedded documents (product/data/VARNOEmbeddedData.cpp) from their
# readable sources, product/data/VARNOChain.xml and product/data/VARNODescription.xml,
# with the library's own writers and zlib, draws the editor images into
# product/data/VARNOImageData.cpp (zlib pixels, and JPEG through libjpeg-turbo), and prints
# all their sizes beside the reference sizes. Usage: scripts/generate-varno-data.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target varno-embed varno-images >/dev/null
"$build/tools/varno-embed" product/data/VARNOChain.xml product/data/VARNODescription.xml \
  product/data/VARNOEmbeddedData.cpp
"$build/tools/varno-images" product/data/VARNOImageData.cpp
