#!/usr/bin/env bash
# Files that would be written with what they hold already are left alone.
# On the demo, the second of two launches with no move between them, and
# the exit after it, leave every position file with its inode and its
# modification time; a move makes the next launch write that list's file
# (and only what changed). What a save killed inside it left beside a
# position file is gone after the next save of that file.
source "$(dirname "$0")/demosupport.sh" "$1"

# Every position file, each with its inode and modification time to the
# nanosecond: a file written anew (a rename) changes both.
us_positions() {
  find "$E2E_START" "$E2E_DRIVE/config" -name '*.nfo' -printf '%p %i %T@\n' | sort
}

# SELECT starts the current game; the menu is back and settled.
us_launch() {
  demo_launch Return
  sleep 0.5
}

# A process id no process has: a shell that has ended.
dead_pid() {
  sh -c 'echo $$'
}

demo_setup
nav_start
us_launch
first=$(us_positions)
[ "$(grep -c . <<<"$first")" -ge 4 ] || e2e_fail "the launch saved too few position files: $first"

# A killed save's temporary file beside a position file, and one of
# another program beside it that only looks alike.
leftover="$E2E_START/config/.ARCADE.nfo.tmp$(dead_pid)-3"
alike="$E2E_START/config/.ARCADE.nfo.tmp$(dead_pid)-3.keep"
touch "$leftover" "$alike"

us_launch
second=$(us_positions)
[ "$first" = "$second" ] || e2e_fail "the second launch wrote unchanged position files:
$(diff <(echo "$first") <(echo "$second"))"
[ ! -e "$leftover" ] || e2e_fail "the killed save's temporary file was left beside config/ARCADE.nfo"
[ -e "$alike" ] || e2e_fail "a file that only looks like a temporary one was removed"

# A move: the list's game position file is written, the others stay.
e2e_key Down
us_launch
third=$(us_positions)
changed=$(comm -13 <(echo "$second") <(echo "$third") | cut -d' ' -f1)
[ "$changed" = "$E2E_START/lists/ALL.nfo" ] ||
  e2e_fail "after a move the launch wrote '$changed', not lists/ALL.nfo alone"

nav_exit_with Escape
[ "$third" = "$(us_positions)" ] || e2e_fail "the exit wrote unchanged position files"
echo "unchanged saves: ok"
