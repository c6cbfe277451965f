#!/usr/bin/env bash
# Installs the Debian 12 packages a task needs, when they are missing.
# usage: scripts/install-deps.sh build|play|test|bench|fuzz ...
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libtomlplusplus-dev libpng-dev zlib1g-dev
          libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
          libvorbis-dev libogg-dev libimgui-dev)
# JPEG pictures: libjpeg-turbo's CMake config needs both packages.
packages+=(libjpeg62-turbo-dev libturbojpeg0-dev)
# Movies: FFmpeg's demuxers, decoders, scaler and resampler.
packages+=(libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev)
for task in "$@"; do
  case "$task" in
    build|play) ;;
    test) packages+=(libgtest-dev libgmock-dev xvfb xauth xdotool imagemagick) ;;
    # bench/window_at_rest.py runs the window on a virtual X server.
    bench) packages+=(libbenchmark-dev python3 xvfb xauth) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown task '$task'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing Debian packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are needed but missing, and neither root nor sudo is available:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
