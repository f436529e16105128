#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: packages already there are skipped.
set -euo pipefail
packages=(
  build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libjpeg-dev libx11-dev
  libreoffice-writer libreoffice-dev
  fonts-wqy-zenhei xdg-utils xvfb xauth xdotool
  weston  # a headless Wayland compositor, for the window's Wayland test
  python3
  imagemagick x11-utils  # import and xprop, for docs/screenshot.sh
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
