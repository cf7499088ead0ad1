#!/usr/bin/env bash
# Runs a command beside a private speech-dispatcher that speaks through its
# dummy output module, for the tests that need the real speech service.
#
#   tools/with-speech-dispatcher.sh COMMAND [ARGS...]
#
# The dispatcher has its own configuration, socket, log and runtime folder in a
# temporary folder, and logs at its highest level, where each message it hands
# to the output module is written out. The command finds it through
# SPEECHD_ADDRESS (as every speech-dispatcher client does) and its log through
# KELVO_SPEECHD_LOG. Exits 77, which CTest counts as skipped, when
# speech-dispatcher or its dummy module is not installed.
set -euo pipefail
modules=/usr/lib/speech-dispatcher-modules
if ! command -v speech-dispatcher >/dev/null 2>&1 || [ ! -x "$modules/sd_dummy" ]; then
  echo "with-speech-dispatcher: speech-dispatcher or its dummy module is not installed; skipped" >&2
  exit 77
fi
dir=$(mktemp -d /tmp/kelvo-speechd-XXXXXX)
pid=
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap finish EXIT
mkdir -p "$dir/conf" "$dir/log" "$dir/run" "$dir/home"
chmod 700 "$dir/run"
# The module must open an audio output even though the dummy plays nothing of
# its own: libao opens one without a sound server or a sound card. A module
# named "dummy" is the dispatcher's fallback, which it leaves out of its list
# of output modules, and Qt's speech plugin refuses a dispatcher that lists
# none: the dummy module is loaded under another name.
cat >"$dir/conf/speechd.conf" <<CONF
AudioOutputMethod "libao"
LogLevel 5
LogDir "$dir/log"
AddModule "silent" "sd_dummy" ""
DefaultModule silent
CONF
export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config"
socket="$dir/run/speechd.sock"
# Single mode, ending 60 seconds after its last client left (the trap ends it
# sooner).
speech-dispatcher -s -t 60 -C "$dir/conf" -m "$modules" -L "$dir/log" -c unix_socket -S "$socket" \
  -P "$dir/run/speechd.pid" >"$dir/log/stdout" 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ -S "$socket" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$dir/log/stdout" >&2; exit 1; }
  sleep 0.05
done
[ -S "$socket" ] || { echo "with-speech-dispatcher: no socket after 5 seconds" >&2; exit 1; }
export SPEECHD_ADDRESS="unix_socket:$socket" KELVO_SPEECHD_LOG="$dir/log/speech-dispatcher.log"
status=0
"$@" || status=$?
exit "$status"
