#!/usr/bin/env bash
# "UseArcadeModes" True on the demo at 8 and at 16 bits: under X no arcade
# mode can be set, so the program logs that it falls back to the normal
# mode, opens that mode at the configured depth, shows the skin, and after
# a game has run comes back the same way to the same screen.
source "$(dirname "$0")/demosupport.sh" "$1"

fallback="arcade display modes are not available, using the normal mode"

# The skin is on screen: the arcade skin's rule above its footer stands
# out from the footer, and the screen holds the skin's many colours. (At
# 8 bits the colours are the 3-3-2 palette's, so no exact colour is asked.)
expect_skin() {  # expect_skin shot
  local colours
  [ "$(e2e_pixel "$1" 320 447)" != "$(e2e_pixel "$1" 320 455)" ] || e2e_fail "$1 shows no rule above the footer"
  colours=$(/usr/bin/convert "$E2E_DIR/$1.png" -format '%k' info:)
  [ "$colours" -ge 32 ] || e2e_fail "$1 holds only $colours colours: the skin is not shown"
  expect_logo_letters "$1"
}

# Pictures keep their own colours at every depth: the letters of the
# arcade logo are yellow (255 204 51; 255 219 85 in the 3-3-2 palette) and
# fill about a quarter of the box they stand in. A picture matched to the
# wrong palette shows them blue.
expect_logo_letters() {  # expect_logo_letters shot
  local yellow
  yellow=$(/usr/bin/convert "$E2E_DIR/$1.png" -crop 110x30+40+25 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 >= 200 && $4 >= 150 && $5 <= 110 { n++ } END { print n + 0 }')
  [ "$yellow" -ge 400 ] || e2e_fail "$1: the logo's letters are not yellow ($yellow yellow pixels)"
}

for bpp in 8 16; do
  demo_setup
  sed -i -e 's:<UseArcadeModes>False</UseArcadeModes>:<UseArcadeModes>True</UseArcadeModes>:' \
    -e "s:<BPP>32</BPP>:<BPP>$bpp</BPP>:" "$E2E_START/config/olvanti.ocf"
  nav_start
  e2e_assert_log_order "Loading olvanti.ocf" "$fallback" "display mode 640x480 at $bpp bits" \
    "Entering rendering loop"
  demo_shot "menu$bpp"
  expect_skin "menu$bpp"

  falls=$(e2e_log_count "$fallback")
  modes=$(e2e_log_count "display mode 640x480 at $bpp bits")
  e2e_key Return
  deadline=$((SECONDS + 30))
  until [ "$(e2e_log_count "display mode 640x480 at $bpp bits")" -gt "$modes" ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "at $bpp bits the game did not run and come back within 30 s"
    sleep 0.1
  done
  grep "command line" "$E2E_START/olvanti.log" | tail -n1 | grep -q "'starhop'" ||
    e2e_fail "at $bpp bits starhop was not launched"
  [ "$(e2e_log_count "$fallback")" -eq $((falls + 1)) ] ||
    e2e_fail "at $bpp bits the return did not try the arcade mode first"
  sleep 0.5
  demo_shot "back$bpp"
  nav_same "menu$bpp" "back$bpp"
  nav_exit_with Escape
done
echo "arcade modes: ok"
