#!/usr/bin/env bash
# The home page beside the program, info.html, as a browser shows it: headless Chromium loads it
# from the program folder without a console error, finds every section in it and draws it. The
# page stands alone: well-formed markup, no script and nothing loaded from elsewhere.
#     info_html.sh PROGRAM_FOLDER/info.html [SCREENSHOT.png]
set -euo pipefail

fail() { echo "$1"; exit 1; }

page=$(realpath "$1")
screenshot=${2:-}
[ -f "$page" ] || fail "no home page at $1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Balanced, closed elements: the page is written so that an XML parser reads it too.
python3 -c 'import sys, xml.etree.ElementTree as tree; tree.parse(sys.argv[1])' "$page" ||
  fail "info.html is not well-formed"
if grep -qiE '<script|@import|url\(|(src|href|action|data)="[^#"]' "$page"; then
  grep -niE '<script|@import|url\(|(src|href|action|data)="[^#"]' "$page"
  fail "info.html runs a script or loads something from elsewhere"
fi

chromium() {
  timeout 120 /usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" "$@"
}

# Chromium logs every console message (script errors, refused loads) as a CONSOLE line.
chromium --enable-logging=stderr --v=0 --dump-dom "file://$page" >"$work/dom.html" 2>"$work/log.txt" ||
  fail "chromium did not load the page: $(tail -n 5 "$work/log.txt")"
if grep -q 'CONSOLE' "$work/log.txt"; then
  grep 'CONSOLE' "$work/log.txt"
  fail "the page logged console messages"
fi
for section in programs typing clipboard materials ktgtool folder; do
  grep -q "id=\"$section\"" "$work/dom.html" || fail "the rendered page lacks the section '$section'"
done
grep -q '<html lang="ja">' "$work/dom.html" || fail "the page does not say it is Japanese"
echo "home page: loaded without console messages, every section there"

chromium --screenshot="$work/shot.png" --window-size=1024,1400 "file://$page" >/dev/null 2>&1 ||
  fail "chromium took no screenshot"
# A drawn page has text on its background: far more than one colour.
colours=$(convert "$work/shot.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the screenshot shows an empty page ($colours colours)"
[ -z "$screenshot" ] || cp "$work/shot.png" "$screenshot"
echo "home page: drawn, $colours colours${screenshot:+, screenshot in $screenshot}"
