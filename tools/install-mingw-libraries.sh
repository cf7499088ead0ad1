#!/usr/bin/env bash
# Builds for the Windows cross build (MinGW-w64) the three libraries that Debian
# ships for Linux only: libnova (the sun's position), CCTZ (the zone database)
# and libical (the iCalendar writer). Each is built from the upstream source of
# Debian's own source package, of the same version as the Linux library where
# the package is the same (libnova, libical3); CCTZ comes from abseil's source
# package, which carries the same library. They go into
# /usr/local/x86_64-w64-mingw32 (static libraries and headers), where the
# windows preset finds them; without them it builds with stand-ins and leaves
# times, today, progress and ics out.
#
# A stamp there names the versions built, so that a second run does nothing.
# The sources come through apt with a private list of Debian's deb-src entries
# (nothing in the system's own apt setup changes), so they are checked against
# the archive's signed index.
set -euo pipefail
cd "$(dirname "$0")/.."
tools=$PWD/tools
triple=x86_64-w64-mingw32
prefix=${KELVO_MINGW_PREFIX:-/usr/local/$triple}

# Debian's versions: the installed Linux libraries' sources; abseil's from the
# archive's index.
linux_version() { dpkg-query -W -f='${source:Version}' "$1"; }
nova=libnova=$(linux_version libnova-dev)
ical=libical3=$(linux_version libical-dev)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts"
: >"$work/apt/sources.list"
. /etc/os-release
cat >"$work/apt/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_private=(-q -o Dir::Etc::SourceList="$work/apt/sources.list"
  -o Dir::Etc::SourceParts="$work/apt/parts" -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User="$(id -un)")

# The stamp needs abseil's version, which only the index knows; the index is
# fetched only when libnova's or libical's version differs from the stamp's.
stamp=$prefix/share/kelvo-mingw-libraries
if [ -f "$stamp" ] && grep -qxF "$nova" "$stamp" && grep -qxF "$ical" "$stamp"; then
  exit 0
fi
echo "install-mingw-libraries: building $nova, $ical and CCTZ for $triple"
apt-get "${apt_private[@]}" update >/dev/null
abseil=abseil=$(apt-cache "${apt_private[@]}" showsrc abseil | sed -n 's/^Version: //p' | sort -V | tail -n 1)

# Only the upstream tarball of each is used: Debian's one libnova patch changes
# only its build flags, and its libical and abseil changes are packaging. apt
# checks each file it fetches; one it cannot fetch is missing afterwards.
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_private[@]}" source --download-only "$nova" "$ical" "$abseil" \
  >/dev/null 2>&1) || true
unpack() { # package version -> the unpacked folder
  local orig=""
  for f in "$work/src/$1_${2%-*}".orig.tar.*; do
    [ -f "$f" ] && orig=$f
  done
  if [ -z "$orig" ]; then
    echo "install-mingw-libraries: the source of $1 $2 could not be fetched" >&2
    exit 1
  fi
  mkdir -p "$work/unpacked/$1"
  tar -xf "$orig" -C "$work/unpacked/$1" --strip-components=1
  echo "$work/unpacked/$1"
}
nova_src=$(unpack libnova "${nova#*=}")
ical_src=$(unpack libical3 "${ical#*=}")
abseil_src=$(unpack abseil "${abseil#*=}")

sudo=()
if ! mkdir -p "$prefix/share" 2>/dev/null || [ ! -w "$prefix" ]; then
  sudo=(sudo)
  sudo mkdir -p "$prefix/share"
fi
toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DKELVO_MINGW_NO_EMULATOR=ON -Wno-dev)

cmake -S "$tools/mingw-libraries" -B "$work/build/nova-cctz" "${common[@]}" \
  -DNOVA_SOURCE="$nova_src" -DABSEIL_SOURCE="$abseil_src" >/dev/null
cmake --build "$work/build/nova-cctz" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
"${sudo[@]}" cmake --install "$work/build/nova-cctz" >/dev/null

# libical by its own build, the library alone: static, without its GLib, C++,
# documentation, tests and optional ICU and Berkeley DB.
cmake -S "$ical_src" -B "$work/build/ical" "${common[@]}" -DSTATIC_ONLY=True -DICAL_GLIB=False \
  -DICAL_BUILD_DOCS=False -DLIBICAL_BUILD_TESTING=False -DWITH_CXX_BINDINGS=False \
  -DENABLE_GTK_DOC=OFF -DGOBJECT_INTROSPECTION=False -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_BDB=ON >/dev/null
cmake --build "$work/build/ical" --target ical >/dev/null 2>&1
"${sudo[@]}" cmake --install "$work/build/ical/src/libical" >/dev/null

printf '%s\n' "$nova" "$ical" "$abseil" | "${sudo[@]}" tee "$stamp" >/dev/null
