#!/usr/bin/env bash
# Every benchmark once, one after another, for the README's table: run it on a quiet machine
# (nothing else building or testing), since each bench times both sides in the same run but the
# ratios still move with the neighbours' load.
#   bench/run_all.sh [BUILD_DIR] [REPEAT]      (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repeat=${2:-5}
cmake --build "$build" --target precount_bench shelftable_bench recheck_bench selfcheck_bench xls_bench xlsx_bench \
  print_bench >/dev/null
run() {
  printf '\n== %s (load %s)\n' "$*" "$(cut -d' ' -f1-3 /proc/loadavg)"
  "$@"
}
run "$build/bench/xls/xls_bench" --repeat "$repeat"
run "$build/bench/xlsx/xlsx_bench" --repeat "$repeat"
run "$build/bench/precount/precount_bench" --repeat "$repeat"
run "$build/bench/shelftable/shelftable_bench" --repeat "$repeat"
run "$build/bench/recheck/recheck_bench" --repeat "$repeat"
run "$build/bench/selfcheck/selfcheck_bench" --repeat "$repeat"
run "$build/bench/print/print_bench" --repeat 3
