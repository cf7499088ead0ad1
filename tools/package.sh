#!/usr/bin/env bash
# Builds the Debian package with debhelper: `dpkg-buildpackage -us -uc -b` in a
# clean copy of the sources (the checkout's tracked and new files, no build
# output), then moves the packages into OUTDIR (default build/package):
# kelvo_<version>_<arch>.deb, its debug symbols kelvo-dbgsym_<version>_<arch>.deb,
# the .buildinfo and the .changes.
#
# Usage: tools/package.sh [OUTDIR [WORKDIR]]
#   WORKDIR  where the copy is built (default: a temporary folder, removed after)
# The build uses as many jobs as there are processors (DEB_BUILD_OPTIONS
# parallel=N overrides it).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
out=$(realpath -m "${1:-build/package}")

tools/install-deps.sh

version=$(dpkg-parsechangelog -S Version)
if [ -n "${2:-}" ]; then
  work=$(realpath -m "$2")
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
copy="$work/kelvo-$version"
mkdir -p "$copy"

# The sources as a packager gets them: what git tracks plus new files it does
# not ignore; outside a git checkout, everything but the build output.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$copy"
else
  tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$copy"
fi

jobs=$(nproc)
case " ${DEB_BUILD_OPTIONS:-} " in
  *" parallel="*) jobs_option=() ;;
  *) jobs_option=("-j$jobs") ;;
esac
(cd "$copy" && dpkg-buildpackage -us -uc -b "${jobs_option[@]}")

mkdir -p "$out"
for f in "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes; do
  mv -f "$f" "$out/"
done
ls "$out"/*.deb
