#!/usr/bin/env bash
# Builds the Debian package from a Release build: build/release/package/kelvo_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
cpack --config build/release/CPackConfig.cmake -B build/release/package
ls build/release/package/*.deb
