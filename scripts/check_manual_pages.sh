#!/usr/bin/env bash
# The manual pages in FOLDER as their readers get them.
# Usage: scripts/check_manual_pages.sh render FOLDER
#          every page renders with groff without a warning
#        scripts/check_manual_pages.sh install FOLDER BUILD
#          cmake --install of BUILD into a fresh prefix puts every page in
#          share/man/man1, as in FOLDER
set -euo pipefail

what=$1
folder=$2
pages=("$folder"/*.1)
status=0

case "$what" in
  render)
    for page in "${pages[@]}"; do
      warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || { echo "$page: groff failed"; status=1; }
      if [ -n "$warnings" ]; then
        echo "$page: $warnings"
        status=1
      fi
    done
    ;;
  install)
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$3" --prefix "$prefix" > /dev/null
    for page in "${pages[@]}"; do
      if ! cmp -s "$page" "$prefix/share/man/man1/$(basename "$page")"; then
        echo "$(basename "$page") is not installed in $prefix/share/man/man1"
        status=1
      fi
    done
    ;;
  *)
    echo "usage: $0 render FOLDER | install FOLDER BUILD" >&2
    exit 2
    ;;
esac
exit $status
