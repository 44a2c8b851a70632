#!/usr/bin/env bash
# Without an event map the default one is written, byte for byte in the
# form the program reads; with it the down arrow moves the game and Esc is
# bound to nothing.
source "$(dirname "$0")/navsupport.sh" "$1"

nav_setup none
nav_start
cmp -s "$OLVANTI_TEST_DATA/default_inputs.evt" "$E2E_START/config/inputs.evt" ||
  e2e_fail "the written event map is not the default one"

e2e_shot a01
e2e_key Down
e2e_shot a02
nav_differ a01 a02
e2e_key Escape
e2e_key Left
e2e_shot back
nav_same a02 back
kill -0 "$E2E_PID" || e2e_fail "the program ended without an EXIT binding"
e2e_stop
echo "navigation default map: ok"
