#!/usr/bin/env bash
# The reader through the real AT-SPI bus: a private D-Bus session (with the
# accessibility bus it starts on demand) under a private X server with openbox.
#
#   tests/desktop/atspi_test.sh KELVO KELVO_CLI
#
# Exits 77 (skipped) with the reason when a piece is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "atspi_test: $tool is not installed (tools/install-deps.sh); skipped" >&2
    exit 77
  fi
done
exec "$root/tools/with-x-server.sh" --openbox \
  dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$@"
