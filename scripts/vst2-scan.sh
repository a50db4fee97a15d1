#!/bin/sh
# Runs a real host's VST 2 scanner (Ardour's, Debian package "ardour") on the bundle's
# library and fails unless the effect is indexed. Skips (exit 0) where the scanner is
# not installed, as on CI.
#   scripts/vst2-scan.sh <path/to/VARNO.so> [effect name]
# The scanner's home and cache are a temporary folder, so nothing of the user's changes.
# Scan a release build: a library built with sanitizers cannot load into the scanner.
set -eu
library=${1:?usage: vst2-scan.sh <library.so> [effect name]}
name=${2:-VARNO}
scanner=/usr/lib/ardour7/ardour-vst-scanner
if [ ! -x "$scanner" ]; then
  echo "vst2-scan: skipped, $scanner is missing (apt-get install ardour)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/cache"
status=0
HOME="$work/home" XDG_CACHE_HOME="$work/cache" LD_LIBRARY_PATH=/usr/lib/ardour7 \
  "$scanner" -v -f "$library" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
if [ "$status" -ne 0 ]; then
  echo "vst2-scan: the scanner failed ($status)" >&2
  exit 1
fi
# The scanner writes its index (a .v2i file) into its cache; the effect must be in it.
index=$(find "$work" -name '*.v2i' 2>/dev/null | head -n 1)
if [ -n "$index" ] && grep -q "name=\"$name\"" "$index"; then
  echo "vst2-scan: $name indexed ($index)"
  cat "$index"
  exit 0
fi
echo "vst2-scan: $name was not indexed" >&2
exit 1
