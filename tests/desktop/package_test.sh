#!/usr/bin/env bash
# The Debian package, built as tools/package.sh builds it (debhelper, in a clean
# copy of the sources), checked as a distribution would check it.
#
#   package_test.sh build SOURCE_DIR OUT_DIR APP_ID VERSION
#     builds the package into OUT_DIR/first and checks it: the file list, the
#     version and dependencies, lintian --pedantic without an error, warning or
#     pedantic tag, hardening-check on both programs, no run path, the debug
#     symbols in their own package, and the unpacked programs running.
#   package_test.sh reproduce SOURCE_DIR OUT_DIR
#     builds it again, independently, in another folder, later, with another
#     umask and time zone, into OUT_DIR/second, and fails unless every .deb is
#     byte for byte the one of the first build.
set -euo pipefail
mode=$1
source_dir=$2
out=$3
fail() { echo "package test: $*" >&2; exit 1; }

# One packing run: tools/package.sh OUTDIR WORKDIR, its log kept in OUTDIR.
pack() {
  local into=$1 work=$2
  rm -rf "$into"
  mkdir -p "$into"
  local start=$SECONDS
  if ! "$source_dir/tools/package.sh" "$into" "$work" >"$into/build.log" 2>&1; then
    tail -n 60 "$into/build.log"
    fail "tools/package.sh failed (log: $into/build.log)"
  fi
  echo "package test: packed in $((SECONDS - start)) s in $work"
}

check() {
  local id=$1 version=$2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  pack "$out/first" "$work/build"
  local deb="$out/first/kelvo_${version}_$(dpkg --print-architecture).deb"
  local dbgsym="$out/first/kelvo-dbgsym_${version}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || fail "no $deb; the packages are: $(ls "$out/first")"
  [ -f "$dbgsym" ] || fail "no debug symbols package $dbgsym"

  # The file list: exactly these files, and nothing else.
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/files"
  local expected=(
    /usr/bin/kelvo /usr/bin/kelvo-cli /usr/libexec/kelvo/kelvo-cli-print /usr/libexec/kelvo/kelvo-cli-ics
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kelvo/kelvo-print.so"
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kelvo/kelvo-ics.so"
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kelvo/kelvo-speech.so"
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kelvo/kelvo-sky.so"
    "/usr/share/applications/$id.desktop"
    "/usr/share/metainfo/$id.metainfo.xml"
    "/usr/share/icons/hicolor/scalable/apps/$id.svg"
    /usr/share/man/man1/kelvo.1.gz /usr/share/man/man1/kelvo-cli.1.gz
    /usr/share/doc/kelvo/copyright /usr/share/doc/kelvo/changelog.gz
    /usr/share/lintian/overrides/kelvo
  )
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
  printf '%s\n' "${expected[@]}" | sort >"$work/expected"
  if ! diff -u "$work/expected" "$work/files"; then
    fail "the package's files are not the expected ones (- missing, + unexpected)"
  fi

  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the package's version is $(dpkg-deb -f "$deb" Version), not $version"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ $depends == *libqt6widgets6* && $depends == *libc6* ]] ||
    fail "Depends does not name the libraries linked: $depends"

  # lintian: no error, warning or pedantic tag; the informational ones are shown.
  local changes="$out/first/kelvo_${version}_$(dpkg --print-architecture).changes"
  if ! lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
      --fail-on error,warning,pedantic "$changes" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log"
    fail "lintian reports errors, warnings or pedantic tags"
  fi
  grep -v 'running with root privileges' "$work/lintian.log" || true
  if grep -qE '^[EWP]: ' "$work/lintian.log"; then
    fail "lintian reports errors, warnings or pedantic tags"
  fi

  local root="$work/root"
  dpkg-deb -x "$deb" "$root"
  dpkg-deb -x "$dbgsym" "$work/dbgsym"
  # The reader's print, iCalendar, speech and sky modules, which it loads when it
  # first prints, first exports a calendar, first needs a speech engine and first
  # needs a sunset or a zone.
  local module ics_module speech_module sky_module
  module=$(cd "$root/usr" && ls lib/*/kelvo/kelvo-print.so 2>/dev/null | head -n1)
  [ -n "$module" ] || fail "the print module is not in the package"
  ics_module=$(cd "$root/usr" && ls lib/*/kelvo/kelvo-ics.so 2>/dev/null | head -n1)
  [ -n "$ics_module" ] || fail "the iCalendar module is not in the package"
  speech_module=$(cd "$root/usr" && ls lib/*/kelvo/kelvo-speech.so 2>/dev/null | head -n1)
  [ -n "$speech_module" ] || fail "the speech module is not in the package"
  sky_module=$(cd "$root/usr" && ls lib/*/kelvo/kelvo-sky.so 2>/dev/null | head -n1)
  [ -n "$sky_module" ] || fail "the sky module is not in the package"
  for program in bin/kelvo bin/kelvo-cli libexec/kelvo/kelvo-cli-print libexec/kelvo/kelvo-cli-ics \
      "$module" "$ics_module" "$speech_module" "$sky_module"; do
    local binary="$root/usr/$program"
    # Debian 12's C start files carry no control-flow protection marking, so no
    # program linked on it can; every other check must pass.
    local skip=(--nocfprotection)
    # The modules' only libc calls with a checked form are memcpy, memmove and
    # memset from the standard containers and strings, whose sizes are not
    # known when compiling, so hardening-check finds no fortified call to count.
    [[ $program == "$module" || $program == "$ics_module" || $program == "$speech_module" ||
       $program == "$sky_module" ]] &&
      skip+=(--nofortify)
    hardening-check "${skip[@]}" "$binary" || fail "hardening-check fails on $program"
    if readelf -d "$binary" | grep -qE '\((RUNPATH|RPATH)\)'; then
      fail "$program carries a run path: $(readelf -d "$binary" | grep -E 'RUNPATH|RPATH')"
    fi
    file "$binary" | grep -q ', stripped' || fail "$program is not stripped"
    local build_id
    build_id=$(readelf -n "$binary" | sed -n 's/.*Build ID: //p')
    [ -f "$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] ||
      fail "the debug symbols of $program (build id $build_id) are not in the dbgsym package"
  done

  local text
  text=$("$root/usr/bin/kelvo-cli" dates 2026-12-18 2026-12-18) || fail "kelvo-cli dates failed"
  [[ $text == 2026-12-18* ]] || fail "kelvo-cli dates printed: $text"
  # times needs the sun's position and the zone database, which kelvo-cli holds.
  text=$("$root/usr/bin/kelvo-cli" times 2026-12-18 2026-12-18 --lat 31.78 --lon 35.22 \
    --tz Asia/Jerusalem) || fail "kelvo-cli times failed: $text"
  [[ $text == "2026-12-18 sunset "* ]] || fail "kelvo-cli times printed: $text"
  # ics runs kelvo-cli-ics, which the unpacked kelvo-cli finds in libexec/kelvo.
  text=$("$root/usr/bin/kelvo-cli" ics 2026-12-18 2026-12-18) || fail "kelvo-cli ics failed: $text"
  [[ $text == BEGIN:VCALENDAR* ]] || fail "kelvo-cli ics printed: $text"

  # The reader runs on the offscreen platform until it is asked to close; an
  # orderly close writes its settings, which it only does once its window was up.
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/kelvo" &
  local reader=$!
  for _ in $(seq 1 30); do
    sleep 0.1
    kill -0 "$reader" 2>/dev/null || break
  done
  kill -0 "$reader" 2>/dev/null || fail "the reader ended by itself"
  kill -TERM "$reader"
  wait "$reader" || fail "the reader did not end cleanly after SIGTERM"
  grep -q '"LastPosition"' "$XDG_CONFIG_HOME/Velmora/kelvo-settings.reg" ||
    fail "the reader wrote no settings"
  echo "package test: $(wc -l <"$work/files") files; lintian, hardening-check and the unpacked programs pass"
}

reproduce() {
  [ -d "$out/first" ] || fail "no first build in $out/first"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # Another folder (deeper, so paths differ in length too), another umask and
  # time zone; the clock has moved on since the first build.
  (umask 0002 && TZ=Pacific/Kiritimati pack "$out/second" "$work/another/place/to/build")
  local differ=0
  for first in "$out"/first/*.deb; do
    local name second
    name=$(basename "$first")
    second="$out/second/$name"
    [ -f "$second" ] || fail "the second build made no $name"
    if cmp -s "$first" "$second"; then
      echo "package test: $name is the same in both builds ($(sha256sum <"$first" | cut -c1-16))"
      continue
    fi
    differ=1
    echo "package test: $name differs between the builds:" >&2
    mkdir -p "$work/a/$name" "$work/b/$name"
    dpkg-deb -R "$first" "$work/a/$name"
    dpkg-deb -R "$second" "$work/b/$name"
    diff -r "$work/a/$name" "$work/b/$name" >&2 || true
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  done
  [ "$differ" -eq 0 ] || fail "two builds of the same sources gave different packages"
  ls "$out"/second/*.deb >/dev/null
}

case $mode in
  build) check "$4" "$5" ;;
  reproduce) reproduce ;;
  *) fail "unknown mode $mode" ;;
esac
