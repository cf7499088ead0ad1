#!/usr/bin/env bash
# Builds the windows preset (MinGW-w64, no Qt) and runs its tests under Wine,
# with one wineserver kept alive for the whole run so that each test program
# starts in a tenth of a second instead of a second. The comparison of
# kelvo-cli.exe with the Linux kelvo-cli needs the default build's build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows >/dev/null
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all
wineserver=/usr/lib/wine/wineserver
mkdir -p "$WINEPREFIX"
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# The prefix's first start launches Wine's own services, which outlive the
# program that started them: started here with no pipe to inherit, so that the
# build and CTest, which wait for their programs' output to close, do not wait
# for them too.
/usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
cmake --build --preset windows
ctest --preset windows "$@"
