#!/usr/bin/env bash
# Unpacking speed and memory of our LZH decoders against the peers, lhasa
# and bsdtar, all measured in this run with hyperfine.
#
#   bench/lzh_decode_peers.sh BUILD_DIR [WORK_DIR]
#
# BUILD_DIR: an optimised build with -DZAV_BENCH=ON (lzh_decode_bench).
# WORK_DIR (default BUILD_DIR/lzh-decode-bench) receives the sys set built
# by the corpus's make-sys.sh and the archives: the sys, canterbury and
# large sets packed with -lh5-, -lh6- and -lh7- by jlha (or by the given
# ZAV_LZH_PACK command, "PACK OUT.lzh METHOD FILES..."), the tree set (783
# small members) with -lh5-, and the fixtures' long members of the methods
# no current archiver writes that lhasa decodes too (-lh1-, -lh4-, -lzs-,
# -lz5-, PMarc's -pm1- and -pm2-, UNLHA32's -lhx-: only a small member).
#
# Each archive is unpacked to /dev/null by every tool as a whole process
# (`lzh_decode_bench --stdout`, `bsdtar -xOf`, `lhasa pq`): MB/s of
# unpacked bytes from hyperfine's mean, and how many times faster we are.
# "in-process" is our decoder alone on the archive in memory, best of
# several passes. Peak RSS (KiB) from /usr/bin/time.
set -euo pipefail
build=$(realpath "$1")
work=$(realpath -m "${2:-$build/lzh-decode-bench}")
here=$(cd "$(dirname "$0")" && pwd)
shared=$(realpath "$here/../../shared")
ours="$build/lzh_decode_bench"
for tool in hyperfine bsdtar lhasa jlha python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done
[ -x "$ours" ] || { echo "build lzh_decode_bench first" >&2; exit 2; }

mkdir -p "$work"
[ -d "$work/sys" ] || bash "$shared/corpus/make-sys.sh" "$work" >/dev/null
declare -A folder=([sys]="$work/sys" [canterbury]="$shared/corpus/canterbury"
                   [large]="$shared/corpus/large" [tree]="$work/tree")
archives=()
for set in sys canterbury large tree; do
  methods=(5 6 7)
  [ "$set" = tree ] && methods=(5)
  for m in "${methods[@]}"; do
    archive="$work/$set-lh$m.lzh"
    if [ ! -f "$archive" ]; then
      (cd "${folder[$set]}" &&
       if [ -n "${ZAV_LZH_PACK:-}" ]; then
         $ZAV_LZH_PACK "$archive" "-lh$m-" *
       else
         jlha "ao${m}q" "$archive" * >/dev/null
       fi)
    fi
    archives+=("$archive")
  done
done
fixtures="$shared/fixtures/lzh"
archives+=("$fixtures/lengths/lh1-2m.lzh" "$fixtures/lha_amiga_122/lh4_long.lzh"
           "$fixtures/generated/lzs/long.lzs" "$fixtures/larc333/long.lzs"
           "$fixtures/pmarc124/pm1_long.pma" "$fixtures/pmarc2/long.pma"
           "$fixtures/unlha32/h2_lhx.lzh")

printf '%-22s %-6s %9s %10s %10s %10s %10s %7s %7s\n' archive method MB \
  in-process ours bsdtar lhasa x-bsdtar x-lhasa
for archive in "${archives[@]}"; do
  line=$("$ours" "$archive")
  method=$(awk '{print $2}' <<<"$line" | sed 's/-lh[0d]-//g')
  bytes=$(awk '{print $3}' <<<"$line")
  inproc=$(awk '{print $(NF-1)}' <<<"$line")
  commands=("$ours --stdout $archive" "lhasa pq $archive")
  # bsdtar knows -lh5- to -lh7- only.
  if bsdtar -xOf "$archive" >/dev/null 2>&1; then
    commands+=("bsdtar -xOf $archive")
  fi
  json="$work/hyperfine.json"
  hyperfine -N -w 2 -r 10 --output=null --export-json "$json" \
    "${commands[@]}" >/dev/null 2>&1
  python3 - "$json" "$bytes" "$(basename "$archive")" "$method" "$inproc" \
      <<'EOF'
import json, sys
path, size, name, method, inproc = sys.argv[1:]
size = int(size)
mean = {}
for r in json.load(open(path))["results"]:
    tool = r["command"].split()[0].rsplit("/", 1)[-1]
    mean[tool] = r["mean"]
ours = mean["lzh_decode_bench"]
def rate(tool):
    return f"{size / mean[tool] / 1e6:10.1f}" if tool in mean else f"{'-':>10}"
def times(tool):
    return f"{mean[tool] / ours:7.2f}" if tool in mean else f"{'-':>7}"
print(f"{name:<22} {method:<6} {size / 1e6:9.2f} {float(inproc):10.1f} "
      f"{rate('lzh_decode_bench')} {rate('bsdtar')} {rate('lhasa')} "
      f"{times('bsdtar')} {times('lhasa')}")
EOF
done

echo
echo "seconds and peak RSS (KiB), one run each (h2_huge.lzh: 4.7 GB of"
echo "zeros in one member, which bsdtar cannot read):"
measure() {
  (/usr/bin/time -f '%e s %M KiB' "$@" 2>&1 >/dev/null || true) | tail -1
}
for archive in "$work/sys-lh7.lzh" "$fixtures/morphos_lha_2717/h2_huge.lzh"; do
  printf '  %-16s ours %-18s lhasa %-18s bsdtar %s\n' \
    "$(basename "$archive")" "$(measure "$ours" --stdout "$archive")" \
    "$(measure lhasa pq "$archive")" "$(measure bsdtar -xOf "$archive")"
done
