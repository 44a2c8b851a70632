#!/usr/bin/env bash
# A snap stored as GIF, plain or interlaced, shows exactly as the same
# picture stored as PNG; a game without a snap shows none. The pictures are
# made here from one drawing of few colours, so that the GIF holds the very
# pixels of the PNG. A GIF's colours pass through the library's palette of
# 6 bits a component, which keeps exactly only 0 and full strength: the
# drawing uses only those.
source "$(dirname "$0")/../navigation/navsupport.sh" "$1"

e2e_setup "$OLVANTI_TEST_DATA/gifsnap"
cp "$OLVANTI_SOURCE_DIR/demo/config/inputs.evt" "$E2E_START/config/inputs.evt"
mkdir -p "$E2E_START/art"
drawing=(-size 320x240 xc:'#0000ff' +antialias -fill '#ffff00' -draw 'circle 160,120 160,40'
  -fill '#ff0000' -draw 'rectangle 20,20 100,80' -fill '#00ffff' -draw 'polygon 220,200 300,200 260,130')
/usr/bin/convert "${drawing[@]}" "PNG24:$E2E_START/art/png.png"
/usr/bin/convert "${drawing[@]}" "GIF:$E2E_START/art/gif.gif"
/usr/bin/convert "${drawing[@]}" -interlace GIF "GIF:$E2E_START/art/interlaced.gif"
/usr/bin/convert -size 640x480 xc:black "PNG24:$E2E_START/skins/snaps/black.png"

nav_start
e2e_shot_settled png
e2e_key Down
e2e_shot_settled gif
nav_same png gif
e2e_key Down
e2e_shot_settled interlaced
nav_same png interlaced
e2e_key Down
e2e_shot_settled missing
nav_differ png missing
[ "$(e2e_pixel missing 160 120)" = "0,0,0" ] || e2e_fail "a game without a snap shows a picture"
[ "$(e2e_pixel png 320 240)" = "255,255,0" ] || e2e_fail "the snap is not drawn where the skin puts it: $(e2e_pixel png 320 240)"
nav_exit_with Escape
nav_expect_game SNAPS missing
echo "gif snap: ok"
