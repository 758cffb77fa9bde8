#!/usr/bin/env bash
# A whole installation through vk2m-setup-headless (Install, the folder typed, Next, Finish, OK:
# the registry read, the archives verified and extracted with the trace files, the registry file
# written back) into a fresh folder, side by side with tar -xzf of the same files, in the same
# run. Prints the median of several runs and the ratio.
#
#   bash bench/install.sh BUILD_FOLDER      (scripts/bench passes build/bench)
set -euo pipefail
build=$(cd "$1" && pwd)
program="$build/app/vk2m-setup-headless"
runs=${VK2M_BENCH_RUNS:-7}
[ -x "$program" ] || { echo "install.sh: $program is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }

# One installation into the fresh folder $work/run/VK2M, from a fresh working folder and TEMP (so
# every run starts without a registry file and with empty trace files).
install_once() {
  rm -rf "$work/run"
  mkdir -p "$work/run/temp"
  (cd "$work/run" && printf 'click 3\ntype %s\nclick 3\nclick 3\nshow\nclick 3\n' "$work/run/VK2M" |
    env -i TEMP="$work/run/temp" "$program")
}

tar_once() {
  rm -rf "$work/out"
  mkdir -p "$work/out"
  tar -xzf "$work/files.tar.gz" -C "$work/out"
}

time_us() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null
  end=$(now_ns)
  echo $(((end - start) / 1000))
}

median_us() {
  local samples=() i
  for ((i = 0; i < runs; i++)); do samples+=("$(time_us "$@")"); done
  printf '%s\n' "${samples[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# The reference files: one installation, packed with tar.
report=$(install_once)
echo "$report" | grep -q '"state":"Installed"' || { echo "install.sh: the installation failed: $report" >&2; exit 1; }
files=$(find "$work/run/VK2M" -type f | wc -l)
bytes=$(find "$work/run/VK2M" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
tar -czf "$work/files.tar.gz" -C "$work/run/VK2M" .

install=$(median_us install_once)
gz=$(median_us tar_once)

echo "Installation of $files files, $bytes bytes, into a fresh folder (median of $runs runs)"
printf '%-40s %10s %16s\n' "method" "ms" "time / tar -xzf"
row() { awk -v name="$1" -v us="$2" -v gz="$gz" 'BEGIN { printf "%-40s %10.1f %16.2f\n", name, us / 1000, us / gz }'; }
row "vk2m-setup-headless (whole installation)" "$install"
row "tar -xzf" "$gz"
