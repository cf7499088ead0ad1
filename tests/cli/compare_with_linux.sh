#!/usr/bin/env bash
# kelvo-cli.exe under Wine prints what the Linux kelvo-cli prints for the same
# arguments: standard output and error byte for byte (CR LF read as LF) and the
# same exit status; book pack writes the same files. print, times and today
# are not in the Windows build and must say so with status 2.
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

run() {  # run OUT_PREFIX PROGRAM... -- ARGS...
  local out=$1
  shift
  "$@" >"$out.out" 2>"$out.err"
  echo $? >"$out.status"
  sed -i 's/\r$//' "$out.out" "$out.err"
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

# print (Qt), times and today (libnova, CCTZ) are not in this build.
for words in "print --id 0x0101 --pdf $work/x.pdf" "times 2026-01-01 2026-01-02 --place Jerusalem" \
             "today --place Jerusalem"; do
  # shellcheck disable=SC2086
  run "$work/missing" "${windows[@]}" $words
  if [[ $(cat "$work/missing.status") != 2 ]] || ! grep -q "not available in this build" "$work/missing.err"; then
    echo "compare: ${words%% *} should say it is not available, with status 2" >&2
    cat "$work/missing.err" >&2
    failures=$((failures + 1))
  fi
done

if [[ $failures -ne 0 ]]; then
  echo "compare: $failures differences" >&2
  exit 1
fi
echo "compare: kelvo-cli.exe matches the Linux kelvo-cli"
