#!/usr/bin/env bash
# A long soak of the reader's window under ASan and UBSan: seeded random input
# for SECONDS (default 600), the view's invariants checked after every event.
#
#   tools/soak.sh [--xvfb] [SECONDS] [SEED]
#
# With --xvfb the window runs on a private Xvfb server with the openbox window
# manager (tools/with-x-server.sh) instead of Qt's offscreen platform.
#
# Prints the seed at the start and the event count at the end; a failure names
# the seed and the event at which it happened, so that
# KELVO_SOAK_SEED=... KELVO_SOAK_EVENTS=... "${run[@]}" build/asan/bin/app_soak_tests repeats it.
set -euo pipefail
cd "$(dirname "$0")/.."
run=()
if [ "${1:-}" = "--xvfb" ]; then
  run=(tools/with-x-server.sh --openbox)
  shift
fi
seconds="${1:-600}"
tools/build.sh asan >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
if [ ${#run[@]} -eq 0 ]; then
  export QT_QPA_PLATFORM=offscreen
else
  export LSAN_OPTIONS="suppressions=$PWD/tests/support/x11-leaks.supp"
fi
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export KELVO_SOAK_SECONDS="$seconds"
if [ -n "${2:-}" ]; then export KELVO_SOAK_SEED="$2"; fi
"${run[@]}" build/asan/bin/app_soak_tests
