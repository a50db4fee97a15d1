#!/bin/sh
# ./run.sh's install step into a home folder of the test's own: the VST 3 bundle lands in
# ~/.vst3, the library in ~/.vst, and the VST 2 host opens the editor of the one in ~/.vst
# (for a second: without it the host would wait for its window to be closed).
#     install_test.sh <install-plugin.sh> <build folder> <home folder> <vst2host-show>
set -eu
install=$1 build=$2 home=$3 host=$4
rm -rf "$home"
mkdir -p "$home"
HOME="$home" "$install" "$build"
test -f "$home/.vst3/VARNO.vst3/Contents/x86_64-linux/VARNO.so"
test -f "$home/.vst/VARNO.so"
exec "$host" "$home/.vst/VARNO.so" --seconds 1
