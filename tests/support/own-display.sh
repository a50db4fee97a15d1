#!/bin/sh
# Runs a command on an X display of its own: an Xvfb that picks a free display number and
# writes it to a pipe, ended when the command ends. Test programs run in parallel this way
# without waiting for each other, and the pointer and keys one of them moves never reach
# another's windows. The command's exit status is this script's.
#     own-display.sh <command> [arguments...]
set -u
pipe=$(mktemp -u "${TMPDIR:-/tmp}/own-display.XXXXXX")
mkfifo "$pipe" || exit 1
# -noreset: the server outlives its last client, so a test that connects after another
# closed finds it still there.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$pipe" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$pipe"' EXIT
trap 'exit 143' TERM INT HUP
# The pipe's reader waits for the number at most half a minute (a slow machine's start).
number=$(timeout 30 head -n 1 "$pipe")
rm -f "$pipe"
if [ -z "$number" ]; then
    echo "own-display.sh: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$number"
export DISPLAY
"$@"
