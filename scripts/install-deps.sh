#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need.
# apt-get runs only when something is missing, so a prepared machine starts at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build g++ ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpixman-1-dev  # speed anchor of the rasteriser benchmark only
  clang libclang-rt-14-dev
  lld  # links the sanitizer builds' programs (test.sh)
  zlib1g-dev libbz2-dev libpng-dev libjpeg62-turbo-dev libflac-dev libmad0-dev
  libfreetype-dev libfontconfig-dev libfftw3-dev fonts-dejavu-core
  fonts-roboto  # the face the style falls back to when its own fonts are missing
  libegl-dev libgl-dev libglew-dev libglu1-mesa-dev  # the OpenGL drawer (EGL, GLEW, GLU; opened at run time)
  libgl1-mesa-dri  # Mesa's llvmpipe, on which the OpenGL drawer's tests run without a display
  libx11-dev libxext-dev libxcursor-dev  # the window layer's X11 back end (MIT-SHM, ARGB cursors)
  libxtst-dev xvfb  # the X11 tests: a display of their own and XTest input
  openbox  # a window manager the window tests start on their own display, to see our windows framed, placed and stacked as on a desktop
  x11-utils  # xprop, which tells those tests that the window manager has started
  python3  # the demo DI synthesiser of ./run.sh and the product's render test
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
