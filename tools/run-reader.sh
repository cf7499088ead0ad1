#!/usr/bin/env bash
# Installs what is missing, builds the reader (and only what it needs), and
# starts it on today's lesson. The reader is a window: without a display it
# stops here with one line saying so, before installing or building anything.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-reader: the reader needs a display (DISPLAY or WAYLAND_DISPLAY is not set); run it in a desktop session, or try build/bin/kelvo-cli without one" >&2
  exit 1
fi
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kelvo
exec build/bin/kelvo
