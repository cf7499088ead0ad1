#!/usr/bin/env bash
# Installs the Debian packages Kelvo needs to build, test and run, skipping any already present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev zlib1g-dev
  bible-kjv
  fonts-dejavu-core
  desktop-file-utils appstream lintian dpkg-dev file binutils groff-base
  debhelper devscripts
  poppler-utils
  xvfb openbox
  weston qt6-wayland
  at-spi2-core dbus-x11 gir1.2-atspi-2.0 python3-gi
  cups printer-driver-cups-pdf
  libnova-dev libcctz-dev hebcal tzdata
  g++-mingw-w64-x86-64-posix wine64 googletest
  libical-dev python3-icalendar
  qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher
  # Qt6TextToSpeech's CMake files need Qt6QmlIntegration, which only this package has.
  qt6-declarative-dev
  dbus-daemon python3-dbus
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# libnova, CCTZ and libical for the Windows cross build, which Debian has for
# Linux only: built from Debian's sources once (a stamp skips them after).
mingw_libraries() { "$(dirname "$0")/install-mingw-libraries.sh"; }

if [ ${#missing[@]} -eq 0 ]; then
  mingw_libraries
  exit 0
fi

echo "Installing: ${missing[*]}"
# As root apt-get runs directly; otherwise through sudo, which a fresh machine
# may not have. sudo drops the environment, so the front end is set through env.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: run this as root, or install sudo, to install: ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
# Another apt run (a second checkout installing at the same time) holds the
# lock for a while; wait for it instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
mingw_libraries
