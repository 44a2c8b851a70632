#!/usr/bin/env bash
# Skins that do not cover their design size, on the real display: a layout
# of another front end as people share it (its head names a white
# background colour and the picture "main.png"), imported with
# olvanti-import and shown by the front end,
#   - with no pictures beside it: the import says so on standard error,
#     and the screen is the layout's white wherever no element draws;
#   - with main.png, MAIN_OLD.PNG, REMAIN.TXT and an art file for a snaps
#     block that is not shown: main.png is the background, nothing else
#     shows;
# and in both, after a move the game's name reads as on a fresh start and
# a move there and back gives the first picture again. On the demo, the
# imported console skin's empty screens ("Info1" by NEXT_SCREEN, and the
# screensaver's) are black, not the last picture frozen.
source "$(dirname "$0")/../e2e/demosupport.sh" "$1"

fixture="$OLVANTI_TEST_DATA/e2e"
import="$(dirname "$E2E_BIN")/olvanti-import"
layout_dir="$E2E_START/skins/e2e/layout"

# The layout's 551 lines with DOS line ends: black texts for the game list
# and the game's name, everything else hidden.
write_layout() {
  text() {  # text <shown> <colour> <size> <x> <y> <w> <h>
    printf '%s\n' "$1" "" "" "$2" 'fonts\slicker.ttf' False False "$3" 1 "$4" "$5" "$6" "$7"
  }
  image() { printf '%s\n' "$1" "" "" "" "" "" "" "" "" "$2" "$3" "$4" "$5"; }
  hidden_text() { text False 0 12 0 0 0 0; }
  {
    printf '%s\n' 640 480 16777215 main.png "" "" ""
    image False 0 0 0 0                         # EMULATOR_IMAGE
    hidden_text                                 # CATAGORY_TEXT
    hidden_text                                 # EMULATOR_TEXT
    text True 0 24 20 100 300 120               # GAME_GAMELIST
    hidden_text                                 # GAME_INDEX
    image False 340 200 280 260                 # SNAPS (ART1 when it lies beside)
    for _ in 1 2 3 4 5 6 7 8 9; do image False 0 0 0 0; done
    hidden_text                                 # GAME_DESCRIPTION
    text True 0 40 340 100 280 60               # GAME_NAME
    for _ in 1 2 3 4 5; do hidden_text; done    # GAME_YEAR to GAME_CATINFO
    printf '%s\n' 0 0 0 0 "" "" ""
    for _ in 1 2 3 4; do hidden_text; done
    printf '%s\n' 0 0 "" ""
    for _ in $(seq 15); do hidden_text; done
  } | sed 's/$/\r/' >"$layout_dir/shared.lay"
  [ "$(wc -l <"$layout_dir/shared.lay")" -eq 551 ] || e2e_fail "the test's layout is not 551 lines"
}

# setup_layout <picture files...>: the fixture with the layout imported as
# its skin, the files beside the layout. Each file "NAME:COLOUR" is a
# picture of one colour, a bare name an empty file.
setup_layout() {
  e2e_stop
  rm -rf "${E2E_START:?}"/* "${E2E_DRIVE:?}"/config/*
  e2e_setup "$fixture"
  mkdir -p "$E2E_START/fonts" "$layout_dir"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
  write_layout
  local file
  for file in "$@"; do
    case "$file" in
      *:*) /usr/bin/convert -size 640x480 "xc:${file#*:}" "$layout_dir/${file%%:*}" ;;
      *) : >"$layout_dir/$file" ;;
    esac
  done
  (cd "$E2E_START" && "$import" layout 'skins\e2e\layout\shared.lay' skins/e2e/e2e.skn \
    >"$E2E_DIR/import.out" 2>"$E2E_DIR/import.err") ||
    e2e_fail "olvanti-import failed: $(cat "$E2E_DIR/import.err")"
}

# start_list <list>: the program on that game list, once its screen is at rest.
start_list() {
  e2e_stop
  cp "$fixture/lists/$1" "$E2E_START/lists/games.xml"
  # No position of an earlier run: the list starts on its first game.
  rm -f "$E2E_START/lists/"*.bls "$E2E_START/lists/"*.nfo "$E2E_DRIVE"/config/*
  nav_start
  e2e_shot_settled "$2"
}

# Pixels of a screenshot inside x1,y1 to x2,y2 (right and bottom excluded)
# that are not the colour r,g,b, give or take the few steps by which the
# display's depth rounds a picture's colour.
count_other() {  # count_other shot x1 y1 x2 y2 r,g,b
  /usr/bin/convert "$E2E_DIR/$1.png" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" -depth 8 txt:- |
    awk -F'[,: ()]+' -v want="$6" '
      function off(a, b) { return a - b > 4 || b - a > 4 }
      BEGIN { split(want, w, ",") }
      NR > 1 && (off($3, w[1]) || off($4, w[2]) || off($5, w[3])) { n++ }
      END { print n + 0 }'
}

# The picture of a move: the game's name after one Down reads as on a
# fresh start on that game, and Down then Up is the first picture again.
check_moves() {  # check_moves <label>
  local label=$1
  start_list clones.xml "$label-fresh"  # "kid" first
  start_list games.xml "$label-first"   # "solo" first, "kid" second
  e2e_key Down
  e2e_shot_settled "$label-moved"
  [ "$(demo_area "$label-moved" 280x60+340+100)" = "$(demo_area "$label-fresh" 280x60+340+100)" ] ||
    e2e_fail "$label: after a move the game's name is not as on a fresh start ($label-moved.png, $label-fresh.png)"
  [ "$(demo_area "$label-moved" 280x60+340+100)" != "$(demo_area "$label-first" 280x60+340+100)" ] ||
    e2e_fail "$label: the move did not change the game's name"
  e2e_key Up
  e2e_shot_settled "$label-back"
  nav_same "$label-first" "$label-back"
}

E2E_HOLD=0.05
E2E_GAP=0.9

# --- the layout alone ---
setup_layout
grep -qF "no background image" "$E2E_DIR/import.err" ||
  e2e_fail "olvanti-import did not say that it found no background image: $(cat "$E2E_DIR/import.err")"
grep -qF '"main.png"' "$E2E_DIR/import.err" ||
  e2e_fail "olvanti-import did not name the picture it looked for: $(cat "$E2E_DIR/import.err")"
grep -qF "MAIN" "$E2E_DIR/import.err" || e2e_fail "olvanti-import did not say it looked for MAIN"
check_moves alone
# The layout's white where nothing draws: above the texts, and where the
# hidden snaps would be.
[ "$(count_other alone-moved 0 0 640 90 255,255,255)" -eq 0 ] || e2e_fail "the top of the screen is not white"
[ "$(count_other alone-moved 340 200 640 480 255,255,255)" -eq 0 ] || e2e_fail "the snaps' place is not white"
# The black texts show on it.
[ "$(count_other alone-moved 340 100 620 160 255,255,255)" -gt 50 ] || e2e_fail "the game's name does not show"

# --- with the pictures people keep beside it ---
setup_layout main.png:'#2040a0' MAIN_OLD.PNG:'#c03020' REMAIN.TXT ART1.PNG:'#20c040'
[ ! -s "$E2E_DIR/import.err" ] || e2e_fail "olvanti-import complained: $(cat "$E2E_DIR/import.err")"
grep -qF '\MAIN.PNG</FixedFileName>' "$E2E_START/skins/e2e/e2e.skn" || e2e_fail "the skin's background is not main.png"
check_moves beside
[ "$(count_other beside-moved 0 0 640 90 32,64,160)" -eq 0 ] || e2e_fail "main.png is not the background"
[ "$(count_other beside-moved 340 200 640 480 32,64,160)" -eq 0 ] ||
  e2e_fail "something shows where the hidden snaps would be"

# --- the demo's imported console skin ---
e2e_stop
demo_setup
all_black() {  # all_black shot: no pixel other than black
  [ "$(/usr/bin/convert "$E2E_DIR/$1.png" -depth 8 rgb:- | tr -d '\0' | wc -c)" -eq 0 ]
}
nav_start
e2e_key Shift_L
demo_shot consoles
all_black consoles && e2e_fail "the console skin is not drawn"
e2e_key x
demo_shot info
all_black info || e2e_fail "NEXT_SCREEN to the empty screen Info1 still shows an earlier picture (info.png)"

# Its screensaver's screen is empty too: once the console skin has shown,
# the screen goes black when the saver starts, five seconds after the last
# key.
e2e_stop
demo_setup
sed -i 's:<Screensaverdelay>[0-9]*</Screensaverdelay>:<Screensaverdelay>5</Screensaverdelay>:' \
  "$E2E_START/config/olvanti.ocf"
nav_start
e2e_key Shift_L
deadline=$((SECONDS + 30))
until e2e_shot menu && [ "$(nav_pixels menu)" = "$(nav_pixels consoles)" ]; do
  [ $SECONDS -le $deadline ] || e2e_fail "the console skin did not show again (menu.png)"
  sleep 0.1
done
deadline=$((SECONDS + 30))
until e2e_shot saver && all_black saver; do
  [ $SECONDS -le $deadline ] || e2e_fail "the screensaver's empty screen still shows the menu 30 s on (saver.png)"
  sleep 0.5
done
e2e_stop
echo "layout screen e2e: ok"
