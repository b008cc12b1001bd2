#!/usr/bin/env bash
# Runs the archive reader's fuzz target for SECONDS, seeded from the shared
# fixtures, in two runs side by side: archives of up to 64 KiB, and with
# room for the seed of 70,000 members (inputs up to 2.2 MB). Prints
# executions and findings.
#
#   fuzz/run_archive_fuzz.sh BUILD_DIR WORK_DIR [SECONDS]
#
# BUILD_DIR is a clang build with -DZAV_FUZZ=ON (archive_reader_fuzz and
# lzh_fuzz_seeds built); corpora, logs and crash files go to WORK_DIR,
# which must lie outside the project. The target changes its working
# directory, so every path handed to it is absolute.
set -euo pipefail
build=$(realpath "$1")
work=$(realpath -m "$2")
seconds=${3:-600}
here=$(cd "$(dirname "$0")" && pwd)
fixtures="$here/../../shared/fixtures/lzh"
case "$work/" in "$(realpath "$here/..")/"*)
  echo "WORK_DIR must lie outside the project" >&2; exit 2 ;;
esac

mkdir -p "$work/crashes"
rm -rf "$work/seeds"
"$build/lzh_fuzz_seeds" "$fixtures" "$work/seeds"
declare -A max_len=([small]=65536 [many]=2200000)
pids=()
for run in small many; do
  corpus="$work/corpus/$run"
  mkdir -p "$corpus"
  cp -n "$work/seeds/archive"/* "$corpus"/
  if [ "$run" = many ]; then cp -n "$work/seeds/many"/* "$corpus"/; fi
  "$build/archive_reader_fuzz" "$corpus" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len="${max_len[$run]}" \
    -print_final_stats=1 -artifact_prefix="$work/crashes/$run-" \
    >"$work/$run.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-6s %12s %8s  %s\n' run executions corpus findings
for run in small many; do
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' \
               "$work/$run.log" | grep -o '[0-9]*$' || echo "?")
  units=$(ls "$work/corpus/$run" | wc -l)
  found=$(ls "$work/crashes" | grep -c "^$run-" || true)
  printf '%-6s %12s %8s  %s\n' "$run" "$executions" "$units" "$found"
done
ls "$work/crashes"
exit $status
