#!/usr/bin/env bash
# lha beside the other LZH archivers, timed with hyperfine in one run:
#   - listing an archive of 100,000 members: lha l, lhasa l, bsdtar -tf;
#   - packing the corpus sets (canterbury, large, sys): lha a with -lh5-
#     and -lh7-, jlha a (lhasa and bsdtar do not pack LZH);
#   - extracting lha's -lh5- archive of each set: lha x, lhasa x,
#     bsdtar -xf, jlha x.
# Usage: bench/lha_bench.sh BUILD_DIR  (a Release build with -DZAV_BENCH=ON)
# Results: BUILD_DIR/lha-bench/*.md, and the archive sizes on the terminal.
set -euo pipefail
build=$(cd "${1:?usage: lha_bench.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=$(cd "$here/../shared/corpus" && pwd)
lha=$build/lha
work=$build/lha-bench
rm -rf "$work"
mkdir -p "$work/corpus"
ninja -C "$build" lha lha_make_archive >/dev/null

echo "== listing 100,000 members"
"$build/lha_make_archive" "$work/list.lzh" 100000
hyperfine --warmup 3 --export-markdown "$work/list.md" \
  "$lha l $work/list.lzh > /dev/null" \
  "lhasa l $work/list.lzh > /dev/null" \
  "bsdtar -tf $work/list.lzh > /dev/null"

bash "$corpus/make-sys.sh" "$work/corpus" > /dev/null
cp -r "$corpus/canterbury" "$corpus/large" "$work/corpus/"
for set in canterbury large sys; do
  dir=$work/corpus/$set
  bytes=$(cat "$dir"/* | wc -c)
  echo "== packing $set ($bytes bytes)"
  (cd "$dir" && hyperfine --warmup 1 --export-markdown "$work/pack-$set.md" \
     --prepare "rm -f $work/$set-*.lzh $work/$set-*.bak" \
     "$lha a -n2 $work/$set-lh5.lzh" \
     "$lha a -n2 -o7 $work/$set-lh7.lzh" \
     "jlha a $work/$set-jlha.lzh * > /dev/null")
  rm -f "$work/$set"-*.lzh "$work/$set"-*.bak
  (cd "$dir" && "$lha" a -n2 "$work/$set-lh5.lzh" && "$lha" a -n2 -o7 \
     "$work/$set-lh7.lzh" && jlha a "$work/$set-jlha.lzh" * > /dev/null)
  for kind in lh5 lh7 jlha; do
    printf '  %-14s %10d bytes\n' "$set-$kind" \
      "$(stat -c %s "$work/$set-$kind.lzh")"
  done
  echo "== extracting $set"
  archive=$work/$set-lh5.lzh
  hyperfine --warmup 1 --export-markdown "$work/extract-$set.md" \
    --prepare "rm -rf $work/x && mkdir $work/x" \
    "$lha x -n2 $archive $work/x/" \
    "cd $work/x && lhasa xq $archive" \
    "bsdtar -xf $archive -C $work/x" \
    "cd $work/x && jlha x $archive > /dev/null"
done
