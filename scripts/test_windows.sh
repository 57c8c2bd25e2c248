#!/usr/bin/env bash
# The Windows build's tests under wine: the cross-compiled test programs
# through CTest in the Windows build folder, then keytune.exe and
# tgmtool.exe driven from the Linux test build (keytune_wine_e2e).
# Usage: scripts/test_windows.sh WINDOWS_BUILD LINUX_TEST_BUILD
set -euo pipefail
windows_build=$(realpath "$1")
linux_build=$(realpath "$2")

# A wine prefix of the build's own, made once (it takes a few seconds), so
# that nothing of a user's wine setup plays a part.
export WINEPREFIX="$windows_build/wine-prefix"
export WINEDEBUG=-all
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/keytune-prefix-made" ]; then
  echo "Making the wine prefix $WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  # wine goes on setting a new prefix up for a while, and its console host
  # reads no keys meanwhile: the prefix is ready once its server has ended.
  wineserver --kill
  touch "$WINEPREFIX/keytune-prefix-made"
fi
# One wine server for the whole run, so that no program pays for its start,
# and wine's own services started with it, quietly: a service started by a
# test program would keep its output open, and CTest waiting for its end.
# One may run already, from an earlier run or a session in the same prefix.
wineserver --persistent 2>/dev/null || true
trap 'wineserver --kill || true' EXIT
wineboot </dev/null >/dev/null 2>&1

ctest --test-dir "$windows_build" --output-on-failure
KEYTUNE_WINDOWS_BUILD="$windows_build" "$linux_build/tests/keytune_wine_e2e"
