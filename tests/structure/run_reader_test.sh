#!/usr/bin/env bash
# tools/run-reader.sh in a scratch tree with cmake, install-deps and the reader
# replaced by stubs that log their calls: without a display it says so in one
# line and builds nothing; with one it builds only the reader's target and
# starts it.
set -euo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools" "$work/tree/build/bin" "$work/stubs"
cp "$script" "$work/tree/tools/run-reader.sh"
log="$work/log"
printf '#!/bin/sh\necho "install-deps" >> "%s"\n' "$log" > "$work/tree/tools/install-deps.sh"
printf '#!/bin/sh\necho "cmake $*" >> "%s"\n' "$log" > "$work/stubs/cmake"
printf '#!/bin/sh\necho "kelvo $*" >> "%s"\n' "$log" > "$work/tree/build/bin/kelvo"
chmod +x "$work/tree/tools/install-deps.sh" "$work/stubs/cmake" "$work/tree/build/bin/kelvo"
fail() { echo "run_reader_test: $*" >&2; exit 1; }

# No display.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/stubs:$PATH" \
  "$work/tree/tools/run-reader.sh" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -ne 0 ] || fail "without a display the script succeeded"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "without a display it said: $(cat "$work/err")"
grep -q "needs a display" "$work/err" || fail "the line does not say a display is needed: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "it wrote to standard output: $(cat "$work/out")"
[ ! -e "$log" ] || fail "it ran without a display: $(cat "$log")"

# A display: only the reader's target is built, then the reader runs.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99 PATH="$work/stubs:$PATH" \
  "$work/tree/tools/run-reader.sh" > /dev/null 2>&1 || fail "with a display the script failed"
expected="install-deps
cmake --preset default
cmake --build --preset default --target kelvo
kelvo "
[ "$(cat "$log")" = "$expected" ] || fail "it ran: $(cat "$log")"
echo "run-reader.sh: no display told in one line; with one, only the reader built and started"
