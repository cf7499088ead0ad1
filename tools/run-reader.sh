#!/usr/bin/env bash
# Installs what is missing, builds, and starts the reader on today's lesson.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh default
if [ -x build/bin/kelvo ]; then
  exec build/bin/kelvo
fi
build/bin/kelvo-cli dates "$(date +%F)" "$(date +%F)"
exec build/bin/kelvo-cli lesson --date "$(date +%F)"
