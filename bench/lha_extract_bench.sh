#!/usr/bin/env bash
# Extracting where the host's work is most of the cost, lha beside lhasa
# and bsdtar, timed with hyperfine in one run each:
#   - 100,000 one-line members taking turns in 100 directories;
#   - one member 100, 300, 1,000 and 3,000 directories deep (after the
#     times, whether each program wrote the member at all).
# Usage: bench/lha_extract_bench.sh BUILD_DIR [MEMBERS]
#   (a Release build with -DZAV_BENCH=ON; MEMBERS defaults to 100000)
# Results: BUILD_DIR/lha-extract-bench/*.md
set -euo pipefail
build=$(cd "${1:?usage: lha_extract_bench.sh BUILD_DIR [MEMBERS]}" && pwd)
members=${2:-100000}
lha=$build/lha
work=$build/lha-extract-bench
rm -rf "$work"
mkdir -p "$work"
ninja -C "$build" lha lha_make_archive >/dev/null

run() {  # run NAME ARCHIVE: the three programs on one archive
  local name=$1 archive=$2 out=$work/x
  hyperfine --warmup 1 --ignore-failure --export-markdown "$work/$name.md" \
    --prepare "rm -rf $out && mkdir $out" \
    "$lha x -n2 $archive $out/" \
    "cd $out && lhasa xq $archive" \
    "bsdtar -xf $archive -C $out"
}

echo "== extracting $members one-line members"
"$build/lha_make_archive" "$work/many.lzh" "$members"
run many "$work/many.lzh"

for depth in 100 300 1000 3000; do
  echo "== extracting one member $depth directories deep"
  "$build/lha_make_archive" "$work/deep$depth.lzh" 1 "$depth"
  run "deep$depth" "$work/deep$depth.lzh"
done

echo "== members written"
for depth in 100 300 1000 3000; do
  archive=$work/deep$depth.lzh out=$work/x
  for program in lha lhasa bsdtar; do
    rm -rf "$out" && mkdir "$out"
    case $program in
      lha) "$lha" x -n2 "$archive" "$out/" >/dev/null 2>&1 || true ;;
      lhasa) (cd "$out" && lhasa xq "$archive" >/dev/null 2>&1) || true ;;
      bsdtar) bsdtar -xf "$archive" -C "$out" >/dev/null 2>&1 || true ;;
    esac
    printf '  depth %-5s %-7s %s\n' "$depth" "$program" \
      "$(find "$out" -iname 'file*' | wc -l)"
  done
done
rm -rf "$work/x"
