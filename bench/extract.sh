#!/usr/bin/env bash
# Extraction of the three built-in archives into an empty folder (vk2m-extract, the installer's
# own run with its trace files), side by side with tar extracting the same files from a gzip, a
# zstd and an xz archive, in the same run. Prints the median of several runs and the ratios.
# A second vk2m row shows the run without the step-by-step trace file "dekom.tmp" (the decoder
# writes its first 500,000 records, about 15 MB, on every run).
#
#   bash bench/extract.sh BUILD_FOLDER      (scripts/bench passes build/bench)
set -euo pipefail
build=$(cd "$1" && pwd)
tool="$build/bench/vk2m-extract"
runs=${VK2M_BENCH_RUNS:-7}
[ -x "$tool" ] || { echo "extract.sh: $tool is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp"
export TEMP="$work/temp"

now_ns() { date +%s%N; }

# Milliseconds of one command, run in a fresh working folder (the decoder appends to its trace
# files there).
time_once() {
  rm -rf "$work/run" "$work/out"
  mkdir -p "$work/run"
  # With NO_TRACE_FILE=1 a folder takes the trace file's name: the records are counted but not
  # written, which shows what the trace costs.
  [ "${NO_TRACE_FILE:-0}" = 1 ] && mkdir "$work/run/dekom.tmp"
  local start end
  start=$(now_ns)
  (cd "$work/run" && "$@" >/dev/null)
  end=$(now_ns)
  echo $(((end - start) / 1000))
}

median_us() {
  local samples=() i
  for ((i = 0; i < runs; i++)); do samples+=("$(time_once "$@")"); done
  printf '%s\n' "${samples[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# The reference files: one extraction by the installer's own run.
reference=$(cd "$work/temp" && "$tool" "$work/files")
payload_kb=$(echo "$reference" | sed -n 's/.*(from \([0-9]*\) kB.*/\1/p')
files=$(find "$work/files" -type f | wc -l)
bytes=$(find "$work/files" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
tar -czf "$work/files.tar.gz" -C "$work/files" .
tar --zstd -cf "$work/files.tar.zst" -C "$work/files" .
tar -cJf "$work/files.tar.xz" -C "$work/files" .

extract_tar() {  # ARCHIVE OPTIONS...
  mkdir -p "$work/out"
  tar "${@:2}" "$1" -C "$work/out"
}

vk2m=$(median_us "$tool" "$work/out")
vk2m_untraced=$(NO_TRACE_FILE=1 median_us "$tool" "$work/out")
gz=$(median_us extract_tar "$work/files.tar.gz" -xzf)
zst=$(median_us extract_tar "$work/files.tar.zst" --zstd -xf)
xz=$(median_us extract_tar "$work/files.tar.xz" -xJf)

size() { stat -c %s "$1"; }
echo "Extraction of $files files, $bytes bytes, into an empty folder (median of $runs runs)"
printf '%-34s %10s %12s %18s\n' "method" "ms" "archive" "time / tar -xzf"
row() { awk -v name="$1" -v us="$2" -v size="$3" -v gz="$gz" \
  'BEGIN { printf "%-34s %10.1f %12s %18.2f\n", name, us / 1000, size, us / gz }'; }
row "vk2m-extract (installer run)" "$vk2m" "${payload_kb} kB"
row "vk2m-extract, dekom.tmp not written" "$vk2m_untraced" "${payload_kb} kB"
row "tar -xzf" "$gz" "$(size "$work/files.tar.gz")"
row "tar --zstd -xf" "$zst" "$(size "$work/files.tar.zst")"
row "tar -xJf" "$xz" "$(size "$work/files.tar.xz")"
