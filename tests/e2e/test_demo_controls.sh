#!/usr/bin/env bash
# Walks the README's table of the demo's controls on the demo itself, key
# by key, and checks that each does what the table says (the songs' keys by
# the music captured from ALSA's file output); then EXIT saves
# the emulator, category and game, and the next start shows them again.
source "$(dirname "$0")/demosupport.sh" "$1"
source "$(dirname "$0")/demosongs.sh"

demo_setup
sound_capture_in "$E2E_DIR"
nav_start

# NEXT_SONG and PREV_SONG, first, while the theme the music starts with has
# far more to play than the test needs: the playlist goes jingle, theme,
# lullaby round, so forwards is the lullaby and back from it the theme.
song=$(demo_song_after 0 "" 30)
[ "$song" = theme ] || e2e_fail "the music started with '$song', not the theme"
for step in "5 theme lullaby NEXT_SONG" "6 lullaby theme PREV_SONG"; do
  read -r key from to action <<<"$step"
  offset=$(capture_size)
  e2e_key "$key"
  song=$(demo_song_after "$offset" "$from" 30)
  [ "$song" = "$to" ] || e2e_fail "$action ($key) from the $from played '$song', not the $to"
done

demo_shot start

# NEXT_GAME and PREV_GAME.
e2e_key Down
demo_shot next
nav_differ start next
e2e_key Up
demo_shot back
nav_same start back

# PAGEDOWN (Page Down, Space) and PAGEUP (Page Up, Alt): by the list's rows.
for keys in "Page_Down Page_Up" "space Alt_L" "Page_Down Alt_L" "space Page_Up"; do
  read -r down up <<<"$keys"
  e2e_key "$down"
  demo_shot paged
  nav_differ start paged
  e2e_key "$up"
  demo_shot back
  nav_same start back
done

# NEXT_CATAGORY and PREV_CATAGORY.
e2e_key Right
demo_shot action
nav_differ start action
e2e_key Left
demo_shot back
nav_same start back

# NEXT_EMULATOR and PREV_EMULATOR: three emulators, each with its skin.
e2e_key Shift_L
demo_shot consoles
nav_differ start consoles
e2e_key Shift_L
demo_shot homebrew
nav_differ consoles homebrew
e2e_key Shift_L
demo_shot back
nav_same start back
e2e_key z
demo_shot back
nav_same homebrew back
e2e_key z
demo_shot back
nav_same consoles back
e2e_key z
demo_shot back
nav_same start back

# NEXT_SCREEN and PREV_SCREEN.
e2e_key x
demo_shot info
nav_differ start info
e2e_key c
demo_shot back
nav_same start back

# ADD_TO_FAVORITES adds the current game to lists\favorite.xml.
e2e_key Down
favourites="$E2E_START/lists/favorite.xml"
grep -q '<m_gamename>tunnelrun</m_gamename>' "$favourites" && e2e_fail "tunnelrun was a favourite already"
e2e_key v
grep -q '<m_gamename>tunnelrun</m_gamename>' "$favourites" || e2e_fail "V did not add tunnelrun to favorite.xml"

# EXIT_AND_SHUTDOWN only plays its sound.
demo_shot before_f12
e2e_key F12
demo_shot back
nav_same before_f12 back
kill -0 "$E2E_PID" || e2e_fail "F12 ended the program"

# SELECT (Enter, 1, left Ctrl) starts the demo emulator with the game and
# comes back to the menu.
for key in Return 1 Control_L; do
  demo_launch "$key"
  tail -n 80 "$E2E_START/olvanti.log" | grep "command line" | tail -n1 | grep -q tunnelrun ||
    e2e_fail "$key did not launch tunnelrun"
  sleep 0.5
  demo_shot back
  nav_same before_f12 back
done

# EXIT (Esc) on the second emulator's second category and its second game.
e2e_key Shift_L
e2e_key Right
e2e_key Down
demo_shot left_at
nav_exit_with Escape
nav_expect_emulator 'emulators\consoles.emu'
nav_expect_game DISC mazemonks

nav_start
demo_shot again
nav_same left_at again
nav_exit_with Escape
echo "demo controls: ok"
