#!/usr/bin/env bash
# Generates a small shop and runs every benchmark once on it: a benchmark that fails, or whose
# twin's result differs from the program's, fails the run.
set -euo pipefail
gen=$1
bench=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The bare start is a twin like the others: a file it cannot read fails it instead of timing it.
mkdir "$dir/junk"
echo "bukan database" > "$dir/junk/kuvo.sdb"
if KUVO_BENCH_BARE_START="$dir/junk" "$bench"; then
  echo "kuvo-bench: the bare start went through on a file that is no database" >&2
  exit 1
fi
"$gen" --out "$dir/kuvo.sdb" --items 3000 --contacts 100 --lines 5000 --seed 5
KUVO_BENCH_WORK="$dir" KUVO_BENCH_STATION_SALES=5 KUVO_BENCH_IMPORT_ROWS=2000 QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.01
