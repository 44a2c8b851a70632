#!/usr/bin/env bash
# The demo's arcade "Main": the game list keeps its selection on one row
# while the games scroll past, PAGEDOWN moves by the rows the list shows,
# NEXT_GAME slides the list up into place (not down), and the preview
# strip and the rotating preview move on with the game.
source "$(dirname "$0")/demosupport.sh" "$1"

# Where the demo's arcade skin draws them (demo/make_skin.sh).
list_area=262x180+18+160   # the list's rows, below the category's name
strip_cell0=60x60+32+368   # the strip's first and second cells, clear of
strip_cell1=60x60+104+368  # the enlarged middle one
arc_area=222x110+410+330
gold='rgb(255,208,64)'     # the list's colour for the current game
rows=7                     # 166 pixels of 16-point rows 4 pixels apart

# The top of the current game's row in a screenshot ("" when not shown).
selected_top() {
  local box
  box=$(/usr/bin/convert "$E2E_DIR/$1.png" -crop "$list_area" +repage -fuzz 15% \
    -fill black +opaque "$gold" -format '%@' info:)
  case $box in 0x0*) echo "" ;; *) echo "${box##*+}" ;; esac
}

demo_setup
nav_start
demo_shot start
rest=$(selected_top start)
[ -n "$rest" ] || e2e_fail "no row in the list's colour for the current game"

# The games scroll; the current one stays on its row.
e2e_key Down
demo_shot next
[ "$(demo_area start "$list_area")" != "$(demo_area next "$list_area")" ] || e2e_fail "the list did not scroll"
[ "$(selected_top next)" = "$rest" ] || e2e_fail "the current game's row moved from $rest to $(selected_top next)"
# The strip moves one game on: the second cell's game is now the first.
[ "$(demo_area start "$strip_cell0")" != "$(demo_area next "$strip_cell0")" ] ||
  e2e_fail "the preview strip did not change"
[ "$(demo_area start "$strip_cell1")" = "$(demo_area next "$strip_cell0")" ] ||
  e2e_fail "the preview strip did not move on by one game"
[ "$(demo_area start "$arc_area")" != "$(demo_area next "$arc_area")" ] || e2e_fail "the rotating preview did not change"
e2e_key Up
demo_shot back
nav_same start back

# One page is the list's rows: as many single steps give the same screen.
e2e_key Page_Down
demo_shot paged
nav_differ start paged
e2e_key Page_Up
demo_shot back
nav_same start back
for _ in $(seq "$rows"); do e2e_key Down; done
demo_shot stepped
nav_same paged stepped
for _ in $(seq "$rows"); do e2e_key Up; done
demo_shot back
nav_same start back
e2e_key Page_Down
nav_exit_with Escape
nav_expect_game ALL robrumble

# --- the slide, on a repeat delay of 6 s: NEXT_GAME starts the list one row
# down, where the new game stood, and glides it up to rest, the rotating
# preview turning meanwhile. Screenshots come as fast as the machine allows;
# they are in time order however late each one is.
demo_setup 6000
nav_start
demo_shot start
slid=() arc_moved=0
for try in 1 2 3; do
  slid=()
  E2E_GAP=0 e2e_key Down
  deadline=$((SECONDS + 20))
  n=0 seen=0
  while [ $SECONDS -le $deadline ]; do
    n=$((n + 1))
    e2e_shot "slide$n"
    top=$(selected_top "slide$n")
    if [ -n "$top" ] && [ "$top" != "$rest" ]; then
      slid+=("$top")
      seen=1
      [ "$(demo_area "slide$n" "$arc_area")" = "$(demo_area start "$arc_area")" ] || arc_moved=1
    elif [ "$seen" = 1 ]; then
      break
    fi
  done
  # Too few screenshots caught this slide: the next game slides in the same way.
  [ "${#slid[@]}" -ge 2 ] && break
done
[ "${#slid[@]}" -ge 2 ] || e2e_fail "fewer than two screenshots caught the list sliding"
for ((i = 0; i < ${#slid[@]}; i++)); do
  [ "${slid[i]}" -gt "$rest" ] || e2e_fail "the list slid above its rest ($rest): ${slid[*]}"
  [ "$i" -eq 0 ] || [ "${slid[i]}" -le "${slid[i - 1]}" ] || e2e_fail "the list slid down, not up: ${slid[*]}"
done
[ "${slid[0]}" -gt "${slid[-1]}" ] || e2e_fail "the list did not glide: ${slid[*]}"
[ "$arc_moved" = 1 ] || e2e_fail "the rotating preview stood still while the list slid"
e2e_stop
echo "demo game list and previews: ok"
