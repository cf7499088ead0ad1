#!/usr/bin/env bash
# Packs the build tree with CPack, then checks the package: its file list holds
# every installed file, lintian finds no errors, and the package unpacked into a
# temporary folder runs kelvo-cli and starts the reader offscreen.
# Usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(
  /usr/bin/kelvo /usr/bin/kelvo-cli /usr/bin/kelvo-cli-print /usr/bin/kelvo-cli-sun
  "/usr/share/applications/$id.desktop"
  "/usr/share/metainfo/$id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$id.svg"
  /usr/share/man/man1/kelvo.1.gz /usr/share/man/man1/kelvo-cli.1.gz
  /usr/share/doc/kelvo/copyright /usr/share/doc/kelvo/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "Depends does not name the Qt libraries: $depends"

# lintian's errors fail the test; warnings and notes are shown only.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
out=$("$root/usr/bin/kelvo-cli" dates 2026-12-18 2026-12-18) || fail "kelvo-cli dates failed"
[[ $out == 2026-12-18* ]] || fail "kelvo-cli dates printed: $out"

# The reader runs on the offscreen platform until it is asked to close; an
# orderly close writes its settings, which it only does once its window was up.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/kelvo" &
reader=$!
for _ in $(seq 1 30); do
  sleep 0.1
  kill -0 "$reader" 2>/dev/null || break
done
kill -0 "$reader" 2>/dev/null || fail "the reader ended by itself"
kill -TERM "$reader"
wait "$reader" || fail "the reader did not end cleanly after SIGTERM"
settings="$XDG_CONFIG_HOME/Velmora/kelvo-settings.reg"
grep -q '"LastPosition"' "$settings" || fail "the reader wrote no settings"
echo "package test: $(wc -l <"$work/files") entries, reader and kelvo-cli run from the unpacked package"
