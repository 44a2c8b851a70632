#!/usr/bin/env bash
# The skin on the real display: the current game's description is drawn
# inside its text rectangle in the text colour and nowhere else, its snap
# fills the fitted part of the snap rectangle, and a clone without a snap
# of its own shows its parent's. A skin designed at half the display's
# size is drawn at its design size and stretched onto the whole display.
source "$(dirname "$0")/../e2e/harness.sh" "$1"

fixture="$OLVANTI_TEST_DATA/e2e"

start_on() {  # start_on <game list for lists/games.xml> [skin for e2e.skn]
  e2e_stop
  rm -rf "${E2E_START:?}"/*
  e2e_setup "$fixture"
  cp "$fixture/lists/$1" "$E2E_START/lists/games.xml"
  if [ -n "${2:-}" ]; then
    cp "$fixture/skins/e2e/$2" "$E2E_START/skins/e2e/e2e.skn"
  fi
  mkdir -p "$E2E_START/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
  e2e_start
  # Every image of the screen loads in the frame that first shows the
  # background, so the background's grey means the whole screen is there.
  local i
  for i in $(seq 1 40); do
    e2e_shot first
    [ "$(e2e_pixel first 10 10)" = "64,64,64" ] && return 0
    sleep 0.25
  done
  e2e_fail "the skin was never drawn"
}

# Counts the pixels of a screenshot inside (or, with "outside", outside)
# the rectangle x1,y1 to x2,y2 (right and bottom excluded) whose colour
# passes the awk test on r, g and b.
count_pixels() {  # count_pixels shot inside|outside x1 y1 x2 y2 'test'
  /usr/bin/convert "$E2E_DIR/$1.png" -depth 8 txt:- | awk -F'[,: ()]+' \
    -v where="$2" -v x1="$3" -v y1="$4" -v x2="$5" -v y2="$6" '
    NR > 1 {
      x = $1; y = $2; r = $3; g = $4; b = $5
      inside = (x >= x1 && x < x2 && y >= y1 && y < y2)
      if ((where == "inside") == inside && ('"$7"')) n++
    }
    END { print n + 0 }'
}

expect_colour() {  # expect_colour shot x y "r,g,b"
  local got
  got=$(e2e_pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || e2e_fail "$1: pixel $2,$3 is $got, expected $4"
}

yellow='r > 200 && g > 200 && b < 100'

check_own_game() {  # check_own_game shot
  grep -q "could not load" "$E2E_START/olvanti.log" && e2e_fail "an image or the skin did not load"
  local inside outside
  inside=$(count_pixels "$1" inside 20 40 300 80 "$yellow")
  outside=$(count_pixels "$1" outside 20 40 300 80 "$yellow")
  [ "$inside" -gt 100 ] || e2e_fail "$1: only $inside text pixels inside the description's rectangle"
  [ "$outside" -eq 0 ] || e2e_fail "$1: $outside text pixels outside the description's rectangle"

  # The 160 by 120 snap fitted into 300 by 300 at 320,100: 300 by 225 from
  # y 137 to 362, left half red, right half blue; grey background around it.
  expect_colour "$1" 330 140 "255,0,0"
  expect_colour "$1" 460 360 "255,0,0"
  expect_colour "$1" 480 140 "0,0,255"
  expect_colour "$1" 615 360 "0,0,255"
  expect_colour "$1" 470 120 "64,64,64"
  expect_colour "$1" 470 380 "64,64,64"
  expect_colour "$1" 10 10 "64,64,64"
}

# --- a game with a snap of its own ---
start_on games.xml
e2e_shot own
check_own_game own

# --- the same layout designed at 320 by 240, stretched twice over ---
start_on games.xml half.skn
e2e_shot half
check_own_game half

# --- a clone without a snap: its parent's is shown ---
start_on clones.xml
e2e_shot clone
expect_colour clone 330 140 "0,255,0"
expect_colour clone 615 360 "255,0,255"
expect_colour clone 470 120 "64,64,64"
[ "$(count_pixels clone inside 20 40 300 80 "$yellow")" -gt 100 ] ||
  e2e_fail "the clone's description is not drawn"

e2e_stop
echo "skin e2e: ok"
