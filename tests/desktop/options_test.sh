#!/usr/bin/env bash
# The programs' standard options and their manual pages.
#   options_test.sh KELVO KELVO_CLI KELVO_PAGE KELVO_CLI_PAGE SOURCE_DIR
# --help goes to standard output with status 0, --version likewise, an unknown
# option is a message and status 2, and the reader without a display says so in
# one line and ends with status 1. Every option each program accepts (its --help,
# and for kelvo-cli every option its commands' sources compare against), every
# kelvo-cli command and every key of the README's key table is in the manual page.
set -uo pipefail
kelvo=$1
cli=$2
kelvo_page=$3
cli_page=$4
source_dir=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "options test: $*" >&2; failures=$((failures + 1)); }

# run NAME COMMAND...: status in $status, output in $work/NAME.out and .err.
run() {
  local name=$1
  shift
  "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
  status=$?
}
expect() {  # expect NAME STATUS STREAM(out|err|none) [TEXT]
  local name=$1 want=$2 stream=$3 text=${4:-}
  [ "$status" -eq "$want" ] || fail "$name: status $status, not $want ($(head -c 300 "$work/$name.err"))"
  case $stream in
    out) [ -s "$work/$name.out" ] || fail "$name: nothing on standard output"
         [ -s "$work/$name.err" ] && fail "$name: standard error: $(cat "$work/$name.err")" ;;
    err) [ -s "$work/$name.err" ] || fail "$name: nothing on standard error"
         [ -s "$work/$name.out" ] && fail "$name: standard output: $(cat "$work/$name.out")" ;;
  esac
  if [ -n "$text" ] && ! grep -qF -- "$text" "$work/$name.out" "$work/$name.err"; then
    fail "$name: no \"$text\" in its output"
  fi
  return 0
}

# No display: nothing in the environment names one, and the runtime folder holds
# no Wayland socket.
mkdir -m 700 "$work/run"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM
           XDG_RUNTIME_DIR="$work/run" HOME="$work" XDG_CONFIG_HOME="$work/config")

run kelvo_help "${nodisplay[@]}" "$kelvo" --help;        expect kelvo_help 0 out --version
run kelvo_h "${nodisplay[@]}" "$kelvo" -h;               expect kelvo_h 0 out --help
run kelvo_version "${nodisplay[@]}" "$kelvo" --version;  expect kelvo_version 0 out "kelvo "
run kelvo_unknown "${nodisplay[@]}" "$kelvo" --no-such-option; expect kelvo_unknown 2 err no-such-option
run kelvo_argument "${nodisplay[@]}" "$kelvo" some-file;  expect kelvo_argument 2 err some-file
run kelvo_nodisplay "${nodisplay[@]}" "$kelvo";           expect kelvo_nodisplay 1 err DISPLAY
run kelvo_deadx "${nodisplay[@]}" QT_QPA_PLATFORM=xcb DISPLAY=:32000 "$kelvo"
expect kelvo_deadx 1 err :32000
for name in kelvo_nodisplay kelvo_deadx; do
  [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/$name.err")"
  grep -q '^kelvo: ' "$work/$name.err" || fail "$name: the line does not name kelvo"
done

run cli_help "$cli" --help;          expect cli_help 0 out "kelvo-cli search"
run cli_h "$cli" -h;                 expect cli_h 0 out "kelvo-cli search"
run cli_version "$cli" --version;    expect cli_version 0 out "kelvo-cli "
run cli_unknown "$cli" --no-such-option; expect cli_unknown 2 err no-such-option
run cli_command "$cli" no-such-command;  expect cli_command 2 err no-such-command
run cli_nothing "$cli";              expect cli_nothing 2 err usage

# The pages as a reader sees them: plain text, hyphens as hyphens.
render() { groff -man -Tascii -P-cbou -rLL=4000n "$1" 2>/dev/null | sed 's/\xe2\x80\x90/-/g'; }
render "$kelvo_page" >"$work/kelvo.txt"
render "$cli_page" >"$work/kelvo-cli.txt"
in_page() {  # in_page PAGE WORD: WORD stands alone (not inside a longer option)
  grep -qE -- "(^|[^A-Za-z0-9+-])$(sed 's/[+.]/\\&/g' <<<"$2")([^A-Za-z0-9-]|$)" "$work/$1.txt"
}

options() { grep -oE -- '(^|[ ,[(|])--?[a-z][a-z-]*' "$1" | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
for option in $(options "$work/kelvo_help.out"); do
  in_page kelvo "$option" || fail "kelvo(1) lacks $option, which kelvo --help names"
done
# Qt's options that the reader passes on to Qt, as its source lists them.
for option in $(sed -n '/for (const char\* name : {/,/})/p' "$source_dir/src/app/main.cpp" |
                grep -oE '"[a-z]+"' | tr -d '"'); do
  in_page kelvo "-$option" || fail "kelvo(1) lacks -$option, which the reader passes on to Qt"
done

{
  options "$work/cli_help.out"
  cat "$source_dir"/src/cli/*.cpp |
    grep -oE '"--[a-z][a-z-]*"' | tr -d '"'
} | sort -u >"$work/cli_options"
for option in $(cat "$work/cli_options"); do
  in_page kelvo-cli "$option" || fail "kelvo-cli(1) lacks $option, which kelvo-cli accepts"
done
for command in $(sed -nE 's/^(usage:)? +kelvo-cli ([a-z]+).*/\2/p' "$work/cli_help.out" | sort -u); do
  in_page kelvo-cli "kelvo-cli $command" || fail "kelvo-cli(1) lacks the command $command"
done
for command in pack check; do
  in_page kelvo-cli "book $command" || fail "kelvo-cli(1) lacks the command book $command"
done

# Every key of the README's table of keys.
keys=$(sed -n '/^## Keys and mouse/,/^## /p' "$source_dir/README.md" | grep '^| ' |
       cut -d'|' -f2 | tr ',;' '\n\n' | sed 's/^ *//; s/ *$//' |
       grep -E '^((Ctrl|Alt|Shift)\+)?(F[0-9]+|[A-Z]|Left|Right|Up|Down|Home|End|Page Up|Page Down|Space|Enter|Escape)$')
[ -n "$keys" ] || fail "no keys found in the README's key table"
while IFS= read -r key; do
  in_page kelvo "$key" || fail "kelvo(1) lacks the key $key, which the README names"
done <<<"$keys"

if [ "$failures" -ne 0 ]; then
  echo "options test: $failures failures" >&2
  exit 1
fi
echo "options test: $(wc -l <"$work/cli_options") kelvo-cli options, $(wc -l <<<"$keys") keys, both pages complete"
