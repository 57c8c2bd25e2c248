#!/usr/bin/env bash
# Line coverage of src/ from the soak and the fuzz targets, in a clang build
# with source-based coverage: the soak runs for KEYS keys, and each fuzz
# target replays its committed seeds and whatever `make fuzz` found in
# FUZZ_BUILD. Prints the report per file and the total.
# Usage: scripts/coverage.sh BUILD KEYS FUZZ_BUILD
set -euo pipefail
build=$(realpath "$1")
keys=$2
fuzz_build=$3
cd "$(dirname "$0")/.."
profiles="$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"

targets=(key_decoder screen_writer records save_name)
for target in "${targets[@]}"; do
  inputs=("fuzz/corpus/$target")
  [ -d "$fuzz_build/fuzz/corpus/$target" ] && inputs+=("$fuzz_build/fuzz/corpus/$target")
  echo "== $target: $(LLVM_PROFILE_FILE="$profiles/$target.profraw" "$build/fuzz/${target}_fuzzer" "${inputs[@]}")"
done
echo "== soak: $keys keys"
LLVM_PROFILE_FILE="$profiles/soak.profraw" "$build/tests/soak/keytune_soak" --keys "$keys" --seed 1 | head -n 1

llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
objects=("$build/tests/soak/keytune_soak")
for target in "${targets[@]}"; do objects+=(-object "$build/fuzz/${target}_fuzzer"); done
llvm-cov report "${objects[@]}" -instr-profile="$profiles/all.profdata" \
  -ignore-filename-regex='(/tests/|/fuzz/|^/usr/)' | sed "s|$(pwd)/||"
