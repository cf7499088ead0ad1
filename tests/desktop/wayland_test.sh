#!/usr/bin/env bash
# The reader under a headless Wayland compositor (weston's headless back end):
# it starts natively on Wayland, draws its lesson (a screenshot through weston's
# screenshooter goes to build/screenshots/wayland-main.png), and a second start
# with an activation token hands over to it and ends. Skipped, with the reason,
# only when weston cannot start here.
#   wayland_test.sh READER SCREENSHOT_DIR
set -uo pipefail
reader=$1
shots=$2
skip=77

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME"
socket=kelvo-test-$$
weston_pid= reader_pid=
cleanup() {
  [ -n "$reader_pid" ] && kill "$reader_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if ! command -v weston >/dev/null 2>&1; then
  echo "SKIP: weston is not installed (tools/install-deps.sh installs it)"
  exit $skip
fi
# Pixman renders the outputs, so that a screenshot shows what was drawn; the
# debug flag offers the screenshooter protocol.
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1024 --height=768 \
  --idle-time=0 --debug --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  echo "SKIP: weston could not start its headless back end:"
  tail -n 20 "$work/weston.log" 2>/dev/null
  exit $skip
fi
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# Under the address sanitizer the leak check is left to the offscreen tests: Qt's
# Wayland platform keeps libwayland-client's allocations, and those of a plugin
# it unloads, to the end of the process, where no suppression can name them.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi

fail() {
  echo "FAIL: $*"
  echo "--- reader output"; cat "$work/reader.log" 2>/dev/null
  echo "--- weston log"; tail -n 30 "$work/weston.log" 2>/dev/null
  exit 1
}

"$reader" >"$work/reader.log" 2>&1 &
reader_pid=$!
# The reader listens on its channel once its window is up.
for _ in $(seq 1 100); do
  ls "$XDG_RUNTIME_DIR" | grep -q '^Kelvo-English' && break
  kill -0 "$reader_pid" 2>/dev/null || fail "the reader ended at start"
  sleep 0.1
done
ls "$XDG_RUNTIME_DIR" | grep -q '^Kelvo-English' || fail "the reader did not open its channel"
sleep 1.5
kill -0 "$reader_pid" 2>/dev/null || fail "the reader ended after start"
grep -qi "could not connect\|failed to create wl_display\|xcb" "$work/reader.log" &&
  fail "the reader did not run on Wayland"

# The picture: weston's screenshooter where it is available.
mkdir -p "$shots"
if command -v weston-screenshooter >/dev/null 2>&1; then
  (cd "$work" && timeout 10 weston-screenshooter >/dev/null 2>&1)
  shot=$(ls "$work"/wayland-screenshot*.png 2>/dev/null | head -n 1)
  if [ -n "$shot" ]; then
    cp "$shot" "$shots/wayland-main.png"
    size=$(stat -c %s "$shot")
    # A page of text compresses far worse than an empty screen.
    [ "$size" -gt 20000 ] || fail "the screenshot shows no lesson ($size bytes)"
    echo "screenshot: $shots/wayland-main.png ($size bytes)"
  else
    echo "note: weston-screenshooter took no picture"
  fi
else
  echo "note: no weston-screenshooter; the picture is left out"
fi

# A second start hands over, with its activation token, and ends at once.
XDG_ACTIVATION_TOKEN=kelvo-test-token timeout 10 "$reader" >"$work/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status: $(cat "$work/second.log")"
kill -0 "$reader_pid" 2>/dev/null || fail "the running reader ended at the hand-over"

# The reader ends in order on SIGTERM.
kill -TERM "$reader_pid"
for _ in $(seq 1 50); do
  kill -0 "$reader_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$reader_pid" 2>/dev/null && fail "the reader did not end on SIGTERM"
wait "$reader_pid"
status=$?
reader_pid=
[ "$status" -eq 0 ] || fail "the reader ended with $status"
echo "PASS: started on Wayland, drew, handed over to a second start"
