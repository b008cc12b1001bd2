#!/usr/bin/env bash
# Our LZH encoders against the classic archivers on the benchmark corpus,
# in one run: archive size and packing time per set and method, for jlha
# (Debian's jlha-utils), our encoder on each of THREADS (a comma list, by
# default 1,2,4,8), and gzip -9 for context. Times are hyperfine means of
# whole processes (file reading and start-up included; jlha's includes the
# Java start-up); "x" columns are jlha's time over ours.
#
#   bash bench/lzh_encode_peers.sh BUILD_DIR [THREADS] [LEVEL] [RUNS]
#
# BUILD_DIR is a build configured with -DZAV_BENCH=ON; the sys set is
# built into BUILD_DIR/lzh_encode_peers. Our archives are checked with
# lhasa. The LHa for UNIX sizes printed beside ours are the reference
# figures of the corpus README (that archiver is not packaged here).
set -euo pipefail
build=$(cd "${1:?usage: lzh_encode_peers.sh BUILD_DIR [THREADS] [LEVEL]}" && pwd)
IFS=, read -r -a threads <<<"${2:-1,2,4,8}"
level=${3:-6}
runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$(cd "$here/../../shared/corpus" && pwd)
bench="$build/lzh_encode_bench"
work="$build/lzh_encode_peers"
for tool in hyperfine jlha gzip lhasa jq; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
[ -x "$bench" ] || { ninja -C "$build" lzh_encode_bench >/dev/null; }
mkdir -p "$work"
[ -d "$work/sys" ] || bash "$corpus/make-sys.sh" "$work" >/dev/null

# LHa for UNIX 1.14i-ac reference sizes: set method bytes.
reference() {
  case "$1/$2" in
    sys/5) echo 4139584 ;; sys/6) echo 3863022 ;; sys/7) echo 3766094 ;;
    canterbury/5) echo 760240 ;; canterbury/6) echo 731223 ;;
    canterbury/7) echo 719693 ;;
    large/5) echo 2296470 ;; large/6) echo 1903036 ;; large/7) echo 1797853 ;;
  esac
}

# Mean seconds of a command (hyperfine, 1 warm-up, RUNS runs).
seconds() {
  hyperfine -w 1 -r "$runs" -N --export-json "$work/time.json" "$@" >/dev/null 2>&1
  jq '.results[0].mean' "$work/time.json"
}
# jlha is a shell script: time it through the shell.
shell_seconds() {
  hyperfine -w 1 -r "$runs" --export-json "$work/time.json" "$@" >/dev/null 2>&1
  jq '.results[0].mean' "$work/time.json"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
percent() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.2f%%", 100 * (a - b) / b }'; }
mbps() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.1f", n / s / 1e6 }'; }

header=$(printf '%-10s %-5s %11s | %10s %10s %8s | %10s %8s | %7s' \
  set method input "LHa ref" ours "vs LHa" jlha "vs jlha" "jlha s")
for t in "${threads[@]}"; do header+=$(printf ' | %6s %5s' "${t}t s" "${t}t x"); done
echo "$header"
for set in canterbury large sys; do
  case $set in
    sys) dir="$work/sys" ;;
    *) dir="$corpus/$set" ;;
  esac
  files=("$dir"/*)
  input=$(cat "${files[@]}" | wc -c)
  for m in 5 6 7; do
    jl="$work/jlha.lzh"; ours="$work/ours.lzh"
    jlha_s=$(shell_seconds -p "rm -f '$jl'" "jlha co${m}q '$jl' ${files[*]}")
    jlha_size=$(stat -c %s "$jl")
    times=""
    for t in "${threads[@]}"; do
      s=$(seconds "$bench -m $m -l $level -t $t -o $ours ${files[*]}")
      times+=$(printf ' | %6.3f %5s' "$s" "$(ratio "$jlha_s" "$s")")
    done
    ours_size=$(stat -c %s "$ours")
    lhasa t "$ours" >"$work/lhasa.log" 2>&1 ||
      { echo "lhasa rejects our $set -lh$m- archive" >&2; exit 1; }
    ref=$(reference $set $m)
    printf '%-10s -lh%s- %11d | %10d %10d %8s | %10d %8s | %7.3f%s\n' \
      $set $m "$input" "$ref" "$ours_size" "$(percent "$ours_size" "$ref")" \
      "$jlha_size" "$(percent "$ours_size" "$jlha_size")" "$jlha_s" "$times"
  done
  gz_s=$(seconds "gzip -9 -c ${files[*]}")
  gz_size=$(gzip -9 -c "${files[@]}" | wc -c)
  printf '%-10s gzip9 %11d | %10s %10d %8s | %10s %8s | %7.3f   (%s MB/s)\n' \
    $set "$input" - "$gz_size" - - - "$gz_s" "$(mbps "$input" "$gz_s")"
done
echo "sizes in bytes; vs: our size against theirs; Nt s: our time on N" \
  "threads, Nt x: jlha's time over ours (level $level, $runs runs)"
