#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# Layers, lowest first: keys, platform, tui, config, editors, app; keys
# needs nothing, and the real terminals, platform/tty and platform/win32,
# only the platform; the tty and the POSIX host's files (platform/posix) are
# of one host and may use platform/posix.
# Within the editors, each editor may use only the editors below it:
# cw_characters < global_options < contest_program; the layer's state
# (editors/editors_state.*) gathers the state of every editor. A tool beside
# KEYTUNE (src/tools/NAME) works on the records without screens: it may use
# the platform, keys and config, and its own folder, from its host-specific
# folders too, which may use the platform's folder of their host.
set -euo pipefail
cd "$(dirname "$0")/../src"

allowed_for() {
  case "$1" in
    platform/tty/*) echo "keys platform platform/posix platform/tty" ;;
    platform/posix/*) echo "keys platform platform/posix" ;;
    platform/win32/*) echo "keys platform platform/win32" ;;
    platform/*) echo "keys platform" ;;
    keys/*) echo "keys" ;;
    tui/*) echo "platform keys tui" ;;
    config/*) echo "platform keys config" ;;
    editors/cw_characters/*) echo "platform keys tui config editors editors/cw_characters" ;;
    editors/global_options/*) echo "platform keys tui config editors editors/cw_characters editors/global_options" ;;
    editors/contest_program/*)
      echo "platform keys tui config editors editors/cw_characters editors/global_options editors/contest_program" ;;
    editors/editors_state.*)
      echo "platform keys tui config editors editors/cw_characters editors/global_options editors/contest_program" ;;
    editors/*) echo "platform keys tui config editors" ;;
    app/*) echo "platform keys tui config editors editors/cw_characters editors/global_options editors/contest_program app" ;;
    tools/*/posix/*) echo "platform platform/posix keys config $(echo "$1" | cut -d/ -f1-2)" ;;
    tools/*/win32/*) echo "platform platform/win32 keys config $(echo "$1" | cut -d/ -f1-2)" ;;
    tools/*) echo "platform keys config $(echo "$1" | cut -d/ -f1-2)" ;;
    *) echo "*" ;;
  esac
}

status=0
while IFS= read -r file; do
  allowed=$(allowed_for "$file")
  [ "$allowed" = "*" ] && continue
  while IFS= read -r header; do
    layer=$(dirname "$header")
    ok=0
    for a in $allowed; do
      [ "$layer" = "$a" ] && ok=1
    done
    if [ $ok -eq 0 ]; then
      echo "$file includes $header, a layer above it" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
exit $status
