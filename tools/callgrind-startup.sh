#!/usr/bin/env bash
# Counts the instructions from exec to the first finished frame with callgrind:
# the reader's start-up probe (its real start-up path, ended after the first
# frame) beside the minimal Qt reader, each with fresh settings, under a real X
# server when Xvfb is installed (else the offscreen platform). Keeps the
# callgrind files for callgrind_annotate in the folder it names at the end.
#
#   tools/callgrind-startup.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
out=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-callgrind-XXXXXX")
run() {
  local name="$1" probe="$2"
  mkdir -p "$out/$name/config"
  XDG_CONFIG_HOME="$out/$name/config" XDG_RUNTIME_DIR="$out/$name" \
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.callgrind" "$probe" \
    2>"$out/$name.log" || true
  printf '%-18s %s\n' "$name" "$(grep -m1 '^summary:' "$out/$name.callgrind" | cut -d' ' -f2)"
}
both() {
  run reader "$bin/kelvo-startup-probe"
  run minimal-qt-reader "$bin/minimal-reader-probe"
}
if command -v Xvfb >/dev/null 2>&1; then
  export -f run both
  export bin out
  tools/with-x-server.sh bash -c both
else
  QT_QPA_PLATFORM=offscreen both
fi
echo "callgrind-startup: files in $out" >&2
