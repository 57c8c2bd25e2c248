#!/usr/bin/env bash
# Runs each fuzz target for the given seconds on its committed seeds and on
# what earlier runs in the same build folder found, and prints how many
# inputs each one tried. Inputs that fail are kept in BUILD/fuzz/findings.
# Usage: scripts/run_fuzzers.sh BUILD SECONDS [TARGET...]
set -euo pipefail
build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(key_decoder screen_writer records save_name)
cd "$(dirname "$0")/.."
# Absolute paths: the targets that work on files run in folders of their own.
build=$(realpath "$build")
seeds=$(pwd)/fuzz

# The longest input worth trying: a record and its selector byte, a name
# and a few keys, a paste of keys; for the writer some ten frames and edits,
# as every input starts with a full repaint and ends compared cell by cell.
declare -A max_len=([key_decoder]=512 [screen_writer]=64 [records]=870 [save_name]=64)

findings="$build/fuzz/findings"
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -print_final_stats=1
           -artifact_prefix="$findings/$target-" -timeout=10 -rss_limit_mb=2048)
  [ -f "$seeds/$target.dict" ] && options+=(-dict="$seeds/$target.dict")
  log="$build/fuzz/$target.log"
  echo "== $target: $seconds s"
  if "$build/fuzz/${target}_fuzzer" "${options[@]}" "$corpus" "$seeds/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log" || true
  else
    failed+=("$target")
    tail -n 40 "$log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]} (inputs in $findings)"
  exit 1
fi
