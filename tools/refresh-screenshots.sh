#!/usr/bin/env bash
# Copies the README's screenshots from the tests' build/screenshots/ into docs/.
# Run the tests first (tools/run-tests.sh); a picture the tests did not write is
# named and skipped, and the others are still copied.
#
#   tools/refresh-screenshots.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
shots="${1:-build}/screenshots"
mkdir -p docs
# docs/NAME.png <- build/screenshots/SOURCE.png
pictures=(
  "main-window common-year-day"
  "section-index section-index-bookmarks"
  "printed-page print_page1"
  "calendar calendar-common-1x"
  "search search-hit"
  "font font-dialog"
  "about about"
  "day-start day_start_dialog"
  "calendar-study calendar-study-1x"
  "year-view year-view"
  "read-aloud read-aloud"
  "read-aloud-voice read-aloud-voice"
  "reminder reminder"
)
missing=0
for entry in "${pictures[@]}"; do
  read -r name source <<<"$entry"
  if [ -f "$shots/$source.png" ]; then
    cp "$shots/$source.png" "docs/$name.png"
    echo "docs/$name.png"
  else
    echo "refresh-screenshots: $shots/$source.png is missing" >&2
    missing=1
  fi
done
exit $missing
