#!/usr/bin/env bash
# kelvo-cli.exe under Wine prints what the Linux kelvo-cli prints for the same
# arguments: standard output and error byte for byte (CR LF read as LF) and the
# same exit status; book pack and ics --output write the same files. Only the
# calendar's DTSTAMP, the moment it was written, is set aside. print is not in
# the Windows build and must say so with status 2. The Linux side gets a
# settings folder of its own, empty like the Wine prefix's registry.
# Usage: compare_with_linux.sh LINUX_CLI EMULATOR... WINDOWS_CLI
set -uo pipefail
linux=$1
shift
if [[ -z $linux || ! -x $linux ]]; then
  echo "compare: the Linux kelvo-cli \"$linux\" is missing; build the default preset first" >&2
  exit 1
fi
windows=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
export XDG_CONFIG_HOME=$work/config

run() {  # run OUT_PREFIX PROGRAM... -- ARGS...
  local out=$1
  shift
  "$@" >"$out.out" 2>"$out.err"
  echo $? >"$out.status"
  sed -i -e 's/\r$//' -e 's/^DTSTAMP:[0-9]\{8\}T[0-9]\{6\}Z$/DTSTAMP:(when written)/' "$out.out" "$out.err"
}

compare() {  # compare NAME ARGS...
  local name=$1
  shift
  run "$work/linux" "$linux" "$@"
  run "$work/windows" "${windows[@]}" "$@"
  local part
  for part in status out err; do
    if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
      echo "compare: $name: the $part differs (Linux < > Windows)" >&2
      diff "$work/linux.$part" "$work/windows.$part" | head -20 >&2
      failures=$((failures + 1))
    fi
  done
}

compare "dates over a year" dates 2026-01-01 2026-12-31
compare "dates across a leap year's Adar" dates 2027-02-01 2027-04-30
compare "dates far back" dates 1900-03-01 1900-03-05
compare "dates, bad range" dates 2026-01-05 2026-01-01
compare "lesson by id" lesson --id 0x0101
compare "lesson by date" lesson --date 2026-03-10
compare "lesson of the leap schedule" lesson --id 0x1D0E
compare "lesson with CR LF" lesson --id 0x0914 --crlf
compare "the table of contents" lesson --id 31767
compare "no such lesson" lesson --id 0x0E01
compare "lesson, bad date" lesson --date 2026-02-30
compare "search" search charity
compare "search matching case" search --case Lord
compare "search from a date" search --from 2026-06-01 manna
compare "search finding nothing" search xyzzyplugh
compare "book check" book check
compare "no command" ""
compare "unknown command" frobnicate

# book pack: the same block files.
"$linux" book pack "$work/pack-linux" >/dev/null 2>&1
"${windows[@]}" book pack "$work/pack-windows" >/dev/null 2>&1
if ! diff -r "$work/pack-linux" "$work/pack-windows" >/dev/null; then
  echo "compare: book pack wrote different files" >&2
  failures=$((failures + 1))
fi

# The sun and the zones (libnova, CCTZ and the zone database beside the
# program): named zones, places of the zone table, polar days and nights, and
# the errors.
compare "times at a place" times 2026-03-01 2026-03-31 --place Jerusalem
compare "times across summer time" times 2026-10-20 2026-11-05 --lat 40.71 --lon -74.01 --tz America/New_York
compare "times, polar day and night" times 2026-06-18 2026-06-24 --place Longyearbyen
compare "times south, a zone of half hours" times 2026-01-01 2026-01-07 --lat -12.46 --lon 130.84 --tz Australia/Darwin
# The system's own zone: TZ on Linux, the Windows zone Wine takes from it.
TZ=Asia/Tokyo compare "times in the system's zone" times 2026-05-01 2026-05-03 --lat 35.68 --lon 139.69
TZ=Europe/Paris compare "times in the system's zone, summer time" times 2026-03-27 2026-03-30 --lat 48.86 --lon 2.35
compare "times at a place of two words" times 2026-01-01 2026-01-02 --place "Buenos Aires"
compare "times, a place with quotes and backslashes" times 2026-01-01 2026-01-02 --place 'x "quoted\" \\ end\'
# Words that kelvo-cli.exe hands on to kelvo-cli-ics.exe on a command line of
# its own: spaces, quotes and backslashes arrive as given.
compare "ics at a place of two words" ics 2026-01-01 2026-01-02 --starts sunset --place "Buenos Aires"
compare "ics, a place with quotes and backslashes" ics 2026-01-01 2026-01-02 --starts sunset --place 'x "quoted\" \\ end\'
compare "times long ago" times 1900-03-01 1900-03-03 --place Jerusalem
compare "times, unknown zone" times 2026-01-01 2026-01-02 --lat 1 --lon 2 --tz Nowhere/Atlantis
compare "times, no such place" times 2026-01-01 2026-01-02 --place Atlantis
compare "times, bad latitude" times 2026-01-01 2026-01-02 --lat 91 --lon 0
compare "today at a moment, sunset" today --at 2026-03-10T19:30 --starts sunset --place Jerusalem
compare "today at a moment, nightfall" today --at 2026-12-24T16:00 --starts nightfall --place Stockholm
compare "today at a moment, minutes after sunset" today --at 2026-06-01T20:10 --starts 40 --lat 31.77 --lon 35.23 --tz Asia/Jerusalem
compare "today, evening without a place" today --starts sunset
compare "progress of a year" progress --year 5787
compare "progress, bad year" progress --year 0
compare "ics of a month" ics 2026-09-01 2026-09-30
compare "ics with the evening's turn" ics 2026-03-01 2026-03-07 --starts sunset --place Jerusalem
compare "ics, bad range" ics 2026-03-07 2026-03-01

# ics --output: the same file.
"$linux" ics 2026-04-01 2026-04-10 --starts nightfall --place Tokyo --output "$work/linux.ics" >/dev/null 2>&1
"${windows[@]}" ics 2026-04-01 2026-04-10 --starts nightfall --place Tokyo --output "$work/windows.ics" \
  >/dev/null 2>&1
sed -i -e 's/\r$//' -e 's/^DTSTAMP:[0-9]\{8\}T[0-9]\{6\}Z$/DTSTAMP:(when written)/' "$work/linux.ics" "$work/windows.ics"
if [[ ! -s $work/linux.ics ]] || ! cmp -s "$work/linux.ics" "$work/windows.ics"; then
  echo "compare: ics --output wrote different files" >&2
  failures=$((failures + 1))
fi

# print (Qt) is not in this build.
run "$work/missing" "${windows[@]}" print --id 0x0101 --pdf "$work/x.pdf"
if [[ $(cat "$work/missing.status") != 2 ]] || ! grep -q "not available in this build" "$work/missing.err"; then
  echo "compare: print should say it is not available, with status 2" >&2
  cat "$work/missing.err" >&2
  failures=$((failures + 1))
fi

if [[ $failures -ne 0 ]]; then
  echo "compare: $failures differences" >&2
  exit 1
fi
echo "compare: kelvo-cli.exe matches the Linux kelvo-cli"
