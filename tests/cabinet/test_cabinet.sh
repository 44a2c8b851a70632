#!/usr/bin/env bash
# The README's "Your own cabinet", done as a person does it: every shell
# block of that section is taken from the README itself and run as it
# stands, in order, each in a shell of its own (as a new terminal would
# be), in a home of the test's own whose PATH was set at login, before the
# first block installed anything. The first block runs in the source tree,
# the others in the home, where a new terminal starts.
#   test_cabinet.sh PATH_OF_THE_BUILT_OLVANTI
#
# The test brings only what the README tells its reader to bring: a MameWah
# layout file alone, as people share them (no images beside it), where the
# README says to put it. What it needs to run unattended it does from
# outside, as the player would: Esc in MAME's window to end the game.
# Without MAME (Debian's package "mame") the steps that need it are
# skipped, and the test says so.
set -euo pipefail
built=$(readlink -f "$1")
build=$(dirname "$built")
src=${OLVANTI_SOURCE_DIR:?}
source "$src/tests/e2e/harness.sh" "$built"

mame=${OLVANTI_TEST_MAME:-/usr/games/mame}  # another path stands for a machine without MAME
have_mame=1
if [ ! -x "$mame" ]; then
  have_mame=0
  echo "SKIP: $mame is not installed (Debian package mame): the game launch and the list import are not run"
fi

# A home as a new Debian account has it, and the PATH its login gave the
# terminal: ~/.profile adds ~/.local/bin only when it is already there.
home="$E2E_DIR/home"
mkdir -p "$home"
cp -R /etc/skel/. "$home"/ 2>/dev/null || true
login_path=$(cd "$home" && env -i HOME="$home" bash -l -c 'printf %s "$PATH"')

# The README's blocks run from a tree that looks like the sources with
# their build: "build" and "demo" as the README names them.
tree="$E2E_DIR/tree"
mkdir -p "$tree"
ln -s "$build" "$tree/build"
ln -s "$src/demo" "$tree/demo"

steps="$E2E_DIR/steps"
mkdir -p "$steps"
awk -v dir="$steps" '
  /^## / { inside = ($0 == "## Your own cabinet") }
  inside && /^```sh$/ { n++; file = sprintf("%s/%d.sh", dir, n); writing = 1; next }
  writing && /^```$/ { writing = 0; close(file); next }
  writing { print > file }
' "$src/README.md"
[ -f "$steps/7.sh" ] && [ ! -f "$steps/8.sh" ] || e2e_fail "the README's section should have seven shell blocks"

# terminal DIR STEP [LAUNCHER]: the README's block STEP in a new shell
# started in DIR, with nothing of the test's environment but the display;
# every program replaces the one before, so the shell keeps the caller's
# process id.
terminal() {
  local dir=$1 step=$2 launcher=${3:-}
  cd "$dir" && exec $launcher env -i HOME="$home" PATH="$login_path" ${DISPLAY:+DISPLAY="$DISPLAY"} \
    bash -e "$steps/$step.sh"
}
step() {  # step N [DIR]: runs the README's Nth block, by default from the home
  (terminal "${2:-$home}" "$1") || e2e_fail "README block $1 failed: $(cat "$steps/$1.sh")"
}

step 1 "$tree"
E2E_START="$home/cabinet"
step 2
step 3
step 4

# A layout as MameWah writes it and people share it: CR LF lines, 640 x 480,
# a background colour and a background image name that is not beside it,
# fonts by their Windows names; the texts white on black. Each block is one
# row below: the element, whether it is shown, and for a text its size,
# alignment and place, for an image its place.
layout="$home/mamewah/layouts/main.lay"
name_box="340 340 280 40"  # GAME_NAME: x y w h
list_box="16 60 300 360"   # GAME_GAMELIST
blocks() {
  cat <<EOF
EMULATOR_IMAGE image False 0 0 0 0
CATAGORY_TEXT text True 20 0 16 16 300 30
EMULATOR_TEXT text True 20 1 340 16 280 30
GAME_GAMELIST text True 20 0 $list_box
GAME_INDEX text False 12 1 0 0 0 0
SNAPS image True 340 60 280 210
EOF
  for art in TITLES MARQUEES CABINETS FLYERS CONTROLPANELS BOXART COVERS OTHER1 OTHER2; do
    echo "$art image False 0 0 0 0"
  done
  cat <<EOF
GAME_DESCRIPTION text True 16 0 340 290 280 30
GAME_NAME text True 24 0 $name_box
GAME_YEAR text False 12 1 0 0 0 0
GAME_SCREENTYPE text False 12 1 0 0 0 0
GAME_CONTROLS text False 12 1 0 0 0 0
NONE text False 12 1 0 0 0 0
GAME_CATINFO text False 12 1 0 0 0 0
EOF
}
# The head, the first section's blocks, then the three sections the import
# reads and drops: 4, 3 and 12 hidden text blocks after heads of their own.
{
  printf '%s\n' 640 480 0 main.png 0 0 ""
  blocks
  printf '%s\n' "head 0 0 0 0 - - -" "hidden 4" "head 0 0 - -" "hidden 3" "hidden 12"
} | awk '
  function text(shown, size, align, x, y, w, h) {
    printf "%s\n\n\n16777215\nArial\nFalse\nFalse\n%s\n%s\n%s\n%s\n%s\n%s\n", shown, size, align, x, y, w, h
  }
  $1 == "head" { for (i = 2; i <= NF; ++i) print ($i == "-" ? "" : $i); next }
  $1 == "hidden" { for (i = 0; i < $2; ++i) text("False", 12, 1, 0, 0, 0, 0); next }
  $2 == "text" { text($3, $4, $5, $6, $7, $8, $9); next }
  $2 == "image" { printf "%s\n\n\n\n\n\n\n\n\n%s\n%s\n%s\n%s\n", $3, $4, $5, $6, $7; next }
  { print }
' | sed 's/$/\r/' >"$layout"
[ "$(wc -l <"$layout")" -eq 551 ] || e2e_fail "the test's layout is not 551 lines"
step 5

# Started as the README says, in a session of its own (setsid), so that
# the front end and MAME go with it when the test ends early (killed: on
# its information screen MAME ignores the polite signals).
trap 'rc=$?; [ -z "$E2E_PID" ] || kill -KILL -- -"$E2E_PID" 2>/dev/null; (exit $rc); e2e_cleanup' EXIT
start() {
  rm -f "$E2E_START/olvanti.log"
  [ -n "$E2E_XVFB_PID" ] || e2e_start_x
  (terminal "$home" 6 setsid >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr") &
  E2E_PID=$!
  e2e_wait_log "Entering rendering loop" 30
  e2e_find_window
  # The first frames make the skin's fonts, which takes a while on a busy
  # machine: keys are sent once the log has been quiet for a second.
  local size=-1 deadline=$((SECONDS + 20))
  while [ "$(stat -c %s "$E2E_START/olvanti.log")" != "$size" ] && [ $SECONDS -le $deadline ]; do
    size=$(stat -c %s "$E2E_START/olvanti.log")
    sleep 1
  done
}

# differing SHOT1 SHOT2 [BOX]: how many pixels of two screenshots differ,
# in the box "x y w h" or over the whole screen.
differing() {
  local crop=() x y w h
  if [ -n "${3:-}" ]; then
    read -r x y w h <<<"$3"
    crop=(-crop "${w}x${h}+${x}+${y}" +repage)
  fi
  /usr/bin/convert "$E2E_DIR/$1.png" "${crop[@]}" "$E2E_DIR/crop1.png"
  /usr/bin/convert "$E2E_DIR/$2.png" "${crop[@]}" "$E2E_DIR/crop2.png"
  /usr/bin/compare -metric AE "$E2E_DIR/crop1.png" "$E2E_DIR/crop2.png" null: 2>&1 || true
}
# bright SHOT BOX: how many pixels of the box are brighter than mid grey,
# the white text's.
bright() {
  local x y w h
  read -r x y w h <<<"$2"
  /usr/bin/convert "$E2E_DIR/$1.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace gray -threshold 50% \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# readable NAME: the screen "NAME" is the first one again, pixel for pixel:
# the same game's name where the layout puts it and nothing of an earlier
# frame under it or under the list.
readable() {
  local box n
  for box in "$name_box" "$list_box" ""; do
    n=$(differing first "$1" "$box")
    [ "$n" = 0 ] || e2e_fail "screen $1: $n pixels of ${box:-the screen} differ from the first frame (an earlier frame under it?)"
  done
}

# Key presses as a player makes them: short, and far apart beside the
# README's repeat delay of 250 ms, so that none fires twice.
E2E_HOLD=0.05
E2E_GAP=0.5
start
e2e_assert_log_order "No game catagory files defined, generating from rom directories" "Entering rendering loop"
e2e_shot_settled first
[ "$(bright first "$name_box")" -gt 20 ] || e2e_fail "no game name where the layout puts it"
[ "$(bright first "$list_box")" -gt 40 ] || e2e_fail "no game list where the layout puts it"
# One game on and back: the first game shows as it first did.
e2e_key Down
e2e_shot_settled moved
[ "$(differing first moved "$name_box")" != 0 ] || e2e_fail "Down did not change the game's name"
e2e_key Up
e2e_shot_settled back
readable back

if [ "$have_mame" -eq 1 ]; then
  e2e_key Return
  e2e_wait_log "command line '/usr/games/mame' " 20
  grep -F "command line '/usr/games/mame' " "$E2E_START/olvanti.log" | grep -qF -- " -rompath '$home/roms/' -skip_gameinfo" \
    || e2e_fail "MAME is not started with the ROM folder and -skip_gameinfo"
  # The player ends the game with Esc in MAME's window, once the game has
  # run a few seconds; a press made while MAME still starts may go unseen,
  # so it is made again until the window is gone.
  deadline=$((SECONDS + 90))
  until mame_window=$(e2e_x xdotool search --onlyvisible --name 'MAME' 2>/dev/null | head -n1) && [ -n "$mame_window" ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "no MAME window within 90 s"
    sleep 0.2
  done
  sleep 3
  while e2e_x xdotool search --onlyvisible --name 'MAME' >/dev/null 2>&1; do
    [ $SECONDS -le $deadline ] || e2e_fail "Esc did not end MAME within 90 s"
    E2E_WID=$mame_window
    e2e_key Escape
    sleep 2
  done
  # The front end is back once it has set its display mode again, and only
  # its new window takes keys.
  until [ "$(grep -c " : display mode " "$E2E_START/olvanti.log")" -ge 2 ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "the front end did not come back after MAME"
    sleep 0.2
  done
  e2e_find_window
  e2e_shot_settled returned
  readable returned
fi
e2e_key Escape
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the front end exited with $E2E_EXIT_CODE"
[ -f "$E2E_START/config/Olvanti.nfo" ] || e2e_fail "no \\config\\Olvanti.nfo under OLVANTI_DRIVE_ROOT"

if [ "$have_mame" -eq 1 ]; then
  step 7
  grep -c "<m_gamename>" "$E2E_START/lists/mame.xml" | grep -qx 2 || e2e_fail "the imported list should hold 2 games"
  start
  e2e_wait_log 'load gamelist lists\mame.xml 1'
  e2e_key Down
  e2e_key v
  e2e_key Escape
  e2e_wait_exit 30
  grep -q ">pong<" "$E2E_START/lists/MAME.nfo" || e2e_fail "lists\\MAME.nfo does not keep pong: $(cat "$E2E_START/lists/MAME.nfo")"
  grep -q "<m_gamename>pong</m_gamename>" "$E2E_START/lists/favorite.xml" || e2e_fail "pong is not a favourite"
  [ -f "$E2E_START/config/MAME.nfo" ] || e2e_fail "no config\\MAME.nfo"

  # The next start comes back to pong and leaves it there.
  sleep 2
  start
  e2e_key Escape
  e2e_wait_exit 30
  grep -q ">pong<" "$E2E_START/lists/MAME.nfo" || e2e_fail "the next start did not come back to pong"
  [ -f "$E2E_START/lists/mame.bls" ] || e2e_fail "no binary cache beside the list"
fi
e2e_stop
echo "cabinet: ok"
