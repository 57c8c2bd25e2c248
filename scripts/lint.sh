#!/usr/bin/env bash
# make lint: every source file as .clang-format lays it out, then the
# checks of .clang-tidy over src/, in a build folder that holds
# compile_commands.json. `lint.sh --format` checks the layout only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'bench/*.h' |
  xargs clang-format --dry-run -Werror
echo "lint: the layout is clean"
[ "$build" = "--format" ] && exit 0

# The Windows host's files are not in a Linux build's compile commands.
files=$(git ls-files 'src/*.cpp' | grep -v '/win32/')
echo "$files" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet
echo "lint: clang-tidy found nothing"
