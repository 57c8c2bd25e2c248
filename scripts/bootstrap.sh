#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: scripts/bootstrap.sh build|test|fuzz|lint|windows|test-windows
set -euo pipefail

build_packages=(g++ cmake ninja-build make pkg-config libncurses-dev nlohmann-json3-dev libcli11-dev)
# groff-base renders the manual pages for their test.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev groff-base)
# clang with libFuzzer and the sanitizers' runtimes, and llvm-profdata and
# llvm-cov for the coverage report.
fuzz_packages=(clang libclang-rt-14-dev llvm)
# The layout and the static checks of make lint.
lint_packages=(clang-format clang-tidy)
# The cross compiler for Windows (with its C compiler, for GoogleTest);
# GoogleTest's sources and wine for the tests of the Windows build.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix)
windows_test_packages=(googletest wine wine64)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  test) wanted+=("${test_packages[@]}") ;;
  fuzz) wanted+=("${fuzz_packages[@]}") ;;
  lint) wanted+=("${test_packages[@]}" "${lint_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  test-windows) wanted+=("${windows_packages[@]}" "${windows_test_packages[@]}" "${test_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
