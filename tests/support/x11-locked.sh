#!/bin/sh
# Runs a command holding the test display's lock, the one X11TestDisplay takes: the
# command's windows and XTest hand meet no other X11 test's while the tests run in parallel.
lock="/tmp/ylib-x11-tests-$(printf '%s' "$DISPLAY" | tr ':/' '__').lock"
exec flock "$lock" "$@"
