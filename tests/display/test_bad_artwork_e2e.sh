#!/usr/bin/env bash
# Pictures and fonts that are not what they claim, against the real
# program: a background that is a named pipe, snaps that are a pipe, a link
# to /dev/zero, a sparse file of 2 GB, a PNG cut short and a PNG whose
# header declares 8000 x 8000 pixels over one pixel of data, and fonts that
# are a pipe, a link to /dev/zero and a sparse file of 2 GB. The program
# starts, says each bad file once (however often it is shown), answers the
# keys, keeps its memory flat while the damaged snaps are shown again and
# again, shows a CMYK JPEG in its colours, ends cleanly, and leaves every
# file as it was.
source "$(dirname "$0")/../e2e/readerssupport.sh" "$1"
E2E_GAP=0.9  # the fixture's repeat delay is 500 ms

e2e_setup "$OLVANTI_TEST_DATA/badart"
cp "$OLVANTI_SOURCE_DIR/demo/config/inputs.evt" "$E2E_START/config/inputs.evt"
mkdir -p "$E2E_START/art" "$E2E_START/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
art=$E2E_START/art
/usr/bin/convert -size 640x320 xc:'#00ff00' "PNG24:$art/good.png"
mkfifo "$art/fifo.png" "$E2E_START/skins/art/pipe.png" "$E2E_START/fonts/pipe.ttf"
ln -s /dev/zero "$art/zero.png"
ln -s /dev/zero "$E2E_START/fonts/zero.ttf"
truncate -s 2G "$art/sparse.png" "$E2E_START/fonts/sparse.ttf"
# A large picture, so that a leak of its pixels at every showing is plain.
/usr/bin/convert -size 1600x1200 plasma:fractal -seed 7 "PNG24:$E2E_DIR/whole.png"
head -c "$(( $(stat -c %s "$E2E_DIR/whole.png") / 2 ))" "$E2E_DIR/whole.png" > "$art/truncated.png"
python3 - "$art/good.png" "$art/lying.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
ihdr = b'IHDR' + struct.pack('>II', 8000, 8000) + data[24:29]
open(sys.argv[2], 'wb').write(data[:12] + ihdr + struct.pack('>I', zlib.crc32(ihdr)) + data[33:])
PY
# Red, green, blue and white quarters, stored as CMYK the way print tools do.
/usr/bin/convert \( -size 320x160 xc:red xc:lime +append \) \( -size 320x160 xc:blue xc:white +append \) \
  -append -colorspace CMYK -quality 95 "$art/cmyk.jpg"
[ "$(/usr/bin/identify -format %[colorspace] "$art/cmyk.jpg")" = CMYK ] || e2e_fail "the CMYK JPEG is not CMYK"

# Every regular file the program may read; the pipes and links are checked
# for what they are.
regular=$(cd "$E2E_START" && find . -type f ! -name olvanti.log | sort)
(cd "$E2E_START" && md5sum $regular > "$E2E_DIR/kept.md5")
sparse_sums() { stat -c '%s %b' "$art/sparse.png" "$E2E_START/fonts/sparse.ttf"; }
sparse_before=$(sparse_sums)

memory() {  # memory FIELD: the program's figure in kB
  sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$E2E_PID/status"
}

rd_start
e2e_shot_settled first
# Through the whole list and back, so that every snap has been shown once.
pass() {
  local i
  for i in 1 2 3 4 5 6; do e2e_key Down; done
  e2e_shot_settled cmyk
  for i in 1 2 3 4 5 6; do e2e_key Up; done
}
pass
# The snap area, which the snaps here fill whole (below it the texts are
# drawn over a background that did not load).
snap_area() {
  /usr/bin/convert "$E2E_DIR/$1.png" -crop 640x320+0+0 -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
e2e_shot_settled back
[ "$(snap_area first)" != "$(snap_area cmyk)" ] || e2e_fail "Down did not move to the last game"
[ "$(snap_area first)" = "$(snap_area back)" ] || e2e_fail "Up did not come back to the first game"
rss_once=$(memory VmRSS)
size_once=$(memory VmSize)
pass
pass
rd_running
rss_after=$(memory VmRSS)
size_after=$(memory VmSize)
echo "memory: VmRSS $rss_once -> $rss_after kB, VmSize $size_once -> $size_after kB, VmHWM $(memory VmHWM) kB"
[ $((rss_after - rss_once)) -lt 4096 ] || e2e_fail "memory grew from $rss_once to $rss_after kB while the snaps were shown again"
[ $((size_after - size_once)) -lt 16384 ] || e2e_fail "address space grew from $size_once to $size_after kB while the snaps were shown again"

# Each bad file once, with the name as configured, the host path and why.
once() {  # once "text": exactly one log line holds it
  local n
  n=$(e2e_log_count "$1")
  [ "$n" = 1 ] || e2e_fail "'$1' logged $n times, expected once"
}
once "image skins\\art\\pipe.png ($E2E_START/skins/art/pipe.png) not loaded: a named pipe, not a regular file"
once "($art/fifo.png) not loaded: a named pipe, not a regular file"
once "($art/zero.png) not loaded: a character device, not a regular file"
once "($art/sparse.png) not loaded: 2147483648 bytes, more than the 268435456 a picture may have"
once "($art/truncated.png) not loaded: "
once "($art/lying.png) not loaded: "
once "font fonts\\pipe.ttf ($E2E_START/fonts/pipe.ttf) not loaded: a named pipe, not a regular file"
once "font fonts\\zero.ttf ($E2E_START/fonts/zero.ttf) not loaded: a character device, not a regular file"
once "font fonts\\sparse.ttf ($E2E_START/fonts/sparse.ttf) not loaded: 2147483648 bytes, more than the 67108864 a font may have"
[ "$(e2e_log_count "not loaded")" = 9 ] || e2e_fail "other files were refused: $(grep 'not loaded' "$E2E_START/olvanti.log")"

# The CMYK snap fills the snap area unscaled: its quarters in their colours.
near() {  # near SHOT X Y R G B: the pixel is within 16 of the colour
  local got r g b
  got=$(e2e_pixel "$1" "$2" "$3")
  IFS=, read -r r g b <<< "$got"
  [ $(( (r - $4) * (r - $4) < 256 && (g - $5) * (g - $5) < 256 && (b - $6) * (b - $6) < 256 )) = 1 ] ||
    e2e_fail "pixel $2,$3 of $1 is $got, expected about $4,$5,$6"
}
near cmyk 160 80 255 0 0
near cmyk 480 80 0 255 0
near cmyk 160 240 0 0 255
near cmyk 480 240 255 255 255
near first 320 160 0 255 0

rd_exit
[ "$(grep -c ' : shutting down$' "$E2E_START/olvanti.log")" = 1 ] || e2e_fail "'shutting down' not logged once"
(cd "$E2E_START" && md5sum --quiet -c "$E2E_DIR/kept.md5") || e2e_fail "a file was changed"
[ "$(sparse_sums)" = "$sparse_before" ] || e2e_fail "a sparse file was changed"
for f in "$art/fifo.png" "$E2E_START/skins/art/pipe.png" "$E2E_START/fonts/pipe.ttf"; do
  [ -p "$f" ] || e2e_fail "$f is no longer a pipe"
done
[ "$(readlink "$art/zero.png")" = /dev/zero ] || e2e_fail "the snap link was changed"
[ "$(readlink "$E2E_START/fonts/zero.ttf")" = /dev/zero ] || e2e_fail "the font link was changed"
echo "bad artwork: ok"
