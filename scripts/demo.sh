#!/usr/bin/env bash
# Installs what is missing, builds, and starts the front end on the demo
# configuration. With no display it runs under Xvfb for a few seconds and
# saves a screenshot to build/demo-screenshot.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target olvanti olvanti-demo-emu

# The demo runs in a copy, so the positions and log it writes never touch
# the committed configuration.
run="$root/build/demo-run"
rm -rf "$run"
cp -R "$root/demo" "$run"
bash "$root/demo/setup.sh" "$run" "$root/build/demo/olvanti-demo-emu"
export OLVANTI_DRIVE_ROOT="$run/drive"
mkdir -p "$OLVANTI_DRIVE_ROOT"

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
