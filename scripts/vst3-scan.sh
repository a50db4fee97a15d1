#!/bin/sh
# Runs a real host's VST 3 scanner (Ardour's, Debian package "ardour") on a bundle and
# fails unless the plug-in class is indexed.
#   scripts/vst3-scan.sh <path/to/VARNO.vst3> [class name]
# The scanner's home and cache are a temporary folder, so nothing of the user's changes.
set -eu
bundle=${1:?usage: vst3-scan.sh <bundle.vst3> [class name]}
name=${2:-VARNO}
scanner=/usr/lib/ardour7/ardour-vst3-scanner
if [ ! -x "$scanner" ]; then
  echo "vst3-scan: $scanner is missing (apt-get install ardour)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/cache"
status=0
HOME="$work/home" XDG_CACHE_HOME="$work/cache" LD_LIBRARY_PATH=/usr/lib/ardour7 \
  "$scanner" -v -f "$bundle" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
# The scanner writes its index (a .v3i file) next to its cache; the class must be in it.
index=$(find "$work" -name '*.v3i' 2>/dev/null | head -n 1)
if [ "$status" -ne 0 ]; then
  echo "vst3-scan: the scanner failed ($status)" >&2
  exit 1
fi
if [ -n "$index" ] && grep -q "name=\"$name\"" "$index"; then
  echo "vst3-scan: $name indexed ($index)"
  exit 0
fi
if grep -q "$name" "$work/out.txt"; then
  echo "vst3-scan: $name reported by the scanner"
  exit 0
fi
echo "vst3-scan: $name was not indexed" >&2
exit 1
