#!/usr/bin/env bash
# The display under X: screen_e2e draws a known picture into a 400 by 300
# back buffer and flips it onto an 800 by 600 Xvfb screen; the screenshot
# must show that picture stretched by 2 over the whole screen, and the log
# must name the size of the back buffer that was made.
#   test_screen_e2e.sh            (ctest gives OLVANTI_SCREEN_E2E)
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  # Under Xvfb, in the working directory: run, wait for the first frame,
  # photograph the whole screen, stop the program.
  exe=$2
  "$exe" > program.out 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    [ -f ready ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -f ready ] || { echo "the program never drew a frame" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
  sleep 0.5  # the X driver copies the screen bitmap out on its own thread
  xwd -root -silent | /usr/bin/convert xwd:- shot.png
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 0
fi

exe=${OLVANTI_SCREEN_E2E:?set OLVANTI_SCREEN_E2E to the screen_e2e program}
script=$(readlink -f "$0")
work=$(mktemp -d "${TMPDIR:-/tmp}/olvanti-screen.XXXXXX")
failed=0
cleanup() {
  if [ "$failed" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$work"; else echo "files kept in $work" >&2; fi
}
trap cleanup EXIT

mkdir -p "$work/fonts"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] && cp "$font" "$work/fonts/slicker.ttf"

cd "$work"
xvfb-run -a -s "-screen 0 800x600x24" bash "$script" --inside "$exe" || { failed=1; cat program.out olvanti.log >&2 || true; exit 1; }

fail() {
  failed=1
  echo "FAIL: $*" >&2
  echo "---- olvanti.log ----" >&2
  cat olvanti.log >&2 || true
  exit 1
}

# "r g b" of a screenshot pixel.
pixel() {
  /usr/bin/convert shot.png -format \
    "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}

# expect_pixel x y r g b tolerance what
expect_pixel() {
  local got r g b
  got=$(pixel "$1" "$2")
  read -r r g b <<< "$got"
  local d
  for d in $((r - $3)) $((g - $4)) $((b - $5)); do
    [ "${d#-}" -le "$6" ] || fail "$7: pixel ($1,$2) is $got, expected $3 $4 $5"
  done
}

[ -f shot.png ] || fail "no screenshot"
size=$(/usr/bin/convert shot.png -format '%w %h' info:)
[ "$size" = "800 600" ] || fail "screen is $size"

grep -q "created back buffer 400 300" olvanti.log || fail "no \"created back buffer 400 300\" in the log"
grep -q "display mode 800x600 at 16 bits, full-screen" olvanti.log || fail "the full-screen mode was not set"

# The corners of the buffer are the corners of the screen.
expect_pixel 1 1 255 0 0 8 "top-left"
expect_pixel 798 1 0 255 0 8 "top-right"
expect_pixel 1 598 0 0 255 8 "bottom-left"
expect_pixel 798 598 255 255 0 8 "bottom-right"
# 20 buffer pixels become 40 screen pixels: the squares end exactly there.
expect_pixel 39 39 255 0 0 8 "inside the top-left square"
expect_pixel 40 40 128 128 128 8 "just past the top-left square"
expect_pixel 760 560 255 255 0 8 "inside the bottom-right square"
expect_pixel 759 559 128 128 128 8 "just before the bottom-right square"
expect_pixel 400 150 128 128 128 8 "background"
# White over grey at half opacity.
expect_pixel 400 300 192 192 192 10 "translucent centre"

if [ -f fonts/slicker.ttf ]; then
  # Text drawn from buffer (10, 100): white pixels in the screen's band
  # below (20, 200), none far to the right of its end.
  lit=$(/usr/bin/convert shot.png -crop 600x60+20+200 +repage -threshold 90% -format '%[fx:mean]' info:)
  awk -v m="$lit" 'BEGIN { exit !(m > 0.02) }' || fail "no text in its band (mean $lit)"
fi

echo "display e2e passed"
