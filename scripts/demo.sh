#!/usr/bin/env bash
# Installs what is missing, builds, and starts the front end on the demo
# configuration. With no display it runs under Xvfb for a few seconds and
# saves a screenshot to build/demo-screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target olvanti olvanti-demo-emu olvanti-import

# The demo runs in a copy, so the files it writes never touch the
# committed configuration. What the program wrote in the last run (the
# current game of each list and category of each emulator, the
# favourites) is carried into the fresh copy, and the drive folder, where
# the current emulator is kept, stays as it is.
run="$root/build/demo-run"
kept="$root/build/demo-kept"
rm -rf "$kept"
if [ -d "$run" ]; then
  mkdir -p "$kept"
  (cd "$run" && find lists config -name '*.nfo' -o -name favorite.xml) | while read -r f; do
    mkdir -p "$kept/$(dirname "$f")"
    cp "$run/$f" "$kept/$f"
  done
fi
rm -rf "$run"
cp -R "$root/demo" "$run"
bash "$root/demo/setup.sh" "$run" "$root/build/demo/olvanti-demo-emu" "$root/build/olvanti-import" >/dev/null
[ -d "$kept" ] && cp -R "$kept"/. "$run"/ && rm -rf "$kept"
export OLVANTI_DRIVE_ROOT="$root/build/demo-drive"
mkdir -p "$OLVANTI_DRIVE_ROOT/config"

if [ -n "${DISPLAY:-}" ]; then
  cd "$run" && exec "$root/build/olvanti"
fi

shot="$root/build/demo-screenshot.png"
secs=${DEMO_SECONDS:-4}
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  cd "$1" && { "$2" & pid=$!; }
  sleep "$3"
  xwd -root -silent | /usr/bin/convert xwd:- "$4"
  kill $pid; wait $pid 2>/dev/null || true
' _ "$run" "$root/build/olvanti" "$secs" "$shot"
echo "screenshot: $shot"
echo "log: $run/olvanti.log"
