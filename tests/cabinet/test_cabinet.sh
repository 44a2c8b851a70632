#!/usr/bin/env bash
# The README's "Your own cabinet", run as written: every shell block of
# that section is taken from the README itself and run in order, in a home
# of the test's own, with the programs installed by its first block; the
# front end it sets up is then started as the README says, under Xvfb.
#   test_cabinet.sh PATH_OF_THE_BUILT_OLVANTI
#
# What the README leaves to its reader, the test brings: a ROM folder with
# pong.zip, a MameWah layout with its images, and a MAME setting that ends
# each game after a few seconds. Without MAME (Debian's package "mame") the
# steps that need it are skipped, and the test says so.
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

export HOME="$E2E_DIR/home"
export PATH="$HOME/.local/bin:$PATH"
mkdir -p "$HOME"
ln -s "$E2E_START" "$HOME/cabinet"
cabinet="$HOME/cabinet"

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
[ -f "$steps/5.sh" ] && [ ! -f "$steps/6.sh" ] || e2e_fail "the README's section should have five shell blocks"

step() {  # N: runs the README's Nth shell block
  (cd "$tree" && bash -euo pipefail "$steps/$1.sh") || e2e_fail "README block $1 failed: $(cat "$steps/$1.sh")"
}

# Installed under the prefix's bin/.
step 1
for program in olvanti olvanti-import; do
  [ -x "$HOME/.local/bin/$program" ] || e2e_fail "cmake --install gave no bin/$program"
done
E2E_BIN="$HOME/.local/bin/olvanti"

step 2
step 3
: > "$HOME/roms/pong.zip"

# A layout whose background and art are real images of one colour each.
mkdir -p "$HOME/mamewah/layouts"
cp "$src/tests/widgets/data/mamewah/basic/layout.lay" "$HOME/mamewah/layouts/main.lay"
/usr/bin/convert -size 800x600 xc:'#2040a0' "$HOME/mamewah/layouts/MainBG.png"
/usr/bin/convert -size 320x240 xc:'#c03020' "$HOME/mamewah/layouts/Art1.png"
step 4
grep -qF "<FixedFileName>$HOME/mamewah/layouts/MAINBG.PNG</FixedFileName>" "$cabinet/skins/mamewah.skn" \
  || e2e_fail "the skin does not name the layout's background"

mkdir -p "$HOME/.mame"
echo "seconds_to_run 4" > "$HOME/.mame/mame.ini"

# Started as the README says: from the cabinet, its drive root the cabinet.
export OLVANTI_DRIVE_ROOT="$cabinet"
# The first frames make the skin's fonts, which takes a while on a busy
# machine: keys are sent once the log has been quiet for a second.
start() {
  rm -f "$cabinet/olvanti.log"
  e2e_start
  local size=-1 deadline=$((SECONDS + 20))
  while [ "$(stat -c %s "$cabinet/olvanti.log")" != "$size" ]; do
    [ $SECONDS -le $deadline ] || break
    size=$(stat -c %s "$cabinet/olvanti.log")
    sleep 1
  done
}

# pixel X Y R,G,B: a pixel of the screenshot "shot" (display 640x480, the
# skin's 800x600 stretched onto it), each channel within a few steps of
# the image's colour once the display's depth has rounded it.
pixel() {
  local got
  got=$(e2e_pixel shot "$1" "$2")
  awk -v got="$got" -v want="$3" 'BEGIN {
    split(got, g, ","); split(want, w, ",")
    for (i = 1; i <= 3; i++) if (g[i] - w[i] > 4 || w[i] - g[i] > 4) exit 1
  }' || e2e_fail "pixel $1,$2 is $got, expected about $3"
}

# Key presses as a player makes them: short, and far apart beside the
# README's repeat delay of 250 ms, so that none fires twice.
E2E_HOLD=0.05
E2E_GAP=0.5
start
e2e_assert_log_order "No game catagory files defined, generating from rom directories" "Entering rendering loop"
e2e_shot shot
pixel 624 464 "32,64,160"  # the layout's background
pixel 560 216 "192,48,32"  # its first art image
if [ "$have_mame" -eq 1 ]; then
  e2e_key Return
  e2e_wait_log "command line '/usr/games/mame' 'pong' -rompath '$HOME/roms/'" 20
  # MAME writes the game's settings when the game ends.
  deadline=$((SECONDS + 90))
  until [ -f "$HOME/.mame/cfg/pong.cfg" ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "MAME did not run pong to its end"
    sleep 0.2
  done
  # MAME may take a while yet to leave on a busy machine: the front end is
  # back once it has set its display mode again, and only its new window
  # takes the key.
  deadline=$((SECONDS + 90))
  until [ "$(grep -c " : display mode " "$E2E_START/olvanti.log")" -ge 2 ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "the front end did not come back after MAME"
    sleep 0.2
  done
  sleep 1
  e2e_find_window
fi
e2e_key Escape
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the front end exited with $E2E_EXIT_CODE"
[ -f "$cabinet/config/Olvanti.nfo" ] || e2e_fail "no \\config\\Olvanti.nfo under OLVANTI_DRIVE_ROOT"

if [ "$have_mame" -eq 1 ]; then
  step 5
  grep -c "<m_gamename>" "$cabinet/lists/mame.xml" | grep -qx 2 || e2e_fail "the imported list should hold 2 games"
  start
  e2e_wait_log 'load gamelist lists\mame.xml 1'
  e2e_key Down
  e2e_key v
  e2e_key Escape
  e2e_wait_exit 30
  grep -q ">pong<" "$cabinet/lists/MAME.nfo" || e2e_fail "lists\\MAME.nfo does not keep pong: $(cat "$cabinet/lists/MAME.nfo")"
  grep -q "<m_gamename>pong</m_gamename>" "$cabinet/lists/favorite.xml" || e2e_fail "pong is not a favourite"
  [ -f "$cabinet/config/MAME.nfo" ] || e2e_fail "no config\\MAME.nfo"

  # The next start comes back to pong and leaves it there.
  sleep 2
  start
  e2e_key Escape
  e2e_wait_exit 30
  grep -q ">pong<" "$cabinet/lists/MAME.nfo" || e2e_fail "the next start did not come back to pong"
  [ -f "$cabinet/lists/mame.bls" ] || e2e_fail "no binary cache beside the list"
fi
e2e_stop
echo "cabinet: ok"
