#!/usr/bin/env bash
# Runs a command under a private Xvfb server, for the tests that need a real X
# server rather than Qt's offscreen platform.
#
#   tools/with-x-server.sh [--openbox] [--screen WxHxD] COMMAND [ARGS...]
#
# --openbox also runs the openbox window manager (the command starts once it is
# up). The display is chosen by the server itself, so several runs may go at the
# same time. Exits 77, which CTest counts as skipped, when Xvfb (or openbox) is
# not installed; tools/install-deps.sh installs both.
set -euo pipefail
wm=0
screen=1024x768x24
while [ $# -gt 0 ]; do
  case "$1" in
    --openbox) wm=1; shift ;;
    --screen) screen="$2"; shift 2 ;;
    *) break ;;
  esac
done
if ! command -v Xvfb >/dev/null 2>&1 || { [ "$wm" = 1 ] && ! command -v openbox >/dev/null 2>&1; }; then
  echo "with-x-server: Xvfb or openbox is not installed; skipped" >&2
  exit 77
fi
dir=$(mktemp -d /tmp/kelvo-x-XXXXXX)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT
# started TEST FILE NAME LOG: waits up to 10 s for the sign that NAME is up
# ([ TEST FILE ]); otherwise shows its log and ends the run.
started() {
  for _ in $(seq 200); do
    [ "$1" "$2" ] && return 0
    sleep 0.05
  done
  echo "with-x-server: $3 did not start:" >&2
  cat "$4" >&2
  exit 1
}
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
started -s "$dir/display" Xvfb "$dir/xvfb.log"
export DISPLAY=":$(head -n1 "$dir/display")"
export QT_QPA_PLATFORM=xcb
if [ "$wm" = 1 ]; then
  openbox --startup "touch $dir/wm-ready" >"$dir/openbox.log" 2>&1 &
  pids+=($!)
  started -e "$dir/wm-ready" openbox "$dir/openbox.log"
fi
"$@"
