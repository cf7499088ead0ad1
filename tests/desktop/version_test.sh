#!/usr/bin/env bash
# One version everywhere: the version configured (the top entry of
# debian/changelog) in kelvo --version, kelvo-cli --version, the About box and
# the update address (the About tests, built expecting that version), the
# metainfo, the manual pages, the changelog and, when it was built, the package.
#   version_test.sh VERSION SOURCE_DIR BUILD_DIR ABOUT_TESTS [PACKAGE_DIR]
set -uo pipefail
version=$1
source_dir=$2
build=$3
about_tests=$4
package_dir=${5:-}
failures=0
fail() { echo "version test: $*" >&2; failures=$((failures + 1)); }
same() {  # same WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1 is \"$2\", not \"$3\""
}

same "kelvo --version" "$(QT_QPA_PLATFORM=offscreen "$build/bin/kelvo" --version)" "kelvo $version"
same "kelvo-cli --version" "$("$build/bin/kelvo-cli" --version)" "kelvo-cli $version"
about=$(QT_QPA_PLATFORM=offscreen "$about_tests" \
  --gtest_filter='AboutTest.ShowsNameVersionNoticeAndLink:AboutTest.UpdateCheckOpensTheUpdateAddress' 2>&1)
grep -q 'PASSED.* 2 tests' <<<"$about" ||
  fail "the About box or the update address does not carry $version: $about"
same "the changelog's version" "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)" "$version"
metainfo=$(ls "$build"/resources/desktop/*.metainfo.xml)
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
for page in kelvo.1 kelvo-cli.1; do
  grep -q "^\.TH .* \"Kelvo $version\"" "$build/resources/desktop/$page" ||
    fail "$page does not name Kelvo $version"
done

if [ -n "$package_dir" ]; then
  deb=$(ls "$package_dir"/kelvo_*.deb 2>/dev/null | head -n 1)
  if [ -z "$deb" ]; then
    fail "no package in $package_dir"
  else
    same "the package's version" "$(dpkg-deb -f "$deb" Version)" "$version"
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    same "the packaged kelvo --version" \
         "$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/kelvo" --version)" "kelvo $version"
    same "the packaged kelvo-cli --version" "$("$root/usr/bin/kelvo-cli" --version)" \
         "kelvo-cli $version"
    zcat "$root/usr/share/doc/kelvo/changelog.gz" | head -n 1 | grep -qF "kelvo ($version)" ||
      fail "the packaged changelog's top entry is not $version"
    grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
      fail "the packaged metainfo's release is not $version"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "version test: $failures failures" >&2
  exit 1
fi
echo "version test: $version everywhere"
