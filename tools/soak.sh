#!/usr/bin/env bash
# A long soak of the reader's window under ASan and UBSan: seeded random input
# for SECONDS (default 600), the view's invariants checked after every event.
#
#   tools/soak.sh [SECONDS] [SEED]
#
# Prints the seed at the start and the event count at the end; a failure names
# the seed and the event at which it happened, so that
# KELVO_SOAK_SEED=... KELVO_SOAK_EVENTS=... build/asan/bin/app_soak_tests repeats it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
tools/build.sh asan >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export KELVO_SOAK_SECONDS="$seconds"
if [ -n "${2:-}" ]; then export KELVO_SOAK_SEED="$2"; fi
build/asan/bin/app_soak_tests
