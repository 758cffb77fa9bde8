#!/usr/bin/env bash
# Compression report for vk2mpack: the compressed size of each input at every level, beside
# gzip -9, xz -9e and zstd -19 --long, the time each level takes, and the goals (the strongest
# level smaller than gzip -9 on every input, and within 10% of xz -9e on the total).
# Inputs: a tarball of this repository's sources, and the product's bundles that the build folder
# holds (product/bundle0.bin ..., and any other file named *.bundle). Each stream is checked by
# decoding it with the installer's decoder.
# Usage: bench/compress_ratio.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
pack=$build/tools/vk2mpack/vk2mpack
[ -x "$pack" ] || { echo "compress_ratio: $pack is missing" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs=("$work/sources.tar")
git -C "$root" archive --format=tar HEAD > "$work/sources.tar"
while IFS= read -r bundle; do inputs+=("$bundle"); done \
  < <(find "$build" -type f \( -name '*.bundle' -o -path '*/product/bundle*.bin' \) | sort)

now() { date +%s.%N; }
declare -A total
printf '%-28s %10s %10s %10s %10s %10s %10s %10s\n' input bytes level1 level2 level3 'gzip -9' \
  'xz -9e' 'zstd -19'
below_gzip=yes
timings=()
for input in "${inputs[@]}"; do
  name=$(basename "$input")
  size=$(stat -c %s "$input")
  row=()
  for level in 1 2 3; do
    start=$(now)
    "$pack" compress "$input" "$work/stream" --level "$level"
    seconds=$(echo "$(now) - $start" | bc -l)
    (cd "$work" && "$pack" decompress stream decoded >/dev/null) \
      && cmp -s "$work/decoded" "$input" \
      || { echo "compress_ratio: level $level does not decode back to $name" >&2; exit 1; }
    rm -f "$work"/*.tmp  # the decoder's trace files
    bytes=$(stat -c %s "$work/stream")
    row+=("$bytes")
    total[$level]=$(( ${total[$level]:-0} + bytes ))
    timings+=("$(printf '%-28s level %d: %7.2f s, %6.2f MB/s' "$name" "$level" "$seconds" \
      "$(echo "$size / 1000000 / $seconds" | bc -l)")")
  done
  gz=$(gzip -9 -c "$input" | wc -c)
  xzs=$(xz -9e -T1 -c "$input" | wc -c)
  zs=$(zstd -19 --long -q -c "$input" | wc -c)
  total[gzip]=$(( ${total[gzip]:-0} + gz ))
  total[xz]=$(( ${total[xz]:-0} + xzs ))
  total[zstd]=$(( ${total[zstd]:-0} + zs ))
  total[bytes]=$(( ${total[bytes]:-0} + size ))
  [ "${row[2]}" -lt "$gz" ] || below_gzip=no
  printf '%-28s %10d %10d %10d %10d %10d %10d %10d\n' "$name" "$size" "${row[@]}" "$gz" "$xzs" "$zs"
done
printf '%-28s %10d %10d %10d %10d %10d %10d %10d\n' total "${total[bytes]}" "${total[1]}" \
  "${total[2]}" "${total[3]}" "${total[gzip]}" "${total[xz]}" "${total[zstd]}"
echo
printf '%s\n' "${timings[@]}"
echo
echo "goal: level 3 smaller than gzip -9 on every input: $below_gzip"
printf 'goal: level 3 within 10%% of xz -9e on the total: %+.1f%%\n' \
  "$(echo "(${total[3]} - ${total[xz]}) * 100 / ${total[xz]}" | bc -l)"
