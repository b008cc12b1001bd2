#!/usr/bin/env bash
# Runs every LZH fuzz target at once for SECONDS each, with seed corpora
# made from the shared fixtures, and prints executions and findings.
#
#   fuzz/run_lzh_fuzz.sh BUILD_DIR WORK_DIR [SECONDS]
#
# BUILD_DIR is a clang build with -DZAV_FUZZ=ON (targets built); corpora,
# logs and crash files go to WORK_DIR, which must lie outside the project.
set -euo pipefail
build=$(realpath "$1")
work=$(realpath -m "$2")
seconds=${3:-600}
here=$(cd "$(dirname "$0")" && pwd)
fixtures="$here/../../shared/fixtures/lzh"
case "$work/" in "$(realpath "$here/..")/"*)
  echo "WORK_DIR must lie outside the project" >&2; exit 2 ;;
esac

targets=(header archive lh0 lh1 lh2 lh3 lh4 lh5 lh6 lh7 lhx lk7 lzs lz5 pm1 pm2)
mkdir -p "$work/crashes"
rm -rf "$work/seeds"
"$build/lzh_fuzz_seeds" "$fixtures" "$work/seeds"

pids=()
for target in "${targets[@]}"; do
  corpus="$work/corpus/$target"
  mkdir -p "$corpus"
  if [ -d "$work/seeds/$target" ]; then cp -n "$work/seeds/$target"/* "$corpus"/; fi
  "$build/lzh_${target}_fuzz" "$corpus" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/$target-" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-8s %14s %8s  %s\n' target executions corpus findings
for target in "${targets[@]}"; do
  log="$work/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
         grep -o '[0-9]*$' || echo "?")
  units=$(ls "$work/corpus/$target" | wc -l)
  found=$(ls "$work/crashes" | grep -c "^$target-" || true)
  printf '%-8s %14s %8s  %s\n' "$target" "$runs" "$units" "$found"
done
ls "$work/crashes"
exit $status
