#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: packages already there are skipped.
set -euo pipefail
packages=(
  build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libgtk-3-dev libjpeg-dev libx11-dev
  libreoffice-writer libreoffice-dev
  # The sheets are laid out for Calibri, Cambria and 宋体: Carlito and Caladea
  # have the first two's advance widths (fontconfig maps the names by itself),
  # so a sheet wraps and fits on its page as in Word; without them five-term
  # questions wrap in DejaVu Sans and the sheet spills onto a second page.
  # WenQuanYi Zen Hei stands in for 宋体 and draws the window's captions.
  fonts-crosextra-carlito fonts-crosextra-caladea fonts-wqy-zenhei
  xdg-utils xvfb xauth xdotool
  weston  # a headless Wayland compositor, for the window's Wayland test
  metacity  # a window manager that frames the window, for the window's tests
  xsettingsd  # a desktop's settings daemon, to change the font resolution in tests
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
