#!/usr/bin/env bash
# Installs a built VARNO bundle where Linux hosts look for plug-ins: the VST 3 bundle into
# ~/.vst3 and its library, which also carries the VST 2 entry, into ~/.vst for hosts built
# without VST 3.
#     scripts/install-plugin.sh <build folder>
set -euo pipefail
build=${1:?usage: install-plugin.sh <build folder>}
bundle="$build/VARNO.vst3"
[ -f "$bundle/Contents/x86_64-linux/VARNO.so" ] || { echo "no bundle in $build" >&2; exit 1; }

mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/VARNO.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/VARNO.vst3."
cp "$bundle/Contents/x86_64-linux/VARNO.so" "$HOME/.vst/VARNO.so.new"
mv -f "$HOME/.vst/VARNO.so.new" "$HOME/.vst/VARNO.so"
echo "Installed $HOME/.vst/VARNO.so (VST 2)."
