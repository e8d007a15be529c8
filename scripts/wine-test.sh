#!/usr/bin/env bash
# wine-test.sh WINE PROGRAM ARGS...: runs a test program under wine with its output in a file,
# then prints it. A program that the test leaves running (Explorer showing a folder, wine's
# desktop) inherits the output of the process that started it: a file, not ctest's pipe, so that
# ctest does not wait for it.
set -u
out=$(mktemp /tmp/stocktake-wine-test.XXXXXX)
"$@" >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
exit $status
