#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and fuzzing need.
# Uses sudo when not root; does nothing when everything is there already.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev          # Qt 6 Widgets
  libturbojpeg0-dev                                   # menu background picture (TurboJPEG API)
  fonts-ipafont-gothic libfontconfig-dev              # Japanese UI font, loaded at start
  libgtest-dev libgmock-dev libbenchmark-dev          # tests and benchmarks
  clang libclang-rt-14-dev clang-format               # libFuzzer, the clang build, formatting
  xvfb xauth xdotool xclip x11-utils imagemagick      # end-to-end checks under a real X server
  openbox at-spi2-core python3-pyatspi dbus-x11       # ... under a window manager, read via AT-SPI
  qt6-translations-l10n                               # Qt's own dialogs in Japanese
  desktop-file-utils libglib2.0-bin chromium          # desktop entry and home page checks
  libhangul-dev libfreetype-dev fonts-baekmuk         # benchmark comparisons, glyph generator
  python3-xlib                                        # start-up benchmark: first paint (DAMAGE)
  dpkg-dev file appstream                             # the Debian package and its metainfo check
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
