#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# any of them is missing. Safe to run again: a complete machine is left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liballegro4-dev libloadpng4-dev libjpgalleg4-dev libdumb1-dev libaldmb1-dev
  libfreetype-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libvorbis-dev libmpg123-dev
  libpugixml-dev libcdio-dev libxml2-utils
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  fonts-dejavu-core
  lame python3 libxtst6
  libgif-dev giflib-tools vorbis-tools sox mame
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
