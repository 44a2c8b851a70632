#!/usr/bin/env bash
# The first frame of real GIFs, as Debian's documentation and data
# packages ship them, and of large generated animations, through the front
# end's reader beside giflib's.
#   bench_gif.sh <path of the olvanti binary in the benchmark build>
# Targets: no slower than giflib over the whole set, on every real GIF, and
# on a large animation.
set -uo pipefail
exe="$(dirname "$1")/bench/gif/gif_timing"
list=$(mktemp)
trap 'rm -f "$list"' EXIT

find_gifs() { find /usr/share /usr/lib -type f -iname '*.gif' -size +0 2>/dev/null | sort >"$list"; }
find_gifs
# Too few real files to judge by: these packages bring more (documentation
# and icons only, nothing that runs).
wanted=50
if [ "$(wc -l <"$list")" -lt "$wanted" ]; then
  for package in perl-tk apache2-doc; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && continue
    echo "fewer than $wanted GIFs found: installing $package for theirs"
    apt-get install -y --no-install-recommends "$package" >/dev/null 2>&1 || echo "could not install $package"
  done
  find_gifs
fi
echo "$(wc -l <"$list") real GIFs found under /usr/share and /usr/lib"
"$exe" "$list"
