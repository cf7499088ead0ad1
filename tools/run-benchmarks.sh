#!/usr/bin/env bash
# Runs every benchmark (build/bin/*_bench) with short timing and prints one
# table: each measure, its figure, the yardstick measured in the same run, and
# the ratio. Each benchmark's own output is kept in a folder named at the end.
#
#   tools/run-benchmarks.sh [MIN_TIME_SECONDS]   (default 0.1 per benchmark)
set -euo pipefail
cd "$(dirname "$0")/.."
min_time="${1:-0.1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

tools/build.sh default >/dev/null
out=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-benchmarks-XXXXXX")
shopt -s nullglob
benches=(build/bin/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "run-benchmarks: no benchmarks in build/bin" >&2
  exit 1
fi
status=0
for bench in "${benches[@]}"; do
  name=$(basename "$bench")
  echo "run-benchmarks: $name" >&2
  run=("$bench")
  # Whole-process start-up is timed under a real X server when one can be had.
  if [ "$name" = startup_process_bench ] && command -v Xvfb >/dev/null 2>&1; then
    run=(tools/with-x-server.sh "$bench")
  fi
  if ! "${run[@]}" --benchmark_min_time="$min_time" \
      --benchmark_out="$out/$name.json" --benchmark_out_format=json \
      >"$out/$name.txt" 2>"$out/$name.err"; then
    echo "run-benchmarks: $name failed, see $out/$name.err" >&2
    status=1
  fi
done
python3 tools/bench_table.py "$out"
echo "run-benchmarks: each benchmark's own output is in $out" >&2
exit $status
