#!/bin/sh
# Runs a real host's scanner (Ardour's, Debian package "ardour") on a VST 3 bundle or a
# VST 2 library and fails unless the plug-in is indexed. Skips (exit 0) where the
# scanner is not installed, as on CI.
#   scripts/plugin-scan.sh vst3 <path/to/VARNO.vst3> [class name]
#   scripts/plugin-scan.sh vst2 <path/to/VARNO.so> [effect name]
# The scanner's home and cache are a temporary folder, so nothing of the user's changes.
# Scan a release build: a library built with sanitizers cannot load into the scanner.
set -eu
usage="usage: plugin-scan.sh vst2|vst3 <path> [name]"
format=${1:?$usage}
target=${2:?$usage}
name=${3:-VARNO}
case "$format" in
  vst3) scanner=/usr/lib/ardour7/ardour-vst3-scanner index_pattern='*.v3i' ;;
  vst2) scanner=/usr/lib/ardour7/ardour-vst-scanner index_pattern='*.v2i' ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
if [ ! -x "$scanner" ]; then
  echo "$format-scan: skipped, $scanner is missing (apt-get install ardour)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/cache"
status=0
HOME="$work/home" XDG_CACHE_HOME="$work/cache" LD_LIBRARY_PATH=/usr/lib/ardour7 \
  "$scanner" -v -f "$target" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
if [ "$status" -ne 0 ]; then
  echo "$format-scan: the scanner failed ($status)" >&2
  exit 1
fi
# The scanner writes its index into its cache; the plug-in must be in it.
index=$(find "$work" -name "$index_pattern" 2>/dev/null | head -n 1)
if [ -n "$index" ] && grep -q "name=\"$name\"" "$index"; then
  echo "$format-scan: $name indexed ($index)"
  cat "$index"
  exit 0
fi
# Some scanner versions only report the class on their output.
if grep -q "name=\"$name\"" "$work/out.txt"; then
  echo "$format-scan: $name reported by the scanner"
  exit 0
fi
echo "$format-scan: $name was not indexed" >&2
exit 1
