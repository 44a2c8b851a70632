#!/usr/bin/env bash
# The external screensaver: after one idle second its command runs once,
# from the start directory, with the front end paused around it; it does
# not run again until an input has ended the idle period. Its command is a
# path in the system's form, as every configured path is, followed by the
# switches a screensaver is started with, which reach it as written. A
# person ends a screensaver by moving the mouse: the pointer is elsewhere
# when the front end comes back, and that is no input to the front end.
source "$(dirname "$0")/launch_common.sh" "$1"

launch_setup
sed -i -e 's|<Screensaverdelay>600</Screensaverdelay>|<Screensaverdelay>1</Screensaverdelay>|' \
  -e 's|<USEWINDOWSSSAVER>False</USEWINDOWSSSAVER>|<USEWINDOWSSSAVER>True</USEWINDOWSSSAVER>|' \
  -e 's|<SSaverName/>|<SSaverName>Tools\\saver.sh /s "a  b"</SSaverName>|' "$E2E_START/config/olvanti.ocf"
mkdir -p "$E2E_START/tools"
printf '#!/bin/sh\nxdotool mousemove 100 100\nprintf "ran in %%s" "$(pwd -P)" >>saver.txt\nprintf " [%%s]" "$@" >>saver.txt\necho >>saver.txt\n' \
  >"$E2E_START/tools/saver.sh"
chmod +x "$E2E_START/tools/saver.sh"

runs() { if [ -f "$E2E_START/saver.txt" ]; then wc -l <"$E2E_START/saver.txt"; else echo 0; fi; }
wait_runs() {  # wait_runs n secs
  local deadline=$((SECONDS + $2))
  while [ "$(runs)" -lt "$1" ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "the screensaver did not run a ${1}th time"
    sleep 0.05
  done
}

e2e_start
wait_runs 1 4
grep -qxF "ran in $E2E_START [/s] [a  b]" "$E2E_START/saver.txt" ||
  e2e_fail "the screensaver ran elsewhere or with other arguments: $(cat "$E2E_START/saver.txt")"
e2e_assert_log_order "pausing" "screen pausing" "changing to directory ." "about to spawn using system" \
  "command line '$E2E_START/tools/saver.sh' /s \"a  b\" "

# Still idle: it stays active and does not run again.
sleep 2.5
[ "$(runs)" -eq 1 ] || e2e_fail "the screensaver ran $(runs) times in one idle period"
[ "$(e2e_log_count "screen pausing")" -eq 1 ] || e2e_fail "the front end paused more than once"

# An input ends the idle period; the next one runs it again.
e2e_find_window
e2e_key a
wait_runs 2 4
sleep 2.5
[ "$(runs)" -eq 2 ] || e2e_fail "the screensaver ran $(runs) times in two idle periods"
[ "$(e2e_log_count "screen pausing")" -eq 2 ] || e2e_fail "expected two pauses"
kill -0 "$E2E_PID" || e2e_fail "the program stopped"
e2e_stop
echo "external saver: ok"
